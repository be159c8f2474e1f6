/// Helpers shared by the world tests: an engine started headless, a probe object that records
/// what happens to it, and list contents as plain vectors.
#ifndef VL_TEST_WORLD_TEST_SUPPORT_H
#define VL_TEST_WORLD_TEST_SUPPORT_H

#include "EngineFixture.h"
#include "EventCollision.h"
#include "EventOut.h"
#include "Object.h"
#include "ObjectList.h"
#include "ObjectListIterator.h"
#include "WorldManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace worldtest
{

// Ids of probes in the order they were destroyed, and drawn (reset by WorldFixture).
inline std::vector<int> destroyed_ids;
inline std::vector<int> drawn_ids;

struct Hit
{
    vl::Object* p_mover;
    vl::Object* p_other;
    vl::Vector where;
};

/// An object that records the collisions and out events it receives, its draws and its end.
class Probe : public vl::Object
{
public:
    explicit Probe(vl::Vector where = vl::Vector(10, 10), vl::Solidness init_solidness = vl::HARD)
    {
        setPosition(where);
        setSolidness(init_solidness);
    }

    ~Probe() override
    {
        destroyed_ids.push_back(getId());
        if (on_destroy)
        {
            on_destroy();
        }
    }

    int eventHandler(const vl::Event* p_event) override
    {
        if (p_event->getType() == vl::COLLISION_EVENT)
        {
            const auto* p_collision = static_cast<const vl::EventCollision*>(p_event);
            hits.push_back(
                {p_collision->getObject1(), p_collision->getObject2(), p_collision->getPosition()});
            if (on_collision)
            {
                on_collision(*p_collision);
            }
            return 1;
        }
        if (p_event->getType() == vl::OUT_EVENT)
        {
            outs++;
            return 1;
        }
        return Object::eventHandler(p_event);
    }

    int draw() override
    {
        drawn_ids.push_back(getId());
        return Object::draw();
    }

    std::vector<Hit> hits;
    int outs = 0;
    std::function<void(const vl::EventCollision&)> on_collision;
    std::function<void()> on_destroy;
};

/// The engine started headless with an 80 by 24 world and view.
class WorldFixture : public vltest::EngineFixture
{
protected:
    /// The configuration the engine starts with.
    virtual std::string configText() const { return "headless:true,\n"; }

    void SetUp() override
    {
        EngineFixture::SetUp();
        writeConfig(configText());
        destroyed_ids.clear();
        drawn_ids.clear();
        ASSERT_EQ(startEngine(), 0);
    }

    vl::WorldManager& world() const { return vl::WorldManager::getInstance(); }
};

inline std::vector<vl::Object*> entries(const vl::ObjectList& list)
{
    std::vector<vl::Object*> result;
    vl::ObjectListIterator it(&list);
    for (it.first(); !it.isDone(); it.next())
    {
        result.push_back(it.currentObject());
    }
    return result;
}

} // namespace worldtest

#endif
