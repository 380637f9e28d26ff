// The window's test ad: the full-screen show ends "COMPLETED" when its countdown runs out and
// "SKIPPED" when closed, counting real time; banner strips come and go at the screen's edges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/test_ad_screen.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/colliders.h"
#include "platform/ui/button_message.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/label.h"

namespace {

using qv::GameObject;

// Returns a fixed text when the object, the child or its label is missing, so a comparison fails
// with a readable message instead of following a null pointer.
std::string label_below(GameObject* go, std::string_view path) {
    GameObject* child = go ? go->find_child(path) : nullptr;
    qv::Label* l = child ? child->get_component<qv::Label>() : nullptr;
    return l ? l->text : "<no label>";
}

class TestAdScreenTest : public ::testing::Test {
  protected:
    qv::World world_;
    // Refers to an object that the world owns, so the world has to be declared before it.
    TestAdScreen& screen_ = install_test_ad_screen(world_);

    // Calls the button's click handler directly, without the pointer or a hit test, so it works
    // wherever the button lies.
    void close() {
        screen_.screen()->find_child("close_btn")->get_component<qv::ButtonMessage>()->on_click();
    }
};

// A show's length, when it is closed and at what time scale, with the state and the frame in which
// it must end.
struct ShowCase {
    const char* what;
    float seconds;
    int close_at;  // the frame after which the close button is pressed; -1: never
    float time_scale;
    const char* state;
    int done_at;  // the frame by whose end the show has ended
};

// Five seconds at 60 frames a second give 300 frames, and a time scale of 0 does not change that.
// A show of one second would complete at frame 60, so closing it at 59 is the last chance to skip
// it.
const ShowCase kShows[] = {
    {"runs its time", 5, -1, 1, "COMPLETED", 300},
    {"runs its time while the game is frozen", 5, -1, 0, "COMPLETED", 300},
    {"closed early", 5, 30, 1, "SKIPPED", 30},
    {"closed in its last frame", 1, 59, 1, "SKIPPED", 59},
};

// The same screen serves all the cases, so each also shows that the one before left nothing
// behind. The loop runs 100 frames or more past the end, and the list of states must still hold a
// single entry, so the callback is not called again.
TEST_F(TestAdScreenTest, AShowEndsOnceByCountdownOrByItsCloseButton) {
    for (const ShowCase& c : kShows) {
        SCOPED_TRACE(c.what);
        world_.time().set_time_scale(c.time_scale);
        std::vector<std::string> states;
        int ended_at = -1;
        screen_.show_fullscreen("Vendor", "rewardedVideo", true, c.seconds,
                                [&](std::string_view s) { states.emplace_back(s); });
        EXPECT_TRUE(screen_.screen()->active_self());
        EXPECT_EQ(label_below(screen_.screen(), "source"), "Vendor - rewardedVideo");
        for (int frame = 1; frame <= 400; ++frame) {
            world_.step();
            // Pressed after the step, so the countdown has already counted this frame when the
            // button takes effect.
            if (frame == c.close_at) close();
            if (!states.empty() && ended_at < 0) ended_at = frame;
        }
        EXPECT_EQ(states, std::vector<std::string>{c.state});
        EXPECT_EQ(ended_at, c.done_at);
        EXPECT_FALSE(screen_.screen()->active_self());
    }
}

// The seconds left are rounded up. After 1 frame 2.98 are left and the label still says 3; after
// 60 exactly 2 are left; after 179 about 0.02, shown as 1. The label therefore does not reach 0
// while the ad is open.
TEST_F(TestAdScreenTest, CountdownShowsWholeSecondsLeft) {
    screen_.show_fullscreen("AdColony", "vz000", false, 3, [](std::string_view) {});
    const std::pair<int, const char*> expected[] = {{0, "Closes in 3"},
                                                    {1, "Closes in 3"},
                                                    {60, "Closes in 2"},
                                                    {61, "Closes in 2"},
                                                    {179, "Closes in 1"}};
    int stepped = 0;
    // The frame numbers count from the start of the show and must ascend, because `stepped`
    // carries on from one entry to the next.
    for (auto [frame, text] : expected) {
        for (; stepped < frame; ++stepped) world_.step();
        EXPECT_EQ(label_below(screen_.screen(), "countdown"), text) << "after frame " << frame;
    }
    EXPECT_EQ(label_below(screen_.screen(), "kind"), "Interstitial");
}

TEST_F(TestAdScreenTest, ASecondShowEndsTheFirstAsSkipped) {
    std::vector<std::string> heard;
    screen_.show_fullscreen("Vendor", "video", false, 5,
                            [&](std::string_view s) { heard.push_back("1:" + std::string(s)); });
    world_.step_frames(10);
    screen_.show_fullscreen("Vendor", "video", false, 1,
                            [&](std::string_view s) { heard.push_back("2:" + std::string(s)); });
    // No frame has run since the second call, so the first show's callback was called from inside
    // it.
    EXPECT_EQ(heard, std::vector<std::string>{"1:SKIPPED"});
    // One second for the second show, counted from its own start; the ten frames of the first do
    // not shorten it.
    world_.step_frames(60);
    EXPECT_EQ(heard, (std::vector<std::string>{"1:SKIPPED", "2:COMPLETED"}));
}

// A game button is placed under the ad and the same point is tested with the ad open and closed.
// While it is open, the hit goes to a direct child of the ad's screen, so the click is taken there
// and does not reach the button.
TEST_F(TestAdScreenTest, TheAdTakesEveryClickButItsCloseButtonsOwn) {
    GameObject& game_btn = world_.create("game_btn");
    game_btn.set_layer(qv::kUiLayer);
    game_btn.transform().set_position({-500, 200, 0});
    game_btn.add_component<qv::BoxCollider>().size = qv::Vec3(100, 100, 1);
    auto hit = [&](qv::Vec2 at) -> GameObject* {
        qv::BoxCollider* box = qv::hit_test(world_, at);
        return box ? &box->game_object() : nullptr;
    };
    screen_.show_fullscreen("Vendor", "video", false, 5, [](std::string_view) {});
    GameObject* close_btn = screen_.screen()->find_child("close_btn");
    EXPECT_EQ(hit(qv::Vec2(close_btn->transform().position())), close_btn);
    GameObject* blocked = hit({-500, 200});
    ASSERT_NE(blocked, nullptr);
    EXPECT_EQ(blocked->transform().parent(), &screen_.screen()->transform());

    close();
    EXPECT_EQ(hit({-500, 200}), &game_btn);
}

// Ids are never 0 here and differ between strips, so each can be hidden without touching the
// other. Hiding an id twice or one never given out does nothing.
TEST_F(TestAdScreenTest, BannersShowAtTheirEdgeUntilHidden) {
    const int top = screen_.show_banner("Vendor", "banner", true);
    const int bottom = screen_.show_banner("AdColony", "dummyAdViewZoneID", false);
    EXPECT_NE(top, 0);
    EXPECT_NE(bottom, 0);
    EXPECT_NE(top, bottom);
    world_.step();
    ASSERT_NE(screen_.banner(top), nullptr);
    ASSERT_NE(screen_.banner(bottom), nullptr);
    EXPECT_GT(screen_.banner(top)->transform().position().y, 300);
    EXPECT_LT(screen_.banner(bottom)->transform().position().y, -300);
    EXPECT_NE(label_below(screen_.banner(bottom), "lbl").find("AdColony"), std::string::npos);

    // Kept now, because the strip can no longer be reached by its id once it is hidden.
    const std::string top_name = screen_.banner(top)->name();
    screen_.hide_banner(top);
    screen_.hide_banner(top);    // already gone: nothing
    screen_.hide_banner(12345);  // never shown: nothing
    world_.step();
    EXPECT_EQ(screen_.banner(top), nullptr);
    // Searches the scene by name as well, which shows that the object itself is gone and not just
    // its id.
    EXPECT_EQ(world_.find("TestAdScreen/" + top_name), nullptr);
    ASSERT_NE(screen_.banner(bottom), nullptr);
    EXPECT_TRUE(screen_.banner(bottom)->active_in_hierarchy());
}

}  // namespace
