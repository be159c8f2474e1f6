// An object's attribute text: selection, value formats, key order, flags, and reading back.
#include "AttributeWriter.h"
#include "EventStep.h"
#include "GameManager.h"
#include "InputManager.h"
#include "LogManager.h"
#include "ResourceManager.h"
#include "SceneGraph.h"
#include "WorldTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace
{

using vl::Box;
using vl::Object;
using vl::Vector;

// Most checks compare whole strings, so key order, number format and the comma after the last pair
// are all part of what is tested.
class SerializationTest : public worldtest::WorldFixture
{
protected:
    // A two-frame sprite, 2 by 1 characters, under the label.
    void loadSprite(const std::string& label) const
    {
        // The stream is a temporary that is destroyed at the end of this statement, which flushes
        // and closes the file before the next line loads it. The last two rows are the frames,
        // "ab" and then "cd".
        std::ofstream(path(label + ".txt")) << "2\n2\n1\n1\ngreen\nab\ncd\n";
        // A failed ASSERT here returns from this helper and not from the test that called it,
        // though the test is still reported as failed.
        ASSERT_EQ(vl::ResourceManager::getInstance().loadSprite(path(label + ".txt"), label), 0);
    }

    // Ids differ from object to object and depend on how many were made before, so the expected
    // text takes the id from the object itself.
    static std::string idPair(const Object* p_o)
    {
        return "id:" + std::to_string(p_o->getId()) + ",";
    }
};

TEST_F(SerializationTest, AllWritesEveryAttributeInOrder)
{
    Object* p_o = new Object();
    // The default size is formatted with the writer's own function and put into the expected text,
    // so this test pins where the size is written and in what form, not what its value is.
    const std::string size = vl::AttributeWriter::formatFloat(p_o->getShape().getSize());
    // With no interests held, event_count:0 stands alone without any event_name pair. The sprite
    // pairs appear although no sprite is set, because a new object's animation still counts as
    // changed.
    EXPECT_EQ(p_o->serialize("ALL"),
              idPair(p_o) +
                  "is_active:true,is_visible:true,event_count:0,"
                  "box-corner-x:-0.5,box-corner-y:-0.5,box-horizontal:0.99,box-vertical:0.99,"
                  "pos-x:1,pos-y:1,type:(Undefined),"
                  "sprite_name:,sprite_index:0,sprite_slowdown_count:0,"
                  "altitude:2,solidness:0,no_soft:false,x_direction:0,y_direction:0,speed:0,"
                  "x_acceleration:0,y_acceleration:0,shape:-1,size:" +
                  size +
                  ",color:White,opacity:255,follow_path:false,path:,path_index:0,"
                  "avoid_collisions:false,");
    // Writing has a side effect: it clears the flag of each attribute written, so after "ALL" no
    // flag is left.
    EXPECT_FALSE(p_o->isModified());
}

TEST_F(SerializationTest, EmptySelectionWritesTheModifiedAttributesOnce)
{
    // Two objects are needed because the first serialize() clears the flags. Asking one object for
    // "" and then for "ALL" would not compare two first writings.
    Object* p_o = new Object();
    Object* p_all = new Object();
    const std::string first = p_o->serialize("");
    const std::string all = p_all->serialize("ALL");
    // The id is the first pair and differs between the two objects, so both texts are compared
    // from their first comma on.
    EXPECT_EQ(first.substr(first.find(',')), all.substr(all.find(',')));
    // Nothing has changed since the flags were cleared, so an empty selection now gives an empty
    // text.
    EXPECT_EQ(p_o->serialize(""), "");

    p_o->setPosition(Vector(1.5f, 2));
    p_o->setSpeed(3);
    EXPECT_EQ(p_o->serialize(""), "pos-x:1.5,pos-y:2,speed:3,");
    EXPECT_EQ(p_o->serialize(""), "");
}

TEST_F(SerializationTest, TagsSelectWhatTheListNames)
{
    // A tag may stand for several keys, as POSITION does for pos-x and pos-y, and FOLLOW_PATH
    // brings the path keys with it. Each tag must end with a comma, and an unknown tag adds
    // nothing to the text.
    const struct
    {
        std::string attributes;
        std::string expected;
    } cases[] = {
        {"POSITION,", "pos-x:1.5,pos-y:2,"},
        {"SPEED,POSITION,", "pos-x:1.5,pos-y:2,speed:0,"}, // the list's order does not matter
        {"FOLLOW_PATH,", "follow_path:false,path:1 2|3.5 4|,path_index:0,"},
        {"PATH,", "path:1 2|3.5 4|,path_index:0,"},
        {"DIRECTION,SPEED,", "x_direction:0,y_direction:0,speed:0,"},
        {"ALTITUDE,SOLIDNESS,NO_SOFT,", "altitude:2,solidness:0,no_soft:false,"},
        {"TYPE,", "type:(Undefined),"},
        {"UNKNOWN,", ""},
    };
    // One object serves all the cases on purpose: POSITION is written in the first case, which
    // clears its flag, and must still be written in the second. A named tag does not depend on the
    // flag here.
    Object* p_o = new Object();
    p_o->setPosition(Vector(1.5f, 2));
    vl::Path path;
    path.setPoints({Vector(1, 2), Vector(3.5f, 4)});
    p_o->setPath(path);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        EXPECT_EQ(p_o->serialize(c.attributes), c.expected);
    }
    // The comma is in place after each tag, even the unknown one, so the warning checked in the
    // next test must not have been logged.
    EXPECT_FALSE(logHas("missing trailing"));
}

