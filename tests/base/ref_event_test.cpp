#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/event.h"
#include "base/ref.h"

namespace {

struct IThing {
    virtual ~IThing() = default;
    virtual int Value() const = 0;
};

struct Thing : base::Trackable, IThing {
    int value = 7;
    int Value() const override { return value; }
    void Die() { EndLife(); }
};

TEST(Ref, InterfaceRefTestsFalseOnceObjectIsGone) {
    auto thing = std::make_unique<Thing>();
    base::Ref<IThing> ref(static_cast<IThing*>(thing.get()));
    base::Ref<Thing> direct(thing.get());
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->Value(), 7);
    EXPECT_EQ(ref.As<Thing>(), direct);

    thing.reset();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_THROW((void)ref->Value(), base::DeadRefError);
    EXPECT_THROW((void)*direct, base::DeadRefError);
    EXPECT_THROW((void)base::Ref<Thing>()->value, base::DeadRefError);
}

TEST(Ref, EndedLifeCountsAsGoneBeforeMemoryIsFreed) {
    Thing thing;
    base::Ref<Thing> ref(thing);
    thing.Die();
    EXPECT_FALSE(ref);
}

// An interface extending another virtually, as the game's interfaces do: reaching the
// base part of an object reads the object, so a dead one must not be reached.
struct IBase {
    virtual ~IBase() = default;
};
struct IExtended : virtual IBase {};
struct Extended : base::Trackable, IExtended {};

// Out of line: seeing the delete, the compiler would warn about the very conversion
// whose harmlessness the test checks.
[[gnu::noinline]] void Destroy(std::unique_ptr<Extended>& object) {
    object.reset();
}

TEST(Ref, ConvertingToAVirtualBaseAfterDeathStaysDead) {
    auto object = std::make_unique<Extended>();
    base::Ref<IExtended> extended(static_cast<IExtended*>(object.get()));
    base::Ref<IBase> whileAlive = extended;
    EXPECT_EQ(whileAlive.Get(), static_cast<IBase*>(object.get()));

    Destroy(object);
    base::Ref<IBase> afterDeath = extended;
    EXPECT_FALSE(afterDeath);
    EXPECT_FALSE(whileAlive);
    try {
        (void)*afterDeath;
        ADD_FAILURE() << "followed a dead ref";
    } catch (const base::DeadRefError& error) {
        EXPECT_STREQ(error.what(), "followed a Ref whose object is destroyed");
    }
}

struct Listener : base::Trackable {
    std::vector<int>* log;
    int id;
    void Handle(int v) { log->push_back(id * 100 + v); }
};

TEST(Event, RunsInOrderAndHandlesRemovalDuringRaise) {
    base::Event<int> event;
    std::vector<int> log;
    base::HandlerId second;
    event.Add([&](int v) {
        log.push_back(v);
        event.Remove(second);                                // removed before it runs in this raise
        event.Add([&](int w) { log.push_back(1000 + w); });  // runs from the next raise
    });
    second = event.Add([&](int v) { log.push_back(-v); });
    event.Raise(1);
    EXPECT_EQ(log, (std::vector<int>{1}));
    event.Remove(second);  // absent: harmless
    log.clear();
    event.Raise(2);
    EXPECT_EQ(log, (std::vector<int>{2, 1002}));
}

TEST(Event, MemberHandlersRemoveByIdentityAndDeadOwnersAreDropped) {
    base::Event<int> event;
    std::vector<int> log;
    auto a = std::make_unique<Listener>();
    a->log = &log;
    a->id = 1;
    Listener b;
    b.log = &log;
    b.id = 2;
    event.Add(a.get(), &Listener::Handle);
    event.Add(&b, &Listener::Handle);
    event.Raise(5);
    EXPECT_EQ(log, (std::vector<int>{105, 205}));

    event.Remove(&b, &Listener::Handle);
    a.reset();
    log.clear();
    event.Raise(6);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(event.Count(), 0u);
}

TEST(Event, ReentrantRaise) {
    base::Event<int> event;
    std::vector<int> log;
    event.Add([&](int v) {
        log.push_back(v);
        if (v > 0)
            event.Raise(v - 1);
    });
    event.Raise(2);
    EXPECT_EQ(log, (std::vector<int>{2, 1, 0}));
}

TEST(Event, ClearDropsEveryHandlerOutsideAndDuringARaise) {
    base::Event<int> event;
    std::vector<int> log;
    for (int i = 0; i < 5; ++i)
        event.Add([&log, i](int v) { log.push_back(i * 10 + v); });
    event.Clear();
    EXPECT_EQ(event.Count(), 0u);
    event.Raise(1);
    EXPECT_TRUE(log.empty());

    // A handler that clears its own event: those after it do not run, and the next
    // raise runs only what was added since.
    event.Add([&](int v) {
        log.push_back(v);
        event.Clear();
    });
    event.Add([&](int v) { log.push_back(-v); });
    event.Add([&](int v) { log.push_back(-2 * v); });
    event.Raise(3);
    EXPECT_EQ(log, (std::vector<int>{3}));
    EXPECT_TRUE(event.Empty());
    event.Add([&](int v) { log.push_back(100 + v); });
    event.Raise(4);
    EXPECT_EQ(log, (std::vector<int>{3, 104}));
}

}  // namespace
