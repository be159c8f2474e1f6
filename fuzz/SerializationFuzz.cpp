// Attribute text of any content read into an object: never a crash, a hang, undefined behaviour,
// more interests than an object may hold, or an object missing from (or misplaced in) the
// scene graph's lists; the raw path value always agrees with what match finds.
#include "AttributeReader.h"
#include "FuzzRequire.h"
#include "GameManager.h"
#include "LogManager.h"
#include "Object.h"
#include "ObjectListIterator.h"
#include "ResourceManager.h"
#include "SceneGraph.h"
#include "WorldManager.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>

namespace
{

int countIn(const vl::ObjectList& list, const vl::Object* p_o)
{
    int count = 0;
    vl::ObjectListIterator it(&list);
    for (it.first(); !it.isDone(); it.next())
    {
        count += it.currentObject() == p_o ? 1 : 0;
    }
    return count;
}

void checkLists(const vl::Object* p_o)
{
    const vl::SceneGraph& graph = vl::WorldManager::getInstance().getSceneGraph();
    const bool active = p_o->isActive();
    require(countIn(graph.activeObjects(), p_o) == (active ? 1 : 0), "active list");
    require(countIn(graph.inactiveObjects(), p_o) == (active ? 0 : 1), "inactive list");
    require(countIn(graph.objectsOfType(p_o->getType()), p_o) == (active ? 1 : 0), "type list");
    for (int altitude = 0; altitude <= vl::MAX_ALTITUDE; altitude++)
    {
        const bool shown = active && p_o->isVisible() && altitude == p_o->getAltitude();
        require(countIn(graph.visibleObjects(altitude), p_o) == (shown ? 1 : 0), "visible list");
    }
}

// The object's interests, counted from its own text.
void checkInterests(vl::Object* p_o)
{
    const std::string events = p_o->serialize("EVENTS,");
    const int count = std::atoi(events.c_str() + std::string("event_count:").size());
    require(count >= 0 && count <= vl::MAX_OBJ_EVENTS, "interest count");
}

void checkRawPath(const std::string& text)
{
    const vl::AttributeReader in(text, "fuzz");
    std::string stripped;
    for (char c : in.getRawValue("path"))
    {
        if (!std::isspace(static_cast<unsigned char>(c)))
        {
            stripped.push_back(c);
        }
    }
    require(stripped == in.getValue("path"), "raw path value");
}

vl::Object* readInto(std::string text)
{
    vl::Object* p_o = new vl::Object();
    p_o->deserialize(std::move(text));
    checkLists(p_o);
    checkInterests(p_o);
    return p_o;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char folder[] = "/tmp/vl-serialization-fuzz-XXXXXX";
    if (mkdtemp(folder) == nullptr)
    {
        return 0;
    }
    const std::string config = std::string(folder) + "/vl-config.txt";
    const std::string sprite = std::string(folder) + "/ghost.txt";
    std::ofstream(config) << "headless:true,\n";
    std::ofstream(sprite) << "2\n2\n1\n1\ngreen\nab\ncd\n";
    setenv("VELLUMAR_CONFIG", config.c_str(), 1);
    // Messages are formatted and thrown away.
    setenv("VELLUMAR_LOG", "/dev/null", 1);
    require(vl::GameManager::getInstance().startUp() == 0, "engine start");
    require(vl::ResourceManager::getInstance().loadSprite(sprite, "ghost") == 0, "sprite");
    std::remove(sprite.c_str());
    std::remove(config.c_str());
    std::remove(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    // Lines above the log level are never formatted. Formatting every level (match's traces
    // write a few lines per pair for every lookup) costs more than the rest of a run, and so
    // does reading back what the object writes, so each is done for a share of the inputs,
    // chosen by length so that a failing input still fails alone: every level is formatted
    // for one input in sixty-four, the object's text read back for one in eight.
    vl::LogManager::getInstance().setLogLevel(size % 64 == 0 ? 30 : 0);
    checkRawPath(text);

    vl::Object* p_o = readInto(std::move(text));
    // What an object writes is read by another, and both then live through a frame.
    vl::Object* p_copy = size % 8 == 0 ? readInto(p_o->serialize("ALL")) : nullptr;
    vl::WorldManager& world = vl::WorldManager::getInstance();
    world.update();
    world.draw();
    checkLists(p_o);
    world.markForDelete(p_o);
    if (p_copy != nullptr)
    {
        checkLists(p_copy);
        world.markForDelete(p_copy);
    }
    world.update();
    require(world.getAllObjects(true).isEmpty(), "objects left in the world");
    return 0;
}
