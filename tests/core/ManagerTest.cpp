// The managers' interest table and event delivery, on a manager that accepts any event type.
#include "Manager.h"

#include "EngineFixture.h"
#include "Event.h"
#include "LogManager.h"
#include "Object.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{

// Accepts every event type except "refused".
class OpenManager : public vl::Manager
{
public:
    // The type set here is the name that log messages carry, as in
    // "Manager(OpenManager)::onEvent()", which the log checks further down compare word for word.
    OpenManager() { setType("OpenManager"); }

    bool isValid(std::string event_type) const override { return event_type != "refused"; }
};

// Notes every event it gets, in a log shared by all receivers, and may act once on delivery.
class Receiver : public vl::Object
{
public:
    // The log is held by reference, so the vector must outlive each delivery. Sharing one vector
    // between receivers is what makes the order of delivery across objects visible.
    Receiver(std::vector<std::string>& init_deliveries, std::string init_name)
        : deliveries(init_deliveries)
        , name(std::move(init_name))
    {
    }

    // Writes the entry first, such as "a:t1", and only then runs the action, so an action that
    // causes further deliveries finds this one already in the log.
    int eventHandler(const vl::Event* p_event) override
    {
        deliveries.push_back(name + ":" + p_event->getType());
        if (once)
        {
            // The action is moved out and the member emptied before the call. A nested delivery to
            // this receiver then can't run it again, and an action that sets a new one doesn't
            // destroy the function being executed. The explicit nullptr is needed because a
            // moved-from std::function has an unspecified state.
            const std::function<void()> action = std::move(once);
            once = nullptr;
            action();
        }
        return 1;
    }

    std::function<void()> once;

private:
    std::vector<std::string>& deliveries;
    std::string name;
};

vl::Event eventOf(const std::string& type)
{
    vl::Event event;
    event.setType(type);
    return event;
}

// The engine runs so that objects live in the world, which deletes them at shut-down.
class ManagerTest : public vltest::EngineFixture
{
protected:
    // The engine must be up before the receivers are made. If the start fails, the fatal assertion
    // leaves the pointers null and the test body is not run. Nothing here deletes the receivers,
    // since the world owns them.
    void SetUp() override
    {
        EngineFixture::SetUp();
        ASSERT_EQ(startEngine(), 0);
        a = new Receiver(got, "a");
        b = new Receiver(got, "b");
        c = new Receiver(got, "c");
    }

    // Passes on what onEvent() returns: the number of deliveries, or zero or less if the type is
    // refused. The event is a local, which is enough because delivery happens within the call.
    int send(const std::string& type)
    {
        const vl::Event event = eventOf(type);
        return manager.onEvent(&event);
    }

    // A fixture is built anew for each test, so each starts with an empty interest table and an
    // empty log.
    OpenManager manager;
    std::vector<std::string> got;
    Receiver* a = nullptr;
    Receiver* b = nullptr;
    Receiver* c = nullptr;
};

TEST_F(ManagerTest, DeliversToEachRegistrationInOrder)
{
    EXPECT_EQ(manager.registerInterest(a, "t1"), 0);
    EXPECT_EQ(manager.registerInterest(b, "t1"), 0);
    EXPECT_EQ(manager.registerInterest(a, "t1"), 0); // twice: gets it twice
    EXPECT_EQ(manager.registerInterest(c, "t2"), 0);
    // Registrations are counted, not objects: a counts twice and b once, while c waits for another
    // type.
    EXPECT_EQ(send("t1"), 3);
    EXPECT_EQ(got, (std::vector<std::string>{"a:t1", "b:t1", "a:t1"}));
    // A valid type without receivers gives 0, not an error.
    EXPECT_EQ(send("nobody"), 0);
}

TEST_F(ManagerTest, InactiveObjectsAreSkippedAndNotCounted)
{
    manager.registerInterest(a, "t");
    manager.registerInterest(b, "t");
    // b keeps its registration; only its state at delivery time excludes it.
    b->setActive(false);
    EXPECT_EQ(send("t"), 1);
    EXPECT_EQ(got, std::vector<std::string>{"a:t"});
}

TEST_F(ManagerTest, UnregisterRemovesOneRegistrationAndReportsMisses)
{
    manager.registerInterest(a, "t1");
    manager.registerInterest(b, "t1");
    manager.registerInterest(a, "t1");
    // The first of a's two registrations goes, so the list a, b, a becomes b, a and b is now
    // served first.
    EXPECT_EQ(manager.unregisterInterest(a, "t1"), 0);
    EXPECT_EQ(send("t1"), 2);
    EXPECT_EQ(got, (std::vector<std::string>{"b:t1", "a:t1"}));

    EXPECT_EQ(manager.unregisterInterest(c, "t1"), -1); // not in the list
    EXPECT_EQ(manager.unregisterInterest(a, "t9"), -1); // no such entry
    EXPECT_EQ(manager.unregisterInterest(a, "refused"), -1);
}