TEST_F(SerializationTest, ALastTagWithoutItsCommaSelectsNothingAndWarns)
{
    Object* p_o = new Object();
    EXPECT_EQ(p_o->serialize("POSITION"), "");
    EXPECT_TRUE(logHas("Object::serialize(): Warning! Attribute 'POSITION' missing trailing ','"));
    // ID has its comma and is written, while TYPE at the end has none and is dropped. One bad tag
    // does not spoil those before it.
    EXPECT_EQ(p_o->serialize("ID,TYPE"), idPair(p_o));
    // A tag that was dropped must leave its flag set, so that the attribute is still written by a
    // later empty selection. The id was written, so its flag is clear.
    EXPECT_TRUE(p_o->isModified(vl::TYPE));
    EXPECT_FALSE(p_o->isModified(vl::ID));
}

TEST_F(SerializationTest, FloatsHaveAtMostSixSignificantDigits)
{
    // The texts follow the rules of printf's %g. 123456.7 is rounded to six digits as 123457, 1e7
    // would need eight digits and so takes an exponent, and -2.5e-5 takes one because it is
    // smaller than 0.0001 in size.
    const struct
    {
        float value;
        const char* text;
    } cases[] = {
        {1.0f, "1"}, {0.99f, "0.99"},       {-0.5f, "-0.5"}, {1.0f / 3, "0.333333"},
        {0, "0"},    {123456.7f, "123457"}, {1e7f, "1e+07"}, {-2.5e-5f, "-2.5e-05"},
    };
    Object* p_o = new Object();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        p_o->setSpeed(c.value);
        EXPECT_EQ(p_o->serialize("SPEED,"), std::string("speed:") + c.text + ",");
    }
}

