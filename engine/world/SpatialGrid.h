/// Buckets of the solid objects by the part of the world their boxes cover, so that a collision
/// query looks at the objects near a box instead of at every solid object.
#ifndef VL_SPATIAL_GRID_H
#define VL_SPATIAL_GRID_H

#include "Box.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace vl
{

class Object;
class ObjectList;

/// Square buckets laid over an area (the world's boundary). Objects partly or wholly outside it
/// fall into the edge buckets; objects too big for a few buckets go into one list every query
/// reads. Queries report objects in the order they were inserted: the scene graph inserts in the
/// order of its solid list, so they report what one pass over that list would.
class SpatialGrid
{
public:
    SpatialGrid();

    /// Lays the buckets over the area and sorts every object in again.
    void setArea(const Box& new_area);

    /// Adds the object at its world box, after every object already in.
    void insert(Object* p_o);

    /// Takes the object out; nothing for an object that is not in.
    void remove(const Object* p_o);

    /// The object's world box is about to become new_world_box; nothing for an object not in.
    void move(const Object* p_o, const Box& new_world_box);

    /// Forgets every object.
    void clear();

    /// Appends the objects other than p_o whose world boxes overlap box, in insertion order.
    /// false (nothing appended) when the box spans so many buckets that one pass over every
    /// object is cheaper.
    bool overlapping(const Object* p_o, const Box& box, ObjectList& out) const;

    /// The first HARD object overlapping(p_o, box) would append, or null. false as there.
    bool firstHard(const Object* p_o, const Box& box, Object*& p_first) const;

    /// The heap memory the grid holds, in bytes.
    std::size_t memoryBytes() const;

private:
    struct Entry
    {
        std::uint64_t order; // insertion order
        Object* p_o;
    };

    // The buckets a box covers, both ends included; wide when they are too many.
    struct Span
    {
        int x0, y0, x1, y1;
        bool wide;
        bool operator==(const Span& other) const;
    };

    struct Record
    {
        Entry entry;
        Span span;
    };

    int column(float x) const;
    int row(float y) const;
    Span spanOf(const Box& box) const;
    std::vector<Entry>& bucket(int x, int y);
    void place(const Entry& entry, const Span& span);
    void lift(const Object* p_o, const Span& span);
    bool collect(const Object* p_o, const Box& box) const;

    Vector origin;             // the area's top-left corner
    float inverse_size = 1.0f; // 1 / the side of a bucket (a power of two, so exact)
    int columns = 1;
    int rows = 1;
    std::vector<std::vector<Entry>> buckets; // [y * columns + x]
    std::vector<Entry> wide;
    std::unordered_map<const Object*, Record> records;
    std::uint64_t next_order = 0;
    mutable std::vector<Entry> found; // scratch for queries
};

} // namespace vl

#endif
