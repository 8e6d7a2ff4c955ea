/*
 * Checks the order in which an event calls its listeners and how adding and removing them works,
 * also from inside a call. Listeners are filed under an owner's address, which is why plain ints
 * can serve as owners. Each raise works with the listeners present when it began.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Event.h"

namespace {

using Engine::Event;

struct Listener {
    std::vector<int>* calls;
    int id;
    // Packs listener and value into one number: id 1 with value 5 gives 105.
    void OnValue(int v) { calls->push_back(id * 100 + v); }
};

TEST(Event, CallsInAddOrderAndTwiceWhenAddedTwice) {
    Event<int> e;
    std::vector<int> calls;
    Listener a{&calls, 1}, b{&calls, 2};
    e.Add<&Listener::OnValue>(&a);
    e.Add<&Listener::OnValue>(&b);
    e.Add<&Listener::OnValue>(&a);
    e.Invoke(5);
    EXPECT_EQ(calls, (std::vector<int>{105, 205, 105}));
    calls.clear();
    // Takes out one of the two entries for a, the one added last: a is still called before b.
    e.Remove<&Listener::OnValue>(&a);
    e.Invoke(6);
    EXPECT_EQ(calls, (std::vector<int>{106, 206}));
}

TEST(Event, ChangesDuringRaiseShowFromNextRaise) {
    Event<> e;
    int first = 0, second = 0, late = 0;
    int owner1 = 0, owner2 = 0, owner3 = 0;
    e.Add(&owner1, [&] {
        ++first;
        e.Remove(&owner1);
        e.Remove(&owner2);
        e.Add(&owner3, [&] { ++late; });
    });
    e.Add(&owner2, [&] { ++second; });
    // The first listener removes itself and the second, and adds a third. This raise still calls
    // the second and not yet the third; the next one calls the third alone.
    e.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);  // removed mid-raise, but this raise had already begun
    EXPECT_EQ(late, 0);
    e.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(late, 1);
}

TEST(Event, RemoveOfUnknownListenerIsHarmless) {
    Event<int> e;
    int owner = 0;
    e.Remove(&owner);
    EXPECT_FALSE(e.HasListeners());
    e.Add(&owner, [](int) {});
    EXPECT_TRUE(e.HasListeners());
    e.RemoveAllOf(&owner);
    EXPECT_FALSE(e.HasListeners());
}

}  // namespace