TEST_F(SerializationTest, WritingClearsFlagsAndReadingSetsThoseOfWhatItChanges)
{
    Object* p_o = new Object();
    // A new object starts with its attributes flagged, so after two tags are written their flags
    // are clear and that of the speed is still set.
    p_o->serialize("POSITION,BOX,");
    EXPECT_FALSE(p_o->isModified(vl::POSITION));
    EXPECT_FALSE(p_o->isModified(vl::BOX));
    EXPECT_TRUE(p_o->isModified(vl::SPEED));
    p_o->serialize("ALL");
    // The checks below rest on clean flags: from here an empty selection lists exactly what
    // reading has changed.
    ASSERT_FALSE(p_o->isModified());

    p_o->deserialize("pos-x:3,pos-y:4,altitude:3,no_soft:true,");
    // This call also clears the four flags again, which the next step needs to show that equal
    // values set none.
    EXPECT_EQ(p_o->serialize(""), "pos-x:3,pos-y:4,altitude:3,no_soft:true,");

    // Values equal to the current ones change nothing, and flag nothing.
    p_o->deserialize("pos-x:3,pos-y:4,altitude:3,is_visible:true,solidness:0,");
    EXPECT_FALSE(p_o->isModified());
}

TEST_F(SerializationTest, ReadingAPositionPlacesTheObjectWithoutACollisionTest)
{
    Object* p_source = new Object();
    p_source->setPosition(Vector(1.5f, 2));
    // The probe already stands where the object will be put. Had reading gone through a move with
    // a collision test, the probe would have been hit.
    worldtest::Probe* p_obstacle = new worldtest::Probe(Vector(1.5f, 2));
    Object* p_o = new Object();
    // The text written by one object is fed straight to another, so this checks the two directions
    // against each other as well.
    p_o->deserialize(p_source->serialize("POSITION,"));
    EXPECT_EQ(p_o->getPosition(), Vector(1.5f, 2));
    EXPECT_TRUE(p_obstacle->hits.empty());
}

TEST_F(SerializationTest, AReadIdRaisesTheIdCounter)
{
    Object* p_o = new Object();
    // The object is the newest one, so an id 1000 above its own lies beyond those given out so
    // far.
    const int read_id = p_o->getId() + 1000;
    p_o->deserialize("id:" + std::to_string(read_id) + ",");
    EXPECT_EQ(p_o->getId(), read_id);
    // The next new object continues from the id that was read. Without this, later objects could
    // be given an id that is already in use.
    EXPECT_EQ((new Object())->getId(), read_id + 1);

    // A lower id is taken without lowering the counter.
    p_o->deserialize("id:3,");
    EXPECT_EQ(p_o->getId(), 3);
    // The object made above took read_id + 1, so this one gets read_id + 2. Reading id 3 in
    // between has not moved the counter back.
    EXPECT_EQ((new Object())->getId(), read_id + 2);
}

TEST_F(SerializationTest, EventCountReplacesEveryInterest)
{
    Object* p_o = new Object();
    // The two interests are kept by different managers, the keyboard one by the input manager and
    // the named event by the world manager. Reading has to withdraw both.
    ASSERT_EQ(p_o->registerInterest("vl-keyboard"), 0);
    ASSERT_EQ(p_o->registerInterest("Event_Bell"), 0);
    p_o->deserialize("event_count:2,event_name[0]:vl-step,event_name[1]:Event_Gong,");
    EXPECT_EQ(p_o->serialize("EVENTS,"),
              "event_count:2,event_name[0]:vl-step,event_name[1]:Event_Gong,");

    // The managers hold what the object holds.
    EXPECT_EQ(vl::InputManager::getInstance().unregisterInterest(p_o, "vl-keyboard"), -1);
    EXPECT_EQ(world().unregisterInterest(p_o, "Event_Bell"), -1);
    const vl::EventStep step;
    // The result is 1 while the object holds the step interest. The same call gives 0 further
    // down, once a reading without vl-step has dropped it.
    EXPECT_EQ(vl::GameManager::getInstance().onEvent(&step), 1);

    // A count without names drops every interest; missing names are skipped.
    p_o->deserialize("event_count:3,event_name[1]:Event_Gong,");
    // Of the three names announced, just number 1 is in the text. It is kept, and written back as
    // number 0, because writing numbers the interests held from 0 without gaps.
    EXPECT_EQ(p_o->serialize("EVENTS,"), "event_count:1,event_name[0]:Event_Gong,");
    EXPECT_EQ(vl::GameManager::getInstance().onEvent(&step), 0);
}

