/// Object list storage, growth and removal.
#include "ObjectList.h"

#include <climits>
#include <cstdlib>

namespace vl
{

// Stores the pointers in a malloc'ed array that each list owns alone, with count never above
// max_count. Failed allocations don't throw: construction or copying then leaves an empty list
// with no storage, and the next insert tries again through grow. Copy construction and assignment
// share copyFrom, which overwrites p_obj without freeing it, so the caller must have released any
// old array.
ObjectList::ObjectList()
    : count(0)
    , max_count(1)
    , p_obj(static_cast<Object**>(std::malloc(sizeof(Object*))))
{
    if (p_obj == nullptr)
    {
        max_count = 0;
    }
}

ObjectList::ObjectList(const ObjectList& other)
    : count(0)
    , max_count(0)
    , p_obj(nullptr)
{
    copyFrom(other);
}

ObjectList& ObjectList::operator=(const ObjectList& other)
{
    if (this != &other)
    {
        std::free(p_obj);
        // copyFrom can return without setting p_obj, which would then still point at the freed
        // array.
        p_obj = nullptr;
        copyFrom(other);
    }
    return *this;
}

ObjectList::~ObjectList()
{
    std::free(p_obj);
}

void ObjectList::copyFrom(const ObjectList& other)
{
    count = 0;
    max_count = 0;
    if (other.max_count == 0)
    {
        return;
    }
    p_obj = static_cast<Object**>(std::malloc(sizeof(Object*) * other.max_count));
    if (p_obj == nullptr)
    {
        return;
    }
    max_count = other.max_count;
    count = other.count;
    for (int i = 0; i < count; i++)
    {
        p_obj[i] = other.p_obj[i];
    }
}

int ObjectList::grow()
{
    // Doubling beyond this would overflow int. Capacities otherwise run 1, 2, 4, 8.
    if (max_count > INT_MAX / 2)
    {
        return -1;
    }
    // An empty storage (failed first allocation) starts again at one entry.
    const int new_max = max_count > 0 ? max_count * 2 : 1;
    void* p_new = std::realloc(p_obj, sizeof(Object*) * new_max);
    // A failed realloc leaves the old array valid, so p_obj and the entries stay as they were.
    if (p_new == nullptr)
    {
        return -1;
    }
    p_obj = static_cast<Object**>(p_new);
    max_count = new_max;
    return 0;
}

int ObjectList::insert(Object* p)
{
    if (p == nullptr)
    {
        return -1;
    }
    if (count == max_count && grow() == -1)
    {
        return -1;
    }
    p_obj[count] = p;
    count++;
    return 0;
}

int ObjectList::remove(Object* p)
{
    for (int i = 0; i < count; i++)
    {
        if (p_obj[i] == p)
        {
            for (int j = i; j < count - 1; j++)
            {
                p_obj[j] = p_obj[j + 1];
            }
            count--;
            return 0;
        }
    }
    return -1;
}

void ObjectList::clear()
{
    count = 0;
}

bool ObjectList::isEmpty() const
{
    return count == 0;
}

int ObjectList::getCount() const
{
    return count;
}

int ObjectList::getMaxCount() const
{
    return max_count;
}

// Neither operand changes. The sum starts with this list's capacity: 3 entries in room for 4, plus
// 2 more, grow it once to 8.
ObjectList ObjectList::operator+(ObjectList other) const
{
    ObjectList sum(*this);
    for (int i = 0; i < other.count; i++)
    {
        sum.insert(other.p_obj[i]); // a failed append is skipped
    }
    return sum;
}

} // namespace vl
