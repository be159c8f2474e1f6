/// The hard objects drawn onto the world's cells in collision order.
#include "HardCellMap.h"

#include "Geometry.h"
#include "Object.h"
#include "ObjectListIterator.h"
#include "SceneGraph.h"
#include "WorldManager.h"

#include <algorithm>
#include <cmath>

namespace vl
{

bool HardCellMap::isFor(const Box& new_own, int new_columns, int new_rows) const
{
    return is_drawn && new_own == own && new_columns == columns && new_rows == rows;
}

bool HardCellMap::isCurrent() const
{
    return is_drawn && change_count == WorldManager::getInstance().getSceneGraph().getChangeCount();
}

void HardCellMap::clear()
{
    is_drawn = false;
    draw_count++;
    std::vector<int>().swap(first);
    std::vector<const Object*>().swap(hard_objects);
    std::vector<int>().swap(first_cover);
    std::vector<Cover>().swap(covers);
}

// Each hard object takes the cells it overlaps that no earlier one has taken: the world's
// collision list, in its order, would name it first there.
void HardCellMap::draw(const Box& new_own, int new_columns, int new_rows)
{
    own = new_own;
    columns = new_columns;
    rows = new_rows;
    change_count = WorldManager::getInstance().getSceneGraph().getChangeCount();
    is_drawn = true;
    draw_count++;
    first.assign(static_cast<std::size_t>(columns) * rows, NONE);
    hard_objects.clear();
    first_cover.assign(first.size(), NONE);
    covers.clear();
    const ObjectList& solids = WorldManager::getInstance().getSceneGraph().solidObjects();
    ObjectListIterator it(&solids);
    for (it.first(); !it.isDone(); it.next())
    {
        const Object* p_o = it.currentObject();
        if (p_o->getSolidness() != HARD)
        {
            continue;
        }
        const Box box = vl::getWorldBox(p_o);
        overlapping(box.getCorner().getX(), box.getHorizontal(), own.getCorner().getX(),
                    own.getHorizontal(), columns, xs);
        overlapping(box.getCorner().getY(), box.getVertical(), own.getCorner().getY(),
                    own.getVertical(), rows, ys);
        if (xs.empty() || ys.empty())
        {
            continue;
        }
        const int index = static_cast<int>(hard_objects.size());
        hard_objects.push_back(p_o);
        addCovers(index, box);
        for (const int y : ys)
        {
            int* p_row = &first[static_cast<std::size_t>(y) * columns];
            for (const int x : xs)
            {
                if (p_row[x] == NONE)
                {
                    p_row[x] = index;
                }
            }
        }
    }
}

// Lists the object under each cell position its box contains: the whole numbers from the
// lower edge up to the upper one (the same float sums boxContainsPosition compares with).
void HardCellMap::addCovers(int index, const Box& box)
{
    const Vector corner = box.getCorner();
    const float left = corner.getX();
    const float top = corner.getY();
    const float right = left + box.getHorizontal();
    const float bottom = top + box.getVertical();
    const double low_x = std::max(std::ceil(static_cast<double>(left)), 0.0);
    const double high_x = std::min(std::floor(static_cast<double>(right)), columns - 1.0);
    const double low_y = std::max(std::ceil(static_cast<double>(top)), 0.0);
    const double high_y = std::min(std::floor(static_cast<double>(bottom)), rows - 1.0);
    if (!(low_x <= high_x && low_y <= high_y))
    {
        return;
    }
    for (int y = static_cast<int>(low_y); y <= static_cast<int>(high_y); y++)
    {
        for (int x = static_cast<int>(low_x); x <= static_cast<int>(high_x); x++)
        {
            int& head = first_cover[static_cast<std::size_t>(y) * columns + x];
            covers.push_back(Cover{index, head});
            head = static_cast<int>(covers.size()) - 1;
        }
    }
}

int HardCellMap::indexOf(const Object* p_o) const
{
    const auto found = std::find(hard_objects.begin(), hard_objects.end(), p_o);
    return found == hard_objects.end() ? NONE : static_cast<int>(found - hard_objects.begin());
}

void HardCellMap::coveringCell(int x, int y, std::vector<int>& indices) const
{
    indices.clear();
    for (int c = first_cover[static_cast<std::size_t>(y) * columns + x]; c != NONE;
         c = covers[static_cast<std::size_t>(c)].next)
    {
        indices.push_back(covers[static_cast<std::size_t>(c)].index);
    }
}

// The cells along one axis (0 to count - 1) at which the object's span, placed there, meets the
// span start..start + extent, tested exactly as boxIntersectsBox tests one axis.
void HardCellMap::overlapping(float start,
                              float extent,
                              float own_start,
                              float own_extent,
                              int count,
                              std::vector<int>& cells)
{
    cells.clear();
    // Only cells within the spans' reach can meet it; the slack covers rounding, which grows
    // with the size of the numbers.
    const double slack = (std::fabs(start) + std::fabs(extent) + std::fabs(own_start) +
                          std::fabs(own_extent) + count) *
                         1e-6;
    const double low =
        std::max(static_cast<double>(start) - std::max(own_extent, 0.0f) - own_start - slack, 0.0);
    const double high = std::min(
        static_cast<double>(start) + std::max(extent, 0.0f) - own_start + slack, count - 1.0);
    if (!(low <= high))
    {
        return;
    }
    // Both are in 0..count - 1 here, where truncation rounds down.
    const int last = static_cast<int>(high);
    int first_cell = static_cast<int>(low);
    first_cell += first_cell < low ? 1 : 0;
    for (int cell = first_cell; cell <= last; cell++)
    {
        const float placed = static_cast<float>(cell) + own_start;
        if ((start >= placed && start <= placed + own_extent) ||
            (placed >= start && placed <= start + extent))
        {
            cells.push_back(cell);
        }
    }
}

} // namespace vl