TEST_F(SerializationTest, AnObjectReadsAtMostTheInterestsItMayHold)
{
    std::string text = "event_count:150,";
    // This gives names 0 to 149, fifty more than an object may hold.
    for (int i = 0; i < 150; i++)
    {
        text += "event_name[" + std::to_string(i) + "]:Event_" + std::to_string(i) + ",";
    }
    Object* p_o = new Object();
    p_o->deserialize(text);
    EXPECT_TRUE(logHas(
        "Object::deserialize(): Warning! event_count 150 above the maximum (100); reading 100 "
        "names."));
    const std::string events = p_o->serialize("EVENTS,");
    // A find() result of 0 means the text begins with this pair.
    EXPECT_EQ(events.find("event_count:100,"), 0u);
    EXPECT_NE(events.find("event_name[99]:Event_99,"), std::string::npos);
    // Reading keeps the names 0 to 99, so Event_100 is the first one left out. No kept name
    // contains it, so a plain search is enough.
    EXPECT_EQ(events.find("Event_100"), std::string::npos);
}

TEST_F(SerializationTest, DirectionIsNormalizedAndAWrittenSpeedWins)
{
    // When both parts are read, their length becomes the speed: (0, 2) gives direction (0, 1) and
    // speed 2. For (3, 4) the length is 5 and the direction (0.6, 0.8), but the speed in the text,
    // 1.5, replaces the 5.
    const struct
    {
        std::string text;
        Vector direction;
        float speed;
    } cases[] = {
        {"x_direction:0,y_direction:2,", Vector(0, 1), 2},
        {"x_direction:3,y_direction:4,speed:1.5,", Vector(0.6f, 0.8f), 1.5f},
        {"speed:7,y_direction:-1,x_direction:0,", Vector(0, -1),
         7},                                 // the text's order is no matter
        {"x_direction:5,", Vector(5, 0), 0}, // an x alone is stored as it is
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        Object* p_o = new Object();
        // This clears the flags of the new object, so that the DIRECTION flag checked below can
        // come from reading alone.
        p_o->serialize("ALL");
        p_o->deserialize(c.text);
        // Dividing by the length rounds, and 0.6 and 0.8 have no exact float value, so the parts
        // are compared with a tolerance.
        EXPECT_NEAR(p_o->getDirection().getX(), c.direction.getX(), 1e-6);
        EXPECT_NEAR(p_o->getDirection().getY(), c.direction.getY(), 1e-6);
        EXPECT_FLOAT_EQ(p_o->getSpeed(), c.speed);
        // In these cases a y_direction is always paired with an x_direction. The case with an x
        // alone changes the stored direction but leaves the flag clear.
        const bool velocity_read = c.text.find("y_direction") != std::string::npos;
        EXPECT_EQ(p_o->isModified(vl::DIRECTION), velocity_read);
    }
}

TEST_F(SerializationTest, FlagsAndStateReadAsTheirText)
{
    Object* p_o = new Object();
    p_o->deserialize("is_active:yes,is_visible:false,no_soft:true,avoid_collisions:true,"
                     "solidness:2,altitude:0,type:Hero,");
    EXPECT_FALSE(p_o->isActive()); // anything but "true" is false
    EXPECT_FALSE(p_o->isVisible());
    EXPECT_TRUE(p_o->getNoSoft());
    EXPECT_TRUE(p_o->getAvoidCollisions());
    // Solidness is written as a number, and 2 stands for SPECTRAL.
    EXPECT_EQ(p_o->getSolidness(), vl::SPECTRAL);
    EXPECT_EQ(p_o->getAltitude(), 0);
    EXPECT_EQ(p_o->getType(), "Hero");
    // Reading is_active must also take the object off the scene graph's list of active objects.
    // Setting a field in the object would not be enough.
    EXPECT_TRUE(worldtest::entries(world().getSceneGraph().activeObjects()).empty());

    // Values out of range reach the setters, which log them and keep the old value. The messages
    // below therefore name the setters and not deserialize().
    p_o->deserialize("altitude:5,solidness:-1,");
    EXPECT_EQ(p_o->getAltitude(), 0);
    EXPECT_EQ(p_o->getSolidness(), vl::SPECTRAL);
    EXPECT_TRUE(logHas("Object::setAltitude(): Altitude 5 not in range [0,4].  Ignored."));
    EXPECT_TRUE(logHas("Object::setSolidness(): Solidness -1 not one of HARD, SOFT or SPECTRAL."));
}

