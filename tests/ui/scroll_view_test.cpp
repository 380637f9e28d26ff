// Scroll views: content that slides under a fixed window, by code or by dragging, and what a drag
// does to the click it started as.
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_panel.h"
#include "ui/ui_world.h"

#include <gtest/gtest.h>

namespace {

using qv::Vec2;
using qv::Vec3;

class UiScrollViews : public ui_test::UiWorld {
protected:
    UiScrollViews() {
        view.transform().set_local_position({0, -117, 0});
        panel.clipRegion = qv::Vec4(0, 0, 600, 200);
        button("1", {0, 0}, {100, 60}, 1, &view);
        button("2", {700, 0}, {100, 60}, 1, &view);
        // Drags that start between the buttons land on the view's own backdrop.
        view.add_component<qv::BoxCollider>().size = Vec3(600, 200, 1);
    }
    qv::GameObject& view = widget_object("Scroll View", {0, 0});
    qv::UiPanel& panel = view.add_component<qv::UiPanel>();
    qv::ScrollView& scroll = view.add_component<qv::ScrollView>();
};

TEST_F(UiScrollViews, ScrollingSlidesTheContentUnderAStillWindow) {
    qv::Rect window = panel.clip_rect();
    Vec2 moved = scroll.scroll_by({-700, 25});  // horizontal only
    EXPECT_EQ(moved, Vec2(-700, 0));
    EXPECT_EQ(view.transform().local_position(), Vec3(-700, -117, 0));
    EXPECT_EQ(panel.clipOffset, Vec2(700, 0));
    EXPECT_EQ(panel.clip_rect().center, window.center);
    click({0, -117});  // "2" has slid into the window
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"Hit:2"});
}

TEST_F(UiScrollViews, TheOffsetRangeStopsTheContent) {
    scroll.offsetMin = Vec2(0, 0);
    scroll.offsetMax = Vec2(700, 0);
    EXPECT_EQ(scroll.scroll_by({-1000, 0}), Vec2(-700, 0));
    EXPECT_EQ(panel.clipOffset, Vec2(700, 0));
    EXPECT_EQ(scroll.scroll_by({-10, 0}), Vec2(0, 0));
    EXPECT_EQ(scroll.scroll_by({300, 0}), Vec2(300, 0));
    EXPECT_EQ(view.transform().local_position().x, -400);
}

TEST_F(UiScrollViews, ADragScrollsAndClicksNothingWhileAWiggleStillClicks) {
    press({10, -117});
    move({5, -115});  // within the threshold: still a press on "1"
    release({5, -115});
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"Hit:1"});

    press({0, -117});
    move({-40, -117});  // past the threshold: the view follows from here on
    move({-100, -117});
    release({0, -117});  // back over "1", but this press became a drag
    EXPECT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(view.transform().local_position().x, -100);
    EXPECT_EQ(panel.clipOffset.x, 100);
}

}  // namespace
