/// A brute-force reference for the world's collisions: each object's position, box, solidness
/// and activity, the solid objects in the order the world keeps them, and moves worked out with
/// one pass over all of them, event by event as the world sends them.
#ifndef VL_TEST_REFERENCE_WORLD_H
#define VL_TEST_REFERENCE_WORLD_H

#include "Box.h"
#include "Geometry.h"
#include "Object.h"

#include <algorithm>
#include <ostream>
#include <vector>

namespace worldtest
{

/// One event as its receiver got it: a collision (mover, other, where) or an out event.
struct Heard
{
    int receiver;
    int mover;
    int other;
    float x;
    float y;
    bool out;

    bool operator==(const Heard& o) const
    {
        return receiver == o.receiver && mover == o.mover && other == o.other && x == o.x &&
               y == o.y && out == o.out;
    }
};

inline std::ostream& operator<<(std::ostream& os, const Heard& h)
{
    if (h.out)
    {
        return os << "out(" << h.receiver << ")";
    }
    return os << "collision(to " << h.receiver << ": " << h.mover << " hits " << h.other << " at "
              << h.x << "," << h.y << ")";
}

/// What an object does with every collision it receives, to the other object, itself or the
/// world, while the move is still being worked out.
struct Reaction
{
    enum Kind
    {
        NONE,
        OTHER_SOLIDNESS,  // the other object takes this solidness
        MARK_SELF,        // marks itself for deletion
        MARK_OTHER,       // marks the other for deletion
        JUMP_OTHER,       // puts the other at position
        BOX_SELF,         // takes box (which puts it last in the world's lists)
        DEACTIVATE_OTHER, // makes the other inactive
        BOUNDARY,         // makes box the world's boundary
        KINDS
    };
    Kind kind = NONE;
    vl::Solidness solidness = vl::HARD;
    vl::Vector position;
    vl::Box box;
};

struct Thing
{
    vl::Vector position;
    vl::Box box;
    vl::Solidness solidness = vl::HARD;
    bool active = true;
    bool no_soft = false;
    Reaction reaction;
    bool alive = true;
};

class ReferenceWorld
{
public:
    /// The new thing's index; it comes after every thing already there.
    int add(const Thing& thing)
    {
        things.push_back(thing);
        const int index = static_cast<int>(things.size()) - 1;
        if (listed(index))
        {
            solids.push_back(index);
        }
        return index;
    }

    void remove(int i)
    {
        unlist(i);
        things[i].alive = false;
    }

    void setPosition(int i, vl::Vector p) { things[i].position = p; }

    void setBox(int i, const vl::Box& box)
    {
        if (box == things[i].box)
        {
            return;
        }
        // The world takes the object out and puts it in again.
        unlist(i);
        things[i].box = box;
        relist(i);
    }

    void setSolidness(int i, vl::Solidness solidness)
    {
        if (solidness == things[i].solidness)
        {
            return;
        }
        // Between HARD and SOFT the thing keeps its place in the list.
        const bool was_listed = listed(i);
        things[i].solidness = solidness;
        if (was_listed && !listed(i))
        {
            unlist(i);
        }
        if (!was_listed)
        {
            relist(i);
        }
    }

    void setActive(int i, bool active)
    {
        if (active == things[i].active)
        {
            return;
        }
        unlist(i);
        things[i].active = active;
        relist(i);
    }

    void setBoundary(const vl::Box& box) { boundary = box; }

    void markForDelete(int i)
    {
        if (std::find(marked.begin(), marked.end(), i) == marked.end())
        {
            marked.push_back(i);
        }
    }

    /// The world's update without movement: the marked things go.
    void endFrame()
    {
        for (int i : marked)
        {
            remove(i);
        }
        marked.clear();
    }

    /// The solid things other than the mover that its box at where overlaps, in list order.
    std::vector<int> collisions(int mover, vl::Vector where) const
    {
        const vl::Box moved = worldBox(mover, where);
        std::vector<int> result;
        for (int i : solids)
        {
            if (i != mover && vl::boxIntersectsBox(worldBox(i, things[i].position), moved))
            {
                result.push_back(i);
            }
        }
        return result;
    }

    /// The world's moveObject for a thing that does not avoid collisions.
    int move(int mover, vl::Vector where, std::vector<Heard>& heard)
    {
        if (solid(mover))
        {
            bool can_move = true;
            for (int other : collisions(mover, where))
            {
                heard.push_back({mover, mover, other, where.getX(), where.getY(), false});
                react(mover, other);
                heard.push_back({other, mover, other, where.getX(), where.getY(), false});
                react(other, mover);
                const vl::Solidness mine = things[mover].solidness;
                const vl::Solidness theirs = things[other].solidness;
                if ((mine == vl::HARD && theirs == vl::HARD) ||
                    (things[mover].no_soft && theirs == vl::SOFT))
                {
                    can_move = false;
                }
            }
            if (!can_move)
            {
                return -1;
            }
        }
        const vl::Box before = worldBox(mover, things[mover].position);
        things[mover].position = where;
        if (vl::boxIntersectsBox(before, boundary) &&
            !vl::boxIntersectsBox(worldBox(mover, where), boundary))
        {
            heard.push_back({mover, -1, -1, 0, 0, true});
        }
        return 0;
    }

    const std::vector<int>& solidOrder() const { return solids; }
    const Thing& thing(int i) const { return things[i]; }
    int count() const { return static_cast<int>(things.size()); }

private:
    bool solid(int i) const
    {
        return things[i].solidness == vl::HARD || things[i].solidness == vl::SOFT;
    }
    bool listed(int i) const { return things[i].alive && things[i].active && solid(i); }

    void unlist(int i) { solids.erase(std::remove(solids.begin(), solids.end(), i), solids.end()); }

    void relist(int i)
    {
        if (listed(i))
        {
            solids.push_back(i);
        }
    }

    vl::Box worldBox(int i, vl::Vector at) const
    {
        vl::Box box = things[i].box;
        box.setCorner(box.getCorner() + at);
        return box;
    }

    void react(int receiver, int other)
    {
        const Reaction& r = things[receiver].reaction;
        switch (r.kind)
        {
        case Reaction::OTHER_SOLIDNESS:
            setSolidness(other, r.solidness);
            break;
        case Reaction::MARK_SELF:
            markForDelete(receiver);
            break;
        case Reaction::MARK_OTHER:
            markForDelete(other);
            break;
        case Reaction::JUMP_OTHER:
            setPosition(other, r.position);
            break;
        case Reaction::BOX_SELF:
            setBox(receiver, r.box);
            break;
        case Reaction::DEACTIVATE_OTHER:
            setActive(other, false);
            break;
        case Reaction::BOUNDARY:
            setBoundary(r.box);
            break;
        default:
            break;
        }
    }

    std::vector<Thing> things;
    std::vector<int> solids; // alive, active, solid things in the world's list order
    std::vector<int> marked;
    vl::Box boundary;
};

} // namespace worldtest

#endif
