// Attribute text from outside, however broken, leaves the object usable and in its proper lists.
#include "AttributeReader.h"
#include "Match.h"
#include "ResourceManager.h"
#include "SceneGraph.h"
#include "WorldTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace
{

using vl::Object;

// Broken text is judged by the state it leaves: expectInItsLists() compares the graph's lists with
// the object's own getters, so the two must agree whatever values were accepted.
class SerializationInputTest : public worldtest::WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        // The sprite that the fuzz target's inputs name.
        std::ofstream(path("ghost.txt")) << "2\n2\n1\n1\ngreen\nab\ncd\n";
        // The temporary stream above closes at the end of its statement, so the file is complete
        // before it is loaded. The label has to be registered before a text names it.
        ASSERT_EQ(vl::ResourceManager::getInstance().loadSprite(path("ghost.txt"), "ghost"), 0);
    }

    // Counting instead of searching makes a double entry fail too, since the callers expect
    // exactly 0 or 1.
    int countIn(const vl::ObjectList& list, const Object* p_o) const
    {
        const std::vector<Object*> objects = worldtest::entries(list);
        return static_cast<int>(std::count(objects.begin(), objects.end(), p_o));
    }

    // The scene graph lists the object exactly where its attributes say.
    void expectInItsLists(const Object* p_o) const
    {
        const vl::SceneGraph& graph = vl::WorldManager::getInstance().getSceneGraph();
        const bool active = p_o->isActive();
        EXPECT_EQ(countIn(graph.activeObjects(), p_o), active ? 1 : 0);
        EXPECT_EQ(countIn(graph.inactiveObjects(), p_o), active ? 0 : 1);
        // An inactive object keeps its type but is not in the type list.
        EXPECT_EQ(countIn(graph.objectsOfType(p_o->getType()), p_o), active ? 1 : 0);
        for (int altitude = 0; altitude <= vl::MAX_ALTITUDE; altitude++)
        {
            // An active, visible object at altitude 2 must give the counts 0, 0, 1, 0, 0 over the
            // layers; a hidden or inactive one gives five zeros.
            const bool shown = active && p_o->isVisible() && altitude == p_o->getAltitude();
            EXPECT_EQ(countIn(graph.visibleObjects(altitude), p_o), shown ? 1 : 0) << altitude;
        }
    }

    // Reads the text into a new object, checks its lists, writes it and reads that back.
    void readAndCheck(const std::string& text)
    {
        Object* p_o = new Object();
        // The result is not checked, since the text may be arbitrary; what matters is the state of
        // the object afterwards.
        p_o->deserialize(text);
        expectInItsLists(p_o);
        const std::string written = p_o->serialize("ALL");
        // A number that is not finite would be written as nan or inf. The search covers the whole
        // text, so an input whose type contains one of these letter groups fails here as well.
        EXPECT_EQ(written.find("nan"), std::string::npos);
        EXPECT_EQ(written.find("inf"), std::string::npos);
        Object* p_copy = new Object();
        p_copy->deserialize(written);
        expectInItsLists(p_copy);
        // Marking only queues the objects; update() removes them, so neither pointer may be used
        // after it.
        world().markForDelete(p_o);
        world().markForDelete(p_copy);
        world().update();
    }
};

