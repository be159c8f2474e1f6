/// The cells a path search has opened but not yet expanded, cheapest first, as a binary heap.
#ifndef VL_OPEN_LIST_H
#define VL_OPEN_LIST_H

#include <memory>
#include <vector>

namespace vl
{

class OpenList
{
public:
    /// Empties the list for a graph of cell_count cells (cells are numbered 0 to cell_count - 1).
    void reset(int cell_count);

    bool isEmpty() const { return heap.empty(); }

    /// Opens a cell that is not open, with its estimated cost f.
    void push(int cell, float f);

    /// Gives an open cell a new cost that is not greater than its present one.
    void lower(int cell, float f);

    /// Takes out the cell with the least f; among equal costs the one opened last, as a scan of
    /// the cells in opening order from the newest with a strict comparison would choose.
    int pop();

private:
    struct Entry
    {
        float f;
        unsigned order; // when the cell was opened: later cells win ties
        int cell;
    };

    static bool before(const Entry& a, const Entry& b)
    {
        return a.f < b.f || (a.f == b.f && a.order > b.order);
    }
    void siftUp(std::size_t i);
    void siftDown(std::size_t i);
    void place(std::size_t i, const Entry& entry);

    std::vector<Entry> heap;
    std::unique_ptr<int[]> position; // heap index of each open cell; unset for the others
    unsigned next_order = 0;
};

} // namespace vl

#endif
