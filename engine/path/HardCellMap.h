/// For an object of one box: the first hard object it would overlap at each cell of the world,
/// worked out in one pass over the solid objects and kept while the world stays unchanged, so
/// that path searches share it.
#ifndef VL_HARD_CELL_MAP_H
#define VL_HARD_CELL_MAP_H

#include "Box.h"

#include <cstddef>
#include <vector>

namespace vl
{

class Object;

class HardCellMap
{
public:
    static constexpr int NONE = -1;

    /// Whether the map was drawn for an object of the box over cells 0..columns - 1 by
    /// 0..rows - 1, in the world as it is now.
    bool isFor(const Box& new_own, int new_columns, int new_rows) const;

    /// Whether the map has been drawn and the world has not changed since.
    bool isCurrent() const;

    /// Draws the map for an object of the box over cells 0..columns - 1 by 0..rows - 1.
    void draw(const Box& new_own, int new_columns, int new_rows);

    /// Releases the map.
    void clear();

    /// Counts the drawings and clearings, so that a user can tell the map has changed.
    unsigned long getDrawCount() const { return draw_count; }

    /// The first hard object, in collision order, that the object would overlap at the cell
    /// (y * columns + x), or NONE.
    int firstAt(std::size_t cell) const { return first[cell]; }

    /// The index of the object among the hard objects of the map, or NONE.
    int indexOf(const Object* p_o) const;

    /// The hard objects whose world boxes contain the position of the cell (x, y), as
    /// boxContainsPosition answers.
    void coveringCell(int x, int y, std::vector<int>& indices) const;

private:
    struct Cover
    {
        int index; // of the hard object
        int next;  // the next cover of the same cell, or NONE
    };

    void addCovers(int index, const Box& box);
    static void overlapping(float start,
                            float extent,
                            float own_start,
                            float own_extent,
                            int count,
                            std::vector<int>& cells);

    Box own;
    int columns = 0;
    int rows = 0;
    unsigned long change_count = 0; // the world's, when the map was drawn
    bool is_drawn = false;
    unsigned long draw_count = 0;
    std::vector<int> first;                  // one per cell, an index into hard_objects
    std::vector<const Object*> hard_objects; // compared with the searcher only, never read
    std::vector<int> first_cover;            // one per cell, an index into covers, or NONE
    std::vector<Cover> covers;
    std::vector<int> xs; // scratch: the columns and rows one object covers
    std::vector<int> ys;
};

} // namespace vl

#endif
