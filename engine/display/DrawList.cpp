/// A frame's drawing in order, and the pixels where two frames' drawings may differ.
#include "DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vl
{

namespace
{

// How far ahead two lists are searched for the place where they agree again.
const std::size_t LOOK_AHEAD = 16;

// Far beyond any window, yet safe to add a pixel to.
const float FAR = 1.0e9f;

int pixelBelow(float x)
{
    return static_cast<int>(std::floor(std::clamp(x, -FAR, FAR)));
}

int pixelAbove(float x)
{
    return static_cast<int>(std::ceil(std::clamp(x, -FAR, FAR)));
}

bool samePolygon(const Polygon& a, const Polygon& b)
{
    return a.points == b.points && a.radius == b.radius && a.x == b.x && a.y == b.y &&
           a.rotation == b.rotation && a.fill.r == b.fill.r && a.fill.g == b.fill.g &&
           a.fill.b == b.fill.b && a.fill.a == b.fill.a;
}

// Merges overlapping blocks until none overlap.
void mergeOverlapping(std::vector<DrawList::PixelBox>& boxes)
{
    bool merged = true;
    while (merged)
    {
        merged = false;
        for (std::size_t i = 0; i < boxes.size(); i++)
        {
            for (std::size_t j = i + 1; j < boxes.size();)
            {
                if (overlaps(boxes[i], boxes[j]))
                {
                    boxes[i] = unite(boxes[i], boxes[j]);
                    boxes[j] = boxes.back();
                    boxes.pop_back();
                    merged = true;
                }
                else
                {
                    j++;
                }
            }
        }
    }
}

} // namespace

bool overlaps(const DrawList::PixelBox& a, const DrawList::PixelBox& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

DrawList::PixelBox unite(const DrawList::PixelBox& a, const DrawList::PixelBox& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

DrawList::PixelBox DrawList::around(float left, float top, float right, float bottom)
{
    if (!(left <= right && top <= bottom))
    {
        return {pixelBelow(-FAR), pixelBelow(-FAR), pixelAbove(FAR), pixelAbove(FAR)};
    }
    return {pixelBelow(left) - 1, pixelBelow(top) - 1, pixelAbove(right) + 1,
            pixelAbove(bottom) + 1};
}

void DrawList::clear()
{
    items.clear();
    vertices.clear();
    polygons.clear();
}

void DrawList::addQuad(const Quad& quad, bool alone, const PixelBox& box)
{
    items.push_back({false, alone, vertices.size(), box});
    vertices.insert(vertices.end(), quad.begin(), quad.end());
}

void DrawList::addPolygon(const Polygon& polygon, const PixelBox& box)
{
    items.push_back({true, false, polygons.size(), box});
    polygons.push_back(polygon);
}

const std::vector<DrawList::Item>& DrawList::getItems() const
{
    return items;
}

const sf::Vertex* DrawList::getQuad(const Item& item) const
{
    return vertices.data() + item.index;
}

const Polygon& DrawList::getPolygon(const Item& item) const
{
    return polygons[item.index];
}

bool DrawList::sameAs(std::size_t at, const DrawList& other, std::size_t other_at) const
{
    const Item& mine = items[at];
    const Item& theirs = other.items[other_at];
    if (mine.is_polygon != theirs.is_polygon || mine.alone != theirs.alone)
    {
        return false;
    }
    if (mine.is_polygon)
    {
        return samePolygon(getPolygon(mine), other.getPolygon(theirs));
    }
    // Bit for bit: the same vertices draw the same pixels. A vertex is floats and bytes without
    // padding, so its bits are its value.
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
    return std::memcmp(getQuad(mine), other.getQuad(theirs), sizeof(Quad)) == 0;
}

bool DrawList::changedSince(const DrawList& before,
                            std::size_t max_items,
                            std::vector<PixelBox>& changed) const
{
    // Equal items pair up in order, walking both lists: where they part, the nearest place
    // within LOOK_AHEAD items where they meet again (after items changed in place, drawn only
    // now or only before) ends the difference. Every item without a partner changes the pixels
    // it may touch; elsewhere the same items cover each pixel in the same order.
    const std::size_t count = items.size();
    const std::size_t count_before = before.items.size();
    std::size_t at = 0;
    std::size_t at_before = 0;
    std::size_t changed_items = 0;
    changed.clear();
    const auto mark_changed = [&](std::size_t items_now, std::size_t items_before)
    {
        for (std::size_t i = 0; i < items_now; i++)
        {
            changed.push_back(items[at++].box);
        }
        for (std::size_t i = 0; i < items_before; i++)
        {
            changed.push_back(before.items[at_before++].box);
        }
        changed_items += items_now + items_before;
    };
    while ((at < count || at_before < count_before) && changed_items <= max_items)
    {
        if (at == count || at_before == count_before)
        {
            mark_changed(count - at, count_before - at_before);
            break;
        }
        if (sameAs(at, before, at_before))
        {
            at++;
            at_before++;
            continue;
        }
        std::size_t now = 1; // items to mark changed before the lists meet again
        std::size_t then = 1;
        for (std::size_t step = 1; step <= LOOK_AHEAD; step++)
        {
            const bool fits = at + step < count;
            const bool fits_before = at_before + step < count_before;
            if (fits && fits_before && sameAs(at + step, before, at_before + step))
            {
                now = then = step;
                break;
            }
            if (fits && sameAs(at + step, before, at_before))
            {
                now = step;
                then = 0;
                break;
            }
            if (fits_before && sameAs(at, before, at_before + step))
            {
                now = 0;
                then = step;
                break;
            }
        }
        mark_changed(now, then);
    }
    if (changed_items > max_items)
    {
        return false;
    }
    mergeOverlapping(changed);
    return true;
}

} // namespace vl