TEST_F(SerializationTest, BoxReadsBackAsWritten)
{
    Object* p_o = new Object();
    p_o->serialize("ALL");
    p_o->deserialize("box-corner-x:-0.5,box-corner-y:-0.5,box-horizontal:0.99,box-vertical:0.99,");
    // The text 0.99 must read back to a box equal to the stored one, or the unchanged box would be
    // flagged as modified.
    EXPECT_EQ(p_o->getBox(), Box(Vector(-0.5f, -0.5f), 0.99f, 0.99f));
    EXPECT_FALSE(p_o->isModified(vl::BOX)); // unchanged

    p_o->deserialize("box-corner-x:-1.25,box-corner-y:-2,box-horizontal:2.5,box-vertical:4,");
    EXPECT_EQ(p_o->getBox(), Box(Vector(-1.25f, -2), 2.5f, 4));
    EXPECT_TRUE(p_o->isModified(vl::BOX));
}

TEST_F(SerializationTest, IncompleteBoxAndPositionAreIgnored)
{
    // The messages checked below about the values read and ignored are logged at this level, so it
    // has to be set before reading.
    vl::LogManager::getInstance().setLogLevel(20);
    Object* p_o = new Object();
    // A box needs four keys and a position two. Here there are two and one, so both stay at their
    // defaults as a whole and no part is taken over.
    p_o->deserialize("box-corner-x:3,box-corner-y:3,pos-x:7,");
    EXPECT_EQ(p_o->getBox(), Box(Vector(-0.5f, -0.5f), 0.99f, 0.99f));
    EXPECT_EQ(p_o->getPosition(), Vector(1, 1));
    // The log shows floats with two decimals, unlike the attribute text, which would have "3"
    // here.
    EXPECT_TRUE(logHas("Object::deserialize(): box-corner-x is 3.00"));
    EXPECT_TRUE(logHas("Object::deserialize(): box not complete, so ignoring."));
    EXPECT_TRUE(logHas("Object::deserialize(): pos-x is 7.00"));
    EXPECT_TRUE(logHas("Object::deserialize(): position not complete, so ignoring."));
}

TEST_F(SerializationTest, PathReadsBackAsWritten)
{
    Object* p_o = new Object();
    // Exponents and extra blanks around the numbers are accepted. Each node is closed by a bar,
    // the last one too.
    p_o->deserialize("path:1 2|3.5 4| -1e+06  0.25 |,path_index:2,");
    const vl::Path path = p_o->getPath();
    EXPECT_EQ(path.getPoints(),
              (std::vector<Vector>{Vector(1, 2), Vector(3.5f, 4), Vector(-1e6f, 0.25f)}));
    EXPECT_EQ(path.getIndex(), 0); // the index is not read
    // Writing gives the normal form, with one blank between the numbers and none around them, so
    // the text can differ from the one read while the points are the same.
    EXPECT_EQ(p_o->serialize("PATH,"), "path:1 2|3.5 4|-1e+06 0.25|,path_index:0,");
}

