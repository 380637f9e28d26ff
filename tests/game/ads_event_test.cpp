// The ad engine's events: subscription order, doubled subscriptions, and changes made while raised.
#include "ads/ad_event.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each subscription is a separate entry, found by its owner and handler name, and entries run in
// the order they were added.
TEST(AdEvent, RaisesInOrderAndADoubledHandlerRunsTwiceUntilOneUnsubscribeEach) {
    AdEvent event;
    std::string heard;
    int a = 0, b = 0;
    event.raise();  // no subscribers: nothing happens
    event.subscribe(&a, "show", [&] { heard += "a"; });
    event.subscribe(&b, "show", [&] { heard += "b"; });
    event.subscribe(&a, "show", [&] { heard += "A"; });
    event.raise();
    EXPECT_EQ(heard, "abA");

    heard.clear();
    event.unsubscribe(&a, "show");
    event.raise();
    // The later of the two subscriptions of `a` is the one removed: "abA" becomes "ab", not "bA".
    EXPECT_EQ(heard, "ab");

    heard.clear();
    event.unsubscribe(&a, "show");
    event.unsubscribe(&a, "show");  // none left: nothing
    event.unsubscribe(&b, "hide");  // other handler name: nothing
    event.raise();
    EXPECT_EQ(heard, "b");
}

// A raise works through the handlers present when it began. "late", added during the first raise,
// first runs in the second, where "once" is no longer called.
TEST(AdEvent, ChangesMadeByAHandlerCountFromTheNextRaise) {
    AdEvent event;
    int owner = 0, calls = 0, late = 0;
    event.subscribe(&owner, "once", [&] {
        ++calls;
        event.unsubscribe(&owner, "once");
        event.subscribe(&owner, "late", [&] { ++late; });
    });
    event.raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(late, 0);
    event.raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(late, 1);
    // Removes what the owner has left under any handler name, here just "late".
    event.unsubscribe_all(&owner);
    EXPECT_EQ(event.size(), 0u);
}

}  // namespace
