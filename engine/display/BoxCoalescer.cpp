/// Joining many blocks of changed pixels into a few, greedily by the fewest pixels added.
#include "BoxCoalescer.h"

#include <algorithm>
#include <limits>

namespace vl
{

namespace
{

std::int64_t areaOf(const DrawList::PixelBox& box)
{
    return static_cast<std::int64_t>(box.right - box.left) *
           static_cast<std::int64_t>(box.bottom - box.top);
}

} // namespace

void BoxCoalescer::coalesce(std::vector<DrawList::PixelBox>& boxes, std::size_t most)
{
    most = std::max<std::size_t>(most, 1);
    if (boxes.size() <= most)
    {
        return;
    }
    entries.clear();
    for (const DrawList::PixelBox& box : boxes)
    {
        entries.push_back({box, areaOf(box), true, 0, std::numeric_limits<std::int64_t>::max()});
    }
    // Each pair is weighed once for both of its boxes.
    for (std::size_t at = 0; at < entries.size(); at++)
    {
        for (std::size_t other = 0; other < at; other++)
        {
            const std::int64_t cost = joiningCost(entries[at], entries[other]);
            offer(at, other, cost);
            offer(other, at, cost);
        }
    }
    // Every entry knows its cheapest partner, so a join looks at each entry a few times: for
    // the cheapest pair, for the boxes it takes in and for the partners that join changed.
    for (std::size_t live = entries.size(); live > most;)
    {
        std::size_t into = entries.size();
        for (std::size_t at = 0; at < entries.size(); at++)
        {
            if (entries[at].live &&
                (into == entries.size() || entries[at].cost < entries[into].cost))
            {
                into = at;
            }
        }
        Entry& joined = entries[into];
        joined.box = unite(joined.box, entries[joined.partner].box);
        entries[joined.partner].live = false;
        live--;
        // The joint box may reach over others: they become part of it, so boxes stay apart.
        for (bool took = true; took;)
        {
            took = false;
            for (std::size_t at = 0; at < entries.size(); at++)
            {
                if (at != into && entries[at].live && overlaps(joined.box, entries[at].box))
                {
                    joined.box = unite(joined.box, entries[at].box);
                    entries[at].live = false;
                    live--;
                    took = true;
                }
            }
        }
        joined.area = areaOf(joined.box);
        for (std::size_t at = 0; at < entries.size(); at++)
        {
            Entry& entry = entries[at];
            if (at == into || !entry.live)
            {
                continue;
            }
            if (!entries[entry.partner].live || entry.partner == into)
            {
                findPartner(at);
            }
            else
            {
                offer(at, into, joiningCost(entry, joined));
            }
        }
        findPartner(into);
    }
    boxes.clear();
    for (const Entry& entry : entries)
    {
        if (entry.live)
        {
            boxes.push_back(entry.box);
        }
    }
}

void BoxCoalescer::offer(std::size_t at, std::size_t partner, std::int64_t cost)
{
    if (cost < entries[at].cost)
    {
        entries[at].partner = partner;
        entries[at].cost = cost;
    }
}

void BoxCoalescer::findPartner(std::size_t at)
{
    entries[at].cost = std::numeric_limits<std::int64_t>::max();
    for (std::size_t other = 0; other < entries.size(); other++)
    {
        if (other == at || !entries[other].live)
        {
            continue;
        }
        offer(at, other, joiningCost(entries[at], entries[other]));
    }
}

std::int64_t BoxCoalescer::joiningCost(const Entry& a, const Entry& b)
{
    // Written out rather than through unite(): this is the innermost step.
    const std::int64_t width = static_cast<std::int64_t>(std::max(a.box.right, b.box.right)) -
                               std::min(a.box.left, b.box.left);
    const std::int64_t height = static_cast<std::int64_t>(std::max(a.box.bottom, b.box.bottom)) -
                                std::min(a.box.top, b.box.top);
    return width * height - a.area - b.area;
}

} // namespace vl