TEST_F(SerializationTest, PathReadingStopsAtAMalformedNode)
{
    // Nodes before the bad one are kept, and those after it are not read even when well formed: "1
    // 2|3 x|5 6|" keeps one node. A node needs exactly two finite numbers and its closing bar, so
    // "3 4" at the end, "1 2 3|", nan, inf and an empty node are refused.
    const struct
    {
        std::string value;
        // The log quotes the text from the start of the bad node to the end of the value.
        std::string rest;
        int nodes_kept;
    } cases[] = {
        {"1 2|3 x|5 6|", "3 x|5 6|", 1}, {"12|", "12|", 0}, // the blank is needed
        {"1 2|3 4", "3 4", 1},           {"1 2 3|", "1 2 3|", 0}, {"1 nan|", "1 nan|", 0},
        {"inf 2|", "inf 2|", 0},         {"1 2||", "|", 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        Object* p_o = new Object();
        p_o->deserialize("path:" + c.value + ",");
        EXPECT_EQ(p_o->getPath().getCount(), c.nodes_kept);
        EXPECT_TRUE(logHas("Object::deserialize(): malformed node " + c.rest + "."));
    }
    EXPECT_TRUE(logHas("\tNot added."));
}

TEST_F(SerializationTest, ShapeColourReadsAsNameOrNumber)
{
    // Names are matched without regard to case. Other text is read as a number, so "1" is red and
    // "8" is CUSTOM, while "purple" becomes 0, which is black.
    const struct
    {
        std::string color;
        vl::Color expected;
    } cases[] = {
        {"Red", vl::RED},  {"red", vl::RED},      {"1", vl::RED}, {"Magenta", vl::MAGENTA},
        {"8", vl::CUSTOM}, {"purple", vl::BLACK}, // not a number: reads as 0
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.color);
        Object* p_o = new Object();
        // Clearing the flags first makes sure that the SHAPE flag checked below was set by
        // reading.
        p_o->serialize("ALL");
        p_o->deserialize("shape:2,size:12.5,color:" + c.color + ",opacity:128,");
        const vl::Shape shape = p_o->getShape();
        EXPECT_EQ(shape.getType(), vl::TRIANGLE);
        EXPECT_FLOAT_EQ(shape.getSize(), 12.5f);
        EXPECT_EQ(shape.getColor(), c.expected);
        EXPECT_EQ(shape.getOpacity(), 128);
        EXPECT_TRUE(p_o->isModified(vl::SHAPE));
    }
}

TEST_F(SerializationTest, ShapeNeedsAllFourUsableKeys)
{
    // The first case lacks the opacity, the second has one that is one above 255, the third has a
    // size that is no number, and the fourth a color one above CUSTOM, which is 8. Each of them
    // leaves the whole shape as it was.
    const char* cases[] = {
        "shape:1,size:3,color:Red,",
        "shape:1,size:3,color:Red,opacity:256,",
        "shape:1,size:nan,color:Red,opacity:5,",
        "shape:1,size:3,color:9,opacity:5,",
    };
    for (const char* text : cases)
    {
        SCOPED_TRACE(text);
        Object* p_o = new Object();
        p_o->serialize("ALL");
        p_o->deserialize(text);
        EXPECT_EQ(p_o->getShape().getType(), vl::UNDEFINED_SHAPE);
        EXPECT_FALSE(p_o->isModified(vl::SHAPE));
    }
    Object* p_o = new Object();
    // An unknown type is handled differently from an unusable key: setType() refuses the 5, but
    // the rest of the shape, such as the color, is still applied.
    p_o->deserialize("shape:5,size:3,color:Red,opacity:5,");
    EXPECT_TRUE(logHas("Shape::setType(): Unknown shape type 5. Ignoring."));
    EXPECT_EQ(p_o->getShape().getColor(), vl::RED);
}

