/// Joins blocks of changed pixels into a few larger ones, so that a frame of many scattered
/// changes is drawn in a few scissored passes instead of one pass per block.
#ifndef VL_BOX_COALESCER_H
#define VL_BOX_COALESCER_H

#include "DrawList.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vl
{

class BoxCoalescer
{
public:
    /// Leaves at most `most` boxes (at least one) covering every pixel of the boxes, which must
    /// not overlap and still do not after: while there are too many, the two whose joint box
    /// adds the fewest pixels become that box, which also takes in every box it then overlaps.
    void coalesce(std::vector<DrawList::PixelBox>& boxes, std::size_t most);

private:
    struct Entry
    {
        DrawList::PixelBox box;
        std::int64_t area = 0;
        bool live = true;
        std::size_t partner = 0; // the live box whose joining adds the fewest pixels
        std::int64_t cost = 0;   // the pixels that joining adds
    };

    /// Finds the entry's partner among all live entries.
    void findPartner(std::size_t at);
    /// Makes `partner` the entry's partner if joining them costs less than with its own.
    void offer(std::size_t at, std::size_t partner, std::int64_t cost);
    /// The pixels the box around both adds to theirs.
    static std::int64_t joiningCost(const Entry& a, const Entry& b);

    std::vector<Entry> entries; // kept between calls for their memory
};

} // namespace vl

#endif
