/// Binary heap with a position per cell, so that a cheaper way into an open cell moves it up.
#include "OpenList.h"

namespace vl
{

void OpenList::reset(int cell_count)
{
    heap.clear();
    position.reset(new int[static_cast<std::size_t>(cell_count)]);
    next_order = 0;
}

void OpenList::push(int cell, float f)
{
    heap.push_back(Entry{f, next_order++, cell});
    siftUp(heap.size() - 1);
}

void OpenList::lower(int cell, float f)
{
    const std::size_t i = static_cast<std::size_t>(position[cell]);
    heap[i].f = f;
    siftUp(i);
}

int OpenList::pop()
{
    const int cell = heap.front().cell;
    const Entry last = heap.back();
    heap.pop_back();
    if (!heap.empty())
    {
        place(0, last);
        siftDown(0);
    }
    return cell;
}

void OpenList::siftUp(std::size_t i)
{
    const Entry entry = heap[i];
    while (i > 0)
    {
        const std::size_t parent = (i - 1) / 2;
        if (!before(entry, heap[parent]))
        {
            break;
        }
        place(i, heap[parent]);
        i = parent;
    }
    place(i, entry);
}

void OpenList::siftDown(std::size_t i)
{
    const Entry entry = heap[i];
    const std::size_t count = heap.size();
    for (std::size_t child = 2 * i + 1; child < count; child = 2 * i + 1)
    {
        if (child + 1 < count && before(heap[child + 1], heap[child]))
        {
            child++;
        }
        if (!before(heap[child], entry))
        {
            break;
        }
        place(i, heap[child]);
        i = child;
    }
    place(i, entry);
}

void OpenList::place(std::size_t i, const Entry& entry)
{
    heap[i] = entry;
    position[entry.cell] = static_cast<int>(i);
}

} // namespace vl
