/// The cells a path search has opened but not yet expanded, cheapest first, as a binary heap.
#ifndef VL_OPEN_LIST_H
#define VL_OPEN_LIST_H

#include <cstdint>
#include <cstring>
#include <vector>

namespace vl
{

class OpenList
{
public:
    /// Empties the list for a graph of cell_count cells (cells are numbered 0 to cell_count - 1).
    void reset(int cell_count);

    bool isEmpty() const { return heap.empty(); }

    /// Opens a cell that is not open, with its estimated cost f (never negative).
    void push(int cell, float f)
    {
        heap.emplace_back();
        siftUp(heap.size() - 1, Entry{key(f, next_order++), cell});
    }

    /// Gives an open cell a new cost that is not greater than its present one.
    void lower(int cell, float f)
    {
        const auto i = static_cast<std::size_t>(position[static_cast<std::size_t>(cell)]);
        siftUp(i, Entry{key(f, static_cast<std::uint32_t>(~heap[i].key)), cell});
    }

    /// Takes out the cell with the least f; among equal costs the one opened last, as a scan of
    /// the cells in opening order from the newest with a strict comparison would choose.
    int pop()
    {
        const int cell = heap.front().cell;
        const Entry last = heap.back();
        heap.pop_back();
        if (!heap.empty())
        {
            siftDown(last);
        }
        return cell;
    }

private:
    struct Entry
    {
        std::uint64_t key; // the lower the sooner out: f, then the opening order reversed
        int cell;
    };

    // A cost that is not negative orders as its bit pattern does; below it, the complement of
    // the opening order puts later cells first among equal costs.
    static std::uint64_t key(float f, std::uint32_t order)
    {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        return (static_cast<std::uint64_t>(bits) << 32) | static_cast<std::uint32_t>(~order);
    }

    // Defined here so that the search's loop can have them inlined.

    // Moves the entry up from where a cell is opened or lowered to its place.
    void siftUp(std::size_t i, const Entry& entry)
    {
        while (i > 0)
        {
            const std::size_t parent = (i - 1) / 2;
            if (heap[parent].key <= entry.key)
            {
                break;
            }
            place(i, heap[parent]);
            i = parent;
        }
        place(i, entry);
    }

    // Puts the entry where the root was: down the lesser children to the bottom, then up to the
    // entry's place. The entry came from the bottom, so it seldom climbs far, and choosing a
    // child on the way down takes no branch the processor must guess.
    void siftDown(const Entry& entry)
    {
        const std::size_t count = heap.size();
        std::size_t i = 0;
        for (std::size_t child = 1; child < count; child = 2 * i + 1)
        {
            if (child + 1 < count)
            {
                child += heap[child + 1].key < heap[child].key ? 1 : 0;
            }
            place(i, heap[child]);
            i = child;
        }
        siftUp(i, entry);
    }

    // Field by field: a whole-entry copy can make the processor wait for the halves just stored.
    void place(std::size_t i, const Entry& entry)
    {
        heap[i].key = entry.key;
        heap[i].cell = entry.cell;
        position[static_cast<std::size_t>(entry.cell)] = static_cast<int>(i);
    }

    std::vector<Entry> heap;
    std::vector<int> position; // heap index of each open cell; unset for the others
    std::uint32_t next_order = 0;
};

} // namespace vl

#endif
