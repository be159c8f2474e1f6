/// Index-based walking of object lists.
#include "ObjectListIterator.h"

namespace vl
{

ObjectListIterator::ObjectListIterator(const ObjectList* p_l)
    : index(0)
    , p_list(p_l)
{
}

void ObjectListIterator::first()
{
    index = 0;
}

void ObjectListIterator::next()
{
    // The count is read anew each time, so the walk follows changes to the list.
    if (index < p_list->count)
    {
        index++;
    }
}

bool ObjectListIterator::isDone() const
{
    return index >= p_list->count;
}

Object* ObjectListIterator::currentObject() const
{
    if (index >= p_list->count)
    {
        return nullptr;
    }
    return p_list->p_obj[index];
}

} // namespace vl