TEST_F(SerializationInputTest, UnusableValuesAreRefusedAndTheAttributeKept)
{
    // Numbers are read from their leading part, so "3.5junk" gives 3.5 and "junk" gives 0, while
    // 1e39 exceeds the range of a float and is refused. The expected text follows the writer's
    // order, not the requested one: "TYPE,POSITION," yields the position first.
    const struct
    {
        std::string text;
        std::string attributes;
        std::string expected; // what the object writes afterwards
        std::string message;  // a log line naming the fault, if any
    } cases[] = {
        {"pos-x:nan,pos-y:2,", "POSITION,", "pos-x:1,pos-y:1,",
         "Object::deserialize(): Warning! pos-x value 'nan' not a finite number. Ignored."},
        {"pos-x:1e39,pos-y:-1e39,", "POSITION,", "pos-x:1,pos-y:1,", "not a finite number"},
        {"pos-x:3.5junk,pos-y:junk,", "POSITION,", "pos-x:3.5,pos-y:0,", ""},
        {"x_direction:nan,y_direction:inf,speed:-inf,", "DIRECTION,SPEED,",
         "x_direction:0,y_direction:0,speed:0,", "y_direction value 'inf'"},
        {"box-corner-x:0,box-corner-y:0,box-horizontal:infinity,box-vertical:1,", "BOX,",
         "box-corner-x:-0.5,box-corner-y:-0.5,box-horizontal:0.99,box-vertical:0.99,",
         "box-horizontal value 'infinity' not a finite number"},
        {"altitude:99999999999,solidness:-99999999999,", "ALTITUDE,SOLIDNESS,",
         "altitude:2,solidness:0,",
         "Object::deserialize(): Warning! altitude value '99999999999' out of range. Ignored."},
        {"id:2147483647,", "", "", "id value '2147483647' out of range"},
        {"event_count:2147483647,", "EVENTS,", "event_count:0,", "above the maximum (100)"},
        {"event_count:-4,event_name[0]:vl-step,", "EVENTS,", "event_count:0,", ""},
        {"event_count:1,event_name[0]:vl-collision,", "EVENTS,", "event_count:0,", ""},
        {"sprite_name:ghost,sprite_index:2147483647,sprite_slowdown_count:2147483647,",
         "ANIMATION,", "sprite_name:ghost,sprite_index:0,sprite_slowdown_count:0,",
         "sprite_slowdown_count value '2147483647' out of range"},
        {"a:1,::,type:Hero,", "TYPE,", "type:(Undefined),", ""}, // the parse ends at "::"
        {"colour:red,position:3,Type:Hero,pos_x:4,", "TYPE,POSITION,",
         "pos-x:1,pos-y:1,type:(Undefined),", ""},
        {"type:H e\tr\no,", "TYPE,", "type:Hero,", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        Object* p_o = new Object();
        const int id = p_o->getId();
        p_o->serialize("ALL");
        p_o->deserialize(c.text);
        // Only the named attributes are compared. The id case names none and expects empty text;
        // its refusal shows in the unchanged id and in the log.
        EXPECT_EQ(p_o->serialize(c.attributes), c.expected);
        EXPECT_EQ(p_o->getId(), id);
        // An empty message means that the log is not examined, not that it has to be silent.
        if (!c.message.empty())
        {
            EXPECT_TRUE(logHas(c.message));
        }
        expectInItsLists(p_o);
    }
}

TEST_F(SerializationInputTest, EmptyTextReadsNothing)
{
    // Another text parsed just before must not leak into an empty one.
    vl::match("type:Stale,pos-x:5,pos-y:5,", "");
    Object* p_o = new Object();
    // Writing everything first clears the new object's modified state, so isModified() below
    // reports only what reading the empty text did.
    p_o->serialize("ALL");
    EXPECT_EQ(p_o->deserialize(""), 0);
    EXPECT_FALSE(p_o->isModified());
    EXPECT_EQ(p_o->getType(), "(Undefined)");
}

TEST_F(SerializationInputTest, ThousandsOfPathNodesAreRead)
{
    // Builds "0 0.5|1 1.5|" and so on up to "4999 4999.5|". A float holds these values exactly, so
    // the last node can be compared with ==.
    std::string value;
    for (int i = 0; i < 5000; i++)
    {
        value += std::to_string(i) + " " + std::to_string(i) + ".5|";
    }
    Object* p_o = new Object();
    p_o->deserialize("type:Long,path:" + value + ",follow_path:true,");
    ASSERT_EQ(p_o->getPath().getCount(), 5000);
    EXPECT_EQ(p_o->getPath().getPoints().back(), vl::Vector(4999, 4999.5f));
    EXPECT_TRUE(p_o->getFollowPath());
    const std::string written = p_o->serialize("PATH,");
    // Position 0 means that the written text begins with these nodes, so both their order and
    // their format survive.
    EXPECT_EQ(written.find("path:0 0.5|1 1.5|2 2.5|"), 0u);
}

TEST_F(SerializationInputTest, BinaryBytesAreReadAsText)
{
    // The literal is split before the 7 because "\07" would be read as one octal escape instead of
    // a zero byte followed by a digit.
    const char bytes[] = "type:\x01\xff\x80,pos-x:\0\0"
                         "7,pos-y:\x7f,path:1 2|\xfe\x00|,event_count:1,event_name[0]:\xff\xfe,"
                         "id:\0";
    // The explicit length carries the embedded zero bytes along; built from the pointer alone, the
    // string would end after "pos-x:". Subtracting 1 drops just the terminator.
    readAndCheck(std::string(bytes, sizeof bytes - 1));
}

TEST_F(SerializationInputTest, RawValuesMatchWhatMatchFinds)
{
    // Blanks inside a key are ignored and repeated colons before the value are skipped, but blanks
    // after the value's start are kept: " p a t h : : 1 2| ," gives "1 2| ". A further colon ends
    // the value, as in "1 2|:3 4|".
    const struct
    {
        std::string text;
        std::string raw;
    } cases[] = {
        {"path:1 2|3 4|,", "1 2|3 4|"},
        {" p a t h : : 1 2| ,", "1 2| "},
        {"a:1,path,path:9 9|,", ""}, // the first "path" has no value
        {"path:1 2|:3 4|,", "1 2|"},
        {",,  ,path:5 6|", "5 6|"},
        {"a:1, : : ,path:1 2|,", ""}, // an element of colons ends the parse
        {"x:1,pathway:3 3|,", ""},
        {"", ""},
        {"pat:1 1|,pa\tth \n:2 2|,", "2 2|"}, // a shorter key, then blanks inside and after
        {"path:", ""},
        {" :path:3 3|", "3 3|"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        const vl::AttributeReader in(c.text, "test");
        const std::string raw = in.getRawValue("path");
        EXPECT_EQ(raw, c.raw);
        std::string stripped;
        // getValue() must equal the raw value without its white space, so "1 2|3 4|" becomes
        // "12|34|". The cast is needed because isspace() is undefined for negative char values.
        std::copy_if(raw.begin(), raw.end(), std::back_inserter(stripped),
                     [](char ch) { return !std::isspace(static_cast<unsigned char>(ch)); });
        EXPECT_EQ(stripped, in.getValue("path"));
    }
}

// Inputs that the fuzz target found or starts from; every one is read without harm.
TEST_F(SerializationInputTest, FuzzFixturesAreReadSafely)
{
    const std::filesystem::path folder = std::filesystem::path(VL_TEST_DATA_DIR) / "serialization";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        SCOPED_TRACE(entry.path().filename().string());
        // Binary mode keeps line ends and other bytes exactly as stored.
        std::ifstream file(entry.path(), std::ios::binary);
        readAndCheck(std::string(std::istreambuf_iterator<char>(file), {}));
        files++;
    }
    // An empty folder would otherwise let the test pass without reading anything.
    EXPECT_GT(files, 0);
}

} // namespace
