// Collisions asked of the spatial grid report what one pass over every solid object reports, in
// the same order: random worlds moved in step with a brute-force reference, event by event.
#include "ReferenceWorld.h"
#include "SceneGraph.h"
#include "WorldTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace
{

using vl::Box;
using vl::Vector;
using worldtest::Heard;
using worldtest::ReferenceWorld;
using worldtest::Thing;

// An object that logs what it hears and reacts to collisions as its reference thing does.
class Actor : public vl::Object
{
public:
    // The new index is both the actor's slot in the vector and its number in the reference world.
    // The two vectors are kept by reference and must outlive the actor.
    Actor(int new_index, std::vector<Actor*>& new_actors, std::vector<Heard>& new_heard)
        : index(new_index)
        , actors(new_actors)
        , heard(new_heard)
    {
    }

    // An actor may be deleted by the test or by the world after it was marked. Emptying its slot
    // tells the fixture in both cases, so no pointer to a deleted actor is used.
    ~Actor() override { actors[index] = nullptr; }

    int eventHandler(const vl::Event* p_event) override
    {
        if (p_event->getType() == vl::OUT_EVENT)
        {
            // An out event has no partner and no place, so those fields hold fixed values that
            // must equal what the reference records.
            heard.push_back({index, -1, -1, 0, 0, true});
            return 1;
        }
        if (p_event->getType() != vl::COLLISION_EVENT)
        {
            return 0;
        }
        const auto* p_collision = static_cast<const vl::EventCollision*>(p_event);
        // The casts hold because the tests that use actors put no other kind of object into the
        // world.
        Actor* p_mover = static_cast<Actor*>(p_collision->getObject1());
        Actor* p_hit = static_cast<Actor*>(p_collision->getObject2());
        const Vector where = p_collision->getPosition();
        // The event is noted before the reaction runs, so the list keeps the order of delivery
        // whatever the reaction then changes.
        heard.push_back({index, p_mover->index, p_hit->index, where.getX(), where.getY(), false});
        // Either side of a collision may hear it, so the other one is whichever of the two is not
        // this actor.
        react(p_mover == this ? p_hit : p_mover);
        return 1;
    }

    const int index;
    worldtest::Reaction reaction;

private:
    // The reaction runs inside the event handler, while the world is still busy with the move.
    // Changing solidness, position, box, activity or boundary at that moment tests whether the
    // grid still gives the order of a plain pass.
    void react(Actor* p_other)
    {
        vl::WorldManager& world = vl::WorldManager::getInstance();
        switch (reaction.kind)
        {
        case worldtest::Reaction::OTHER_SOLIDNESS:
            p_other->setSolidness(reaction.solidness);
            break;
        case worldtest::Reaction::MARK_SELF:
            world.markForDelete(this);
            break;
        case worldtest::Reaction::MARK_OTHER:
            world.markForDelete(p_other);
            break;
        case worldtest::Reaction::JUMP_OTHER:
            p_other->setPosition(reaction.position);
            break;
        case worldtest::Reaction::BOX_SELF:
            setBox(reaction.box);
            break;
        case worldtest::Reaction::DEACTIVATE_OTHER:
            p_other->setActive(false);
            break;
        case worldtest::Reaction::BOUNDARY:
            world.setBoundary(reaction.box);
            break;
        default:
            break;
        }
    }

    std::vector<Actor*>& actors;
    std::vector<Heard>& heard;
};

// Random positions and boxes, on quarter cells so that edges often touch exactly, some far
// outside the world, some boxes thousands of cells wide, empty or turned inside out.
class Dice
{
public:
    // A seed fixes the whole sequence of draws, so a failing world can be run again from its
    // number. Adding, removing or reordering a draw changes what follows for each seed.
    explicit Dice(unsigned seed)
        : random(seed)
    {
    }

    // Gives 0 to n - 1, as both bounds of the distribution are included. n must be at least 1.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    bool chance(int percent) { return below(100) < percent; }
    // Both ends can be drawn: quarters(-3, 3) has 6 * 4 + 1 = 25 values, from -3 to 3. Quarters
    // are exact in a float even near a million, so edges can meet exactly.
    float quarters(float low, float high)
    {
        return low + static_cast<float>(below(static_cast<int>((high - low) * 4) + 1)) / 4;
    }

    // About one coordinate in twenty lies 1000 to 1000000 away on either side. The others lie
    // between -8 and 48, close enough together for frequent collisions.
    float coordinate()
    {
        if (chance(5))
        {
            return (chance(50) ? -1.0f : 1.0f) * quarters(1000, 1000000);
        }
        return quarters(-8, 48);
    }

    Vector position() { return Vector(coordinate(), coordinate()); }

    // Three times in four the result is at most 3 away on each axis, so that moves often meet
    // neighbours. Otherwise it can be anywhere.
    Vector near(Vector from)
    {
        if (chance(25))
        {
            return position();
        }
        return Vector(from.getX() + quarters(-3, 3), from.getY() + quarters(-3, 3));
    }

    // Out of 20 picks, 12 give the default 0.99, 4 give 0 to 6, one gives 0, one gives 1000 to
    // 5000, one gives a negative or zero extent, and the last gives 1, which spans a whole cell.
    float extent()
    {
        const int pick = below(20);
        if (pick < 12)
        {
            return 0.99f;
        }
        if (pick < 16)
        {
            return quarters(0, 6);
        }
        if (pick < 17)
        {
            return 0;
        }
        if (pick < 18)
        {
            return quarters(1000, 5000);
        }
        return pick < 19 ? quarters(-3, 0) : 1;
    }

    Box box() { return Box(Vector(quarters(-2, 0.5f), quarters(-2, 0.5f)), extent(), extent()); }

    // The default branch takes two of the five picks, so ordinary boundaries from the origin are
    // the most frequent. The others are a default box, one with a shifted corner, and one ten
    // million wide.
    Box boundary()
    {
        switch (below(5))
        {
        case 0:
            return Box();
        case 1:
            return Box(Vector(quarters(-20, 0), quarters(-20, 0)), quarters(1, 60),
                       quarters(1, 60));
        case 2:
            return Box(Vector(), 1e7f, 1e7f);
        default:
            return Box(Vector(), quarters(1, 60), quarters(1, 30));
        }
    }

    // Out of ten picks, six are hard, three soft and one spectral.
    vl::Solidness solidness()
    {
        const int pick = below(10);
        return pick < 6 ? vl::HARD : pick < 9 ? vl::SOFT : vl::SPECTRAL;
    }

    worldtest::Reaction reaction()
    {
        worldtest::Reaction r;
        // Half of the actors do not react at all, which keeps many worlds simple enough for long
        // runs of plain moves.
        r.kind = chance(50)
                     ? worldtest::Reaction::NONE
                     : static_cast<worldtest::Reaction::Kind>(below(worldtest::Reaction::KINDS));
        r.solidness = solidness();
        r.position = position();
        // A boundary reaction needs a box on the scale of the world, and the other kinds one on
        // the scale of an object.
        r.box = r.kind == worldtest::Reaction::BOUNDARY ? boundary() : box();
        return r;
    }

private:
    std::mt19937 random;
};

// Actor i and thing i stand for the same object. Each change has to be made to both worlds with
// the same values and in the same order, or the comparison means nothing.
class SpatialGridTest : public worldtest::WorldFixture
{
protected:
    void add(Dice& dice)
    {
        // The values are drawn into the thing first and copied to the actor afterwards, so one set
        // of draws serves both worlds.
        Thing thing;
        thing.position = dice.position();
        thing.box = dice.chance(70) ? Box(Vector(-0.5f, -0.5f), 0.99f, 0.99f) : dice.box();
        thing.solidness = dice.solidness();
        thing.active = !dice.chance(10);
        thing.no_soft = dice.chance(20);
        thing.reaction = dice.reaction();
        const int index = reference.add(thing);
        // The index given by the reference must equal the slot filled by push_back() on the next
        // line. This holds because slots of deleted actors are emptied and not removed, so the
        // indices never shift.
        Actor* p_actor = new Actor(index, actors, heard);
        actors.push_back(p_actor);
        p_actor->reaction = thing.reaction;
        p_actor->setPosition(thing.position);
        p_actor->setBox(thing.box);
        p_actor->setSolidness(thing.solidness);
        p_actor->setActive(thing.active);
        p_actor->setNoSoft(thing.no_soft);
    }

    // Returns -1 after 100 draws that hit empty slots, which can also happen while a few actors
    // are still alive. The callers then add an actor or end the moves of that frame.
    int anyLiving(Dice& dice) const
    {
        for (int tries = 0; tries < 100; tries++)
        {
            const int i = dice.below(static_cast<int>(actors.size()));
            if (actors[i] != nullptr)
            {
                return i;
            }
        }
        return -1;
    }

    // Changes between frames, made to both worlds.
    void change(Dice& dice)
    {
        // Both draws are made before the branch, so they are used up even when the result is to
        // add an object.
        const int i = anyLiving(dice);
        const int pick = dice.below(7);
        if (pick == 0 || i == -1)
        {
            add(dice);
            return;
        }
        switch (pick)
        {
        case 1:
            // The destructor empties the slot, but the index stays valid for the reference on the
            // next line.
            delete actors[i];
            reference.remove(i);
            break;
        case 2:
        {
            // The new state is the opposite of the current one, so this case never sets a value
            // that is already there.
            const bool active = !actors[i]->isActive();
            actors[i]->setActive(active);
            reference.setActive(i, active);
            break;
        }
        case 3:
        {
            const Box box = dice.box();
            actors[i]->setBox(box);
            reference.setBox(i, box);
            break;
        }
        case 4:
        {
            const vl::Solidness solidness = dice.solidness();
            actors[i]->setSolidness(solidness);
            reference.setSolidness(i, solidness);
            break;
        }
        case 5:
        {
            const Box boundary = dice.boundary();
            world().setBoundary(boundary);
            reference.setBoundary(boundary);
            break;
        }
        default:
        {
            const Vector where = dice.position();
            actors[i]->setPosition(where);
            reference.setPosition(i, where);
            break;
        }
        }
    }

    // Turns pointers into indices, keeping the list's order, so that both worlds can be compared
    // by value.
    std::vector<int> indices(const vl::ObjectList& list) const
    {
        std::vector<int> result;
        for (vl::Object* p_o : worldtest::entries(list))
        {
            result.push_back(static_cast<Actor*>(p_o)->index);
        }
        return result;
    }

    // Asks both worlds what a box at where would overlap, and which hard object comes first.
    void compareQuery(int i, Vector where) const
    {
        // The order counts here as well as the contents, since the vectors are compared element by
        // element.
        const std::vector<int> expected = reference.collisions(i, where);
        ASSERT_EQ(indices(world().getCollisions(actors[i], where)), expected);
        // The first hard object must be the first hard one in the list just compared. -1 stands
        // for none, as a null pointer does on the other side.
        int first_hard = -1;
        for (int other : expected)
        {
            if (reference.thing(other).solidness == vl::HARD)
            {
                first_hard = other;
                break;
            }
        }
        const auto* p_first = static_cast<Actor*>(world().firstHardCollision(actors[i], where));
        ASSERT_EQ(p_first ? p_first->index : -1, first_hard);
    }

    void runWorld(unsigned seed)
    {
        Dice dice(seed);
        const Box boundary = dice.boundary();
        world().setBoundary(boundary);
        reference.setBoundary(boundary);
        // Between 2 and 25 objects are made, and each of the four frames makes up to that many
        // moves.
        const int count = 2 + dice.below(24);
        for (int n = 0; n < count; n++)
        {
            add(dice);
        }
        for (int frame = 0; frame < 4; frame++)
        {
            for (int move = 0; move < count; move++)
            {
                const int i = anyLiving(dice);
                if (i == -1)
                {
                    break;
                }
                // The starting point comes from the reference, so a target does not depend on the
                // world under test.
                const Vector where = dice.near(reference.thing(i).position);
                std::vector<Heard> expected;
                const int expected_result = reference.move(i, where, expected);
                // Emptying the list leaves just the events of this move to be compared with the
                // expected ones.
                heard.clear();
                ASSERT_EQ(world().moveObject(actors[i], where), expected_result);
                ASSERT_EQ(heard, expected);
                // The query moves nothing and asks about a second place. The macro is needed
                // because a failed ASSERT in the helper would return from the helper alone and the
                // run would go on.
                ASSERT_NO_FATAL_FAILURE(compareQuery(i, dice.near(where)));
            }
            // Both worlds must finish the frame before their solid lists are compared, because
            // marked objects are dealt with at that point.
            world().update();
            reference.endFrame();
            ASSERT_EQ(indices(world().getSceneGraph().solidObjects()), reference.solidOrder());
            // Zero to three changes are made between frames, after the comparison, so their effect
            // shows in the next frame.
            for (int n = dice.below(4); n > 0; n--)
            {
                change(dice);
            }
        }
        // The loop runs over a copy because each destructor writes to the vector itself. Slots
        // that are already null do no harm, as deleting a null pointer does nothing.
        for (Actor* p_actor : std::vector<Actor*>(actors))
        {
            delete p_actor;
        }
    }

    ReferenceWorld reference;
    std::vector<Actor*> actors;
    std::vector<Heard> heard;
};

TEST_F(SpatialGridTest, RandomWorldsHearTheSameEventsInTheSameOrderAsOnePassOverEveryObject)
{
    for (unsigned seed = 1; seed <= 2000; seed++)
    {
        SCOPED_TRACE(seed);
        // A new reference numbers its things from the start again, so the emptied slots of the
        // last run have to be cleared with it to keep the indices equal.
        reference = ReferenceWorld();
        actors.clear();
        ASSERT_NO_FATAL_FAILURE(runWorld(seed));
    }
}

// What one pass over the solid list finds, to compare the grid's answers with.
std::vector<vl::Object*> scanned(const vl::Object* p_o, Vector where)
{
    std::vector<vl::Object*> result;
    // The object is tested at the asked place and not where it stands, while the others are taken
    // at their own positions.
    const Box moved = vl::getWorldBox(p_o, where);
    const vl::ObjectList& solids = vl::WorldManager::getInstance().getSceneGraph().solidObjects();
    for (vl::Object* p_other : worldtest::entries(solids))
    {
        if (p_other != p_o && vl::boxIntersectsBox(vl::getWorldBox(p_other), moved))
        {
            result.push_back(p_other);
        }
    }
    return result;
}

TEST_F(SpatialGridTest, BoundariesOfAnySizeKeepTheGridSmallAndTheAnswersRight)
{
    // Besides an ordinary world there are a default box, one a million wide, one close to the
    // largest float, a small one far from the objects, and one with an infinite width and a height
    // that is no number.
    const Box boundaries[] = {
        Box(),
        Box(Vector(), 80, 24),
        Box(Vector(-5e5f, -5e5f), 1e6f, 1e6f),
        Box(Vector(-3e38f, -3e38f), 3.4e38f, 3.4e38f),
        Box(Vector(1e9f, 1e9f), 10, 10),
        Box(Vector(), std::numeric_limits<float>::infinity(), std::nanf("")),
    };
    Dice dice(7);
    std::vector<vl::Object*> objects;
    // The objects are made once and stay where they are, so each new boundary has to take over a
    // world that is already filled.
    for (int n = 0; n < 200; n++)
    {
        objects.push_back(new vl::Object());
        objects.back()->setPosition(dice.position());
        objects.back()->setBox(dice.box());
    }
    for (const Box& boundary : boundaries)
    {
        SCOPED_TRACE(boundary.getHorizontal());
        world().setBoundary(boundary);
        // The limit is 4 MiB. A table with one byte for each unit square of the million by million
        // world would take 10^12 bytes, so the grid cannot simply grow with the boundary.
        EXPECT_LT(world().getSceneGraph().gridMemoryBytes(), 4u << 20);
        for (vl::Object* p_o : objects)
        {
            const Vector where = dice.near(p_o->getPosition());
            ASSERT_EQ(worldtest::entries(world().getCollisions(p_o, where)), scanned(p_o, where));
        }
    }
}

TEST_F(SpatialGridTest, ThousandsInOneCellAndBoxesThousandsOfCellsWideAreFoundInOrder)
{
    world().setBoundary(Box(Vector(), 80, 24));
    // Memory is measured before objects exist, so that the final check counts what the objects
    // add.
    const std::size_t empty = world().getSceneGraph().gridMemoryBytes();
    const int count = 5000;
    for (int n = 0; n < count; n++)
    {
        vl::Object* p_o = new vl::Object();
        p_o->setPosition(Vector(5.25f, 5.25f));
        // This picks n = 0, 1000, 2000, 3000 and 4000, so five of the 5000 boxes are wide. From
        // position 5.25 they reach from -2994.75 to 3005.25 on both axes and cover the whole
        // world.
        if (n % 1000 == 0)
        {
            p_o->setBox(Box(Vector(-3000, -3000), 6000, 6000));
        }
    }
    const std::vector<vl::Object*> all = worldtest::entries(world().getSceneGraph().solidObjects());
    // At the shared position the box overlaps all the other 4999 objects, so this checks their
    // order through one crowded cell.
    ASSERT_EQ(worldtest::entries(world().getCollisions(all[1], Vector(5.25f, 5.25f))),
              scanned(all[1], Vector(5.25f, 5.25f)));
    // Far away only the wide boxes are there.
    ASSERT_EQ(worldtest::entries(world().getCollisions(all[1], Vector(70, 20))),
              scanned(all[1], Vector(70, 20)));
    // The bound is 200 bytes for each object, one million in all. A wide box has to stay within
    // that total too.
    EXPECT_LT(world().getSceneGraph().gridMemoryBytes() - empty, count * 200u);
}

} // namespace