TEST_F(SerializationTest, AnimationPairsAppearOnlyWhenTheAnimationChanged)
{
    loadSprite("ghost");
    Object* p_o = new Object();
    EXPECT_NE(p_o->serialize("ALL").find("sprite_name:,sprite_index:0,"), std::string::npos);
    // The first "ALL" cleared the animation's flag, so a second one leaves the sprite pairs out.
    // Asking the object for them by tag does not bring them back either.
    EXPECT_EQ(p_o->serialize("ALL").find("sprite_name"), std::string::npos);
    EXPECT_EQ(p_o->serialize("ANIMATION,"), "");

    ASSERT_EQ(p_o->setSprite("ghost"), 0);
    EXPECT_EQ(p_o->serialize("ANIMATION,"),
              "sprite_name:ghost,sprite_index:0,sprite_slowdown_count:0,");
    // The writing by tag just above has used up the change made by setSprite().
    EXPECT_EQ(p_o->serialize("ALL").find("sprite_name"), std::string::npos);
    p_o->draw(); // headless: nothing shows, but the animation moves on to its second frame
    // Drawing moved the index from 0 to 1, which counts as a change, so "ALL" writes the pairs
    // again.
    EXPECT_NE(p_o->serialize("ALL").find(
                  "type:(Undefined),sprite_name:ghost,sprite_index:1,sprite_slowdown_count:0,"),
              std::string::npos);

    // The animation alone writes when asked for it by name, changed or not.
    vl::Animation animation = p_o->getAnimation();
    // The object has just written these pairs and would now leave them out, but the animation's
    // own serialize() writes them whenever they are named.
    EXPECT_EQ(animation.serialize("ANIMATION,"),
              "sprite_name:ghost,sprite_index:1,sprite_slowdown_count:0,");
    EXPECT_FALSE(animation.isModified());
    EXPECT_EQ(animation.serialize(""), "");
    // "ALL" also counts as asking by name, so both calls give the same text with the flag clear.
    EXPECT_EQ(animation.serialize("ALL"), animation.serialize("ANIMATION,"));
}

TEST_F(SerializationTest, AnimationReadsItsSpriteIndexAndSlowdown)
{
    loadSprite("ghost");
    vl::Animation animation;
    EXPECT_EQ(animation.deserialize("sprite_name:ghost,sprite_index:1,sprite_slowdown_count:-1,"),
              0);
    // This stops the test before the next line would use a null sprite.
    ASSERT_NE(animation.getSprite(), nullptr);
    EXPECT_EQ(animation.getSprite()->getLabel(), "ghost");
    EXPECT_EQ(animation.getIndex(), 1);
    // A negative slowdown count is stored as it is read.
    EXPECT_EQ(animation.getSlowdownCount(), -1);

    vl::Animation missing;
    missing.deserialize("sprite_name:nowhere,");
    EXPECT_TRUE(logHas("Animation::Match(): Sprite 'nowhere' not found"));
    EXPECT_EQ(missing.getSprite(), nullptr);
    // The name is kept although no sprite was found for it, so getName() and getSprite() can
    // disagree after reading.
    EXPECT_EQ(missing.getName(), "nowhere");
}

TEST_F(SerializationTest, ReadValuesAreLoggedAtLevel20)
{
    vl::LogManager::getInstance().setLogLevel(20);
    Object* p_o = new Object();
    // The text holds a key for each message in the list below except the last.
    p_o->deserialize("id:900000,is_active:true,type:Hero,altitude:1,speed:2.5,shape:0,size:9,"
                     "color:Red,opacity:9,event_count:1,event_name[0]:vl-step,sprite_index:0,");
    const char* messages[] = {
        "Object::deserialize(): id is 900000",
        "Object::deserialize(): is_active is true",
        "Object::deserialize(): type is Hero",
        "Object::deserialize(): altitude is 1",
        "Object::deserialize(): speed is 2.50",
        "Object::deserialize(): color is 'Red'",
        "Object::deserialize(): event_count is 1",
        "Object::deserialize(): event_name[0] is 'vl-step'",
        "Animation::deserialize(): sprite_index is 0",
        "Object::serialize(): attr is ''",
    };
    // The last message in the list comes from this call, so it must run before the log is
    // searched.
    p_o->serialize("");
    for (const char* message : messages)
    {
        EXPECT_TRUE(logHas(message)) << message;
    }
}

} // namespace
