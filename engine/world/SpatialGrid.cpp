/// Bucket bookkeeping and the ordered collision queries of the spatial grid.
#include "SpatialGrid.h"

#include "Geometry.h"
#include "Object.h"
#include "ObjectList.h"

#include <algorithm>
#include <cmath>

namespace vl
{

namespace
{

// The side of a bucket, in cells, when the area is small enough for that many buckets.
constexpr double SMALLEST_SIDE = 2.0;
// Beyond this the buckets grow instead, so the grid's memory stays bounded by any boundary.
constexpr double MOST_BUCKETS = 65536.0;
// A box spanning more buckets than this is kept in the wide list (as an object) or answered
// from the solid list (as a query): visiting that many buckets costs more than it saves.
constexpr long long MOST_SPANNED = 64;

// How many buckets of the side cover extent; one for an empty or unusable extent.
double bucketsFor(double extent, double side)
{
    return std::isfinite(extent) && extent > 0 ? std::ceil(extent / side) : 1.0;
}

// The lower and upper end of a span as boxIntersectsBox computes them, lower first even for a
// negative extent.
void ends(float start, float extent, float& low, float& high)
{
    const float end = start + extent;
    low = std::min(start, end);
    high = std::max(start, end);
}

// The bucket of a coordinate already scaled to buckets: monotonic, so that two spans that
// share a point share a bucket, and clamped, so that the outside falls into the edge buckets.
int clampedIndex(float scaled, int count)
{
    if (!(scaled >= 0.0f)) // also NaN
    {
        return 0;
    }
    if (scaled >= static_cast<float>(count))
    {
        return count - 1;
    }
    return static_cast<int>(scaled);
}

} // namespace

SpatialGrid::SpatialGrid()
    : buckets(1)
{
}

bool SpatialGrid::Span::operator==(const Span& other) const
{
    return x0 == other.x0 && y0 == other.y0 && x1 == other.x1 && y1 == other.y1 &&
           wide == other.wide;
}

void SpatialGrid::setArea(const Box& new_area)
{
    float x_low, x_high, y_low, y_high;
    ends(new_area.getCorner().getX(), new_area.getHorizontal(), x_low, x_high);
    ends(new_area.getCorner().getY(), new_area.getVertical(), y_low, y_high);
    const double width = static_cast<double>(x_high) - x_low;
    const double height = static_cast<double>(y_high) - y_low;
    double side = SMALLEST_SIDE;
    while (bucketsFor(width, side) * bucketsFor(height, side) > MOST_BUCKETS)
    {
        side *= 2;
    }
    origin = Vector(std::isfinite(x_low) ? x_low : 0.0f, std::isfinite(y_low) ? y_low : 0.0f);
    inverse_size = static_cast<float>(1.0 / side);
    columns = static_cast<int>(bucketsFor(width, side));
    rows = static_cast<int>(bucketsFor(height, side));

    buckets.clear();
    buckets.shrink_to_fit();
    buckets.resize(static_cast<std::size_t>(columns) * rows);
    wide.clear();
    for (auto& [p_key, record] : records)
    {
        record.span = spanOf(getWorldBox(record.entry.p_o));
        place(record.entry, record.span);
    }
}

void SpatialGrid::insert(Object* p_o)
{
    Record record{{next_order++, p_o}, spanOf(getWorldBox(p_o))};
    const auto [at, is_new] = records.emplace(p_o, record);
    if (!is_new)
    {
        // In twice would mean the solid list holds it twice; keep the first place, like a scan
        // that reports an object once.
        return;
    }
    place(at->second.entry, at->second.span);
}

void SpatialGrid::remove(const Object* p_o)
{
    const auto found_record = records.find(p_o);
    if (found_record == records.end())
    {
        return;
    }
    lift(p_o, found_record->second.span);
    records.erase(found_record);
}

void SpatialGrid::move(const Object* p_o, const Box& new_world_box)
{
    const auto found_record = records.find(p_o);
    if (found_record == records.end())
    {
        return;
    }
    Record& record = found_record->second;
    const Span span = spanOf(new_world_box);
    if (span == record.span)
    {
        return;
    }
    lift(p_o, record.span);
    record.span = span;
    place(record.entry, span);
}

void SpatialGrid::clear()
{
    for (std::vector<Entry>& list : buckets)
    {
        list.clear();
    }
    wide.clear();
    records.clear();
}

bool SpatialGrid::overlapping(const Object* p_o, const Box& box, ObjectList& out) const
{
    if (!collect(p_o, box))
    {
        return false;
    }
    std::sort(found.begin(), found.end(),
              [](const Entry& a, const Entry& b) { return a.order < b.order; });
    // An object in several of the buckets visited is found once from each.
    const auto last =
        std::unique(found.begin(), found.end(),
                    [](const Entry& a, const Entry& b) { return a.order == b.order; });
    for (auto it = found.begin(); it != last; ++it)
    {
        out.insert(it->p_o);
    }
    return true;
}

bool SpatialGrid::firstHard(const Object* p_o, const Box& box, Object*& p_first) const
{
    if (!collect(p_o, box))
    {
        return false;
    }
    const Entry* p_best = nullptr;
    for (const Entry& entry : found)
    {
        if (entry.p_o->getSolidness() == HARD && (!p_best || entry.order < p_best->order))
        {
            p_best = &entry;
        }
    }
    p_first = p_best ? p_best->p_o : nullptr;
    return true;
}

std::size_t SpatialGrid::memoryBytes() const
{
    std::size_t bytes = buckets.capacity() * sizeof(std::vector<Entry>);
    for (const std::vector<Entry>& list : buckets)
    {
        bytes += list.capacity() * sizeof(Entry);
    }
    bytes += wide.capacity() * sizeof(Entry) + found.capacity() * sizeof(Entry);
    // Each record is a node of its own; the table adds one pointer per bucket.
    bytes += records.size() * (sizeof(Record) + sizeof(const Object*) + 2 * sizeof(void*)) +
             records.bucket_count() * sizeof(void*);
    return bytes;
}

int SpatialGrid::column(float x) const
{
    return clampedIndex((x - origin.getX()) * inverse_size, columns);
}

int SpatialGrid::row(float y) const
{
    return clampedIndex((y - origin.getY()) * inverse_size, rows);
}

SpatialGrid::Span SpatialGrid::spanOf(const Box& box) const
{
    float x_low, x_high, y_low, y_high;
    ends(box.getCorner().getX(), box.getHorizontal(), x_low, x_high);
    ends(box.getCorner().getY(), box.getVertical(), y_low, y_high);
    Span span{column(x_low), row(y_low), column(x_high), row(y_high), false};
    span.wide =
        static_cast<long long>(span.x1 - span.x0 + 1) * (span.y1 - span.y0 + 1) > MOST_SPANNED;
    return span;
}

std::vector<SpatialGrid::Entry>& SpatialGrid::bucket(int x, int y)
{
    return buckets[static_cast<std::size_t>(y) * columns + x];
}

void SpatialGrid::place(const Entry& entry, const Span& span)
{
    if (span.wide)
    {
        wide.push_back(entry);
        return;
    }
    for (int y = span.y0; y <= span.y1; y++)
    {
        for (int x = span.x0; x <= span.x1; x++)
        {
            bucket(x, y).push_back(entry);
        }
    }
}

void SpatialGrid::lift(const Object* p_o, const Span& span)
{
    // The order within a bucket does not matter: queries sort what they find.
    const auto take_out = [p_o](std::vector<Entry>& list)
    {
        for (Entry& entry : list)
        {
            if (entry.p_o == p_o)
            {
                entry = list.back();
                list.pop_back();
                return;
            }
        }
    };
    if (span.wide)
    {
        take_out(wide);
        return;
    }
    for (int y = span.y0; y <= span.y1; y++)
    {
        for (int x = span.x0; x <= span.x1; x++)
        {
            take_out(bucket(x, y));
        }
    }
}

bool SpatialGrid::collect(const Object* p_o, const Box& box) const
{
    found.clear();
    const Span span = spanOf(box);
    if (span.wide)
    {
        return false;
    }
    const auto visit = [this, p_o, &box](const std::vector<Entry>& list)
    {
        for (const Entry& entry : list)
        {
            if (entry.p_o != p_o && boxIntersectsBox(getWorldBox(entry.p_o), box))
            {
                found.push_back(entry);
            }
        }
    };
    for (int y = span.y0; y <= span.y1; y++)
    {
        for (int x = span.x0; x <= span.x1; x++)
        {
            visit(buckets[static_cast<std::size_t>(y) * columns + x]);
        }
    }
    visit(wide);
    return true;
}

} // namespace vl