TEST_F(ManagerTest, EmptiedEntryMovesLaterEntriesDown)
{
    manager.registerInterest(a, "t1");
    manager.registerInterest(b, "t2");
    manager.registerInterest(c, "t3");
    // b was the only object for t2, so the whole entry goes and t3 takes its place. Types and
    // object lists must move together, or t3 would reach the wrong receiver or none.
    ASSERT_EQ(manager.unregisterInterest(b, "t2"), 0);
    EXPECT_EQ(send("t2"), 0);
    EXPECT_EQ(send("t3"), 1);
    EXPECT_EQ(send("t1"), 1);
    EXPECT_EQ(got, (std::vector<std::string>{"c:t3", "a:t1"}));
    // The entry can come back, and goes after the others.
    EXPECT_EQ(manager.registerInterest(b, "t2"), 0);
    EXPECT_EQ(send("t2"), 1);
}

TEST_F(ManagerTest, AtMostOneHundredEventTypes)
{
    for (int i = 0; i < vl::MAX_EVENTS; i++)
    {
        ASSERT_EQ(manager.registerInterest(a, "t" + std::to_string(i)), 0) << i;
    }
    // The count of log lines is taken just before the failing call, so that the comparison covers
    // that call alone.
    const std::size_t lines_before = logMessages().size();
    EXPECT_EQ(manager.registerInterest(a, "one-too-many"), -1);
    EXPECT_EQ(logMessages().size(), lines_before);    // fails without a word
    EXPECT_EQ(manager.registerInterest(b, "t99"), 0); // known types still take objects

    // Freeing an entry in the middle makes room, and later entries still work.
    ASSERT_EQ(manager.unregisterInterest(a, "t50"), 0);
    EXPECT_EQ(manager.registerInterest(c, "one-too-many"), 0);
    // Both a, from the filling loop, and b are registered for t99, the last entry, which moved
    // down when t50 was removed.
    EXPECT_EQ(send("t99"), 2);
    EXPECT_EQ(send("one-too-many"), 1);
    EXPECT_EQ(send("t50"), 0);
}

TEST_F(ManagerTest, DeliveryWorksOnACopyOfTheList)
{
    Receiver* late = new Receiver(got, "late");
    manager.registerInterest(a, "t");
    manager.registerInterest(b, "t");
    manager.registerInterest(c, "t");
    // The lambda captures by reference, which holds because it runs inside the send() below, while
    // late is still in scope.
    a->once = [&]
    {
        manager.unregisterInterest(b, "t");  // b still gets this event
        c->setActive(false);                 // c is inactive by its turn: skipped
        manager.registerInterest(late, "t"); // joins from the next event on
    };
    EXPECT_EQ(send("t"), 2);
    EXPECT_EQ(got, (std::vector<std::string>{"a:t", "b:t"}));

    got.clear();
    c->setActive(true);
    // The action was used up by the first event, so this one meets a stable list: a, c, late.
    EXPECT_EQ(send("t"), 3);
    EXPECT_EQ(got, (std::vector<std::string>{"a:t", "c:t", "late:t"}));
}

TEST_F(ManagerTest, RefusedTypesAreReported)
{
    vl::LogManager::getInstance().setLogLevel(1);
    manager.registerInterest(a, "t");
    struct Case
    {
        std::function<int()> call;
        const char* message;
    };
    const vl::Event undefined;
    // The second case goes to the LogManager, which shows that the name in the message is that of
    // the manager called.
    const Case cases[] = {
        {[&] { return manager.registerInterest(a, "refused"); },
         "Manager(OpenManager)::registerInterest(): Event 'refused' not valid for this Manager"},
        {[&] { return vl::LogManager::getInstance().registerInterest(a, "vl-step"); },
         "Manager(LogManager)::registerInterest(): Event 'vl-step' not valid for this Manager"},
        {[&] { return manager.onEvent(&undefined); },
         "Manager(OpenManager)::onEvent(): Warning! Event type vl-undefined is undefined."},
        {[&] { return send("refused"); },
         "Manager(OpenManager)::onEvent(): Error! Event type refused not valid."},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.message);
        // The bound covers both outcomes, a negative error code and a count of zero deliveries.
        EXPECT_LE(k.call(), 0);
        EXPECT_TRUE(logHas(k.message));
    }
    EXPECT_TRUE(got.empty());
}

TEST_F(ManagerTest, StartAndStopProtocol)
{
    vl::LogManager::getInstance().setLogLevel(1);
    EXPECT_FALSE(manager.isStarted());
    EXPECT_EQ(manager.startUp(), 0);
    EXPECT_TRUE(manager.isStarted());
    // The repeated start still reports success and leaves the manager started; the log check below
    // finds its warning.
    EXPECT_EQ(manager.startUp(), 0); // the base only warns
    manager.shutDown();
    manager.shutDown();
    EXPECT_FALSE(manager.isStarted());
    EXPECT_TRUE(logHas("Manager::startUp(): Warning! OpenManager already started."));
    EXPECT_TRUE(logHas("Manager::shutDown(): Warning! OpenManager not started."));
}

} // namespace
