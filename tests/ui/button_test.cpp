// Buttons: which collider a click lands on, what a click sends, and the last pressed button's name.
#include "platform/core/log.h"
#include "platform/ui/button_check.h"
#include "platform/ui/ui_panel.h"
#include "ui/ui_world.h"

#include <gtest/gtest.h>

namespace {

using qv::Vec2;
using ui_test::UiWorld;

using Calls = std::vector<std::string>;

// The main click paths, with the pointer fed before and after the widget input.
class ClickPaths : public UiWorld, public ::testing::WithParamInterface<bool> {
protected:
    ClickPaths() : UiWorld(GetParam()) {}
    // A tap that lasts a few frames, so a feeder stepping after the widget input is seen too.
    void tap(Vec2 at) {
        press(at);
        world.step();
        release(at);
        world.step();
    }
};

TEST_P(ClickPaths, ReleaseOverThePressedButtonClicksIt) {
    button("play_btn", {200, 100});
    tap({230, 110});
    EXPECT_EQ(recorder.calls, Calls{"Hit:play_btn"});
}

TEST_P(ClickPaths, PressOnOneAndReleaseOnAnotherIsNoClick) {
    button("a", {-200, 0});
    button("b", {200, 0});
    press({-200, 0});
    world.step();
    move({200, 0});
    release({200, 0});
    world.step();
    EXPECT_TRUE(recorder.calls.empty());
    tap({200, 0});  // the next press starts afresh
    EXPECT_EQ(recorder.calls, Calls{"Hit:b"});
}

TEST_P(ClickPaths, PressOffEveryButtonClicksNothing) {
    button("a", {0, 0});
    press({0, 300});
    world.step();
    move({0, 0});
    release({0, 0});
    world.step();
    EXPECT_TRUE(recorder.calls.empty());
}

INSTANTIATE_TEST_SUITE_P(UiFeederOrder, ClickPaths, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "FedBefore" : "FedAfter"; });

TEST_F(UiWorld, ATapWithinOneFrameClicks) {
    button("a", {0, 0});
    apply([p = screen({0, 0})](qv::Input& in) {
        in.pointer_down(p);
        in.pointer_up(p);
    });
    EXPECT_EQ(recorder.calls, Calls{"Hit:a"});
}

// Two overlapping buttons; how the upper one is set decides which takes the click.
struct StackCase {
    const char* name;
    int lower_depth, upper_depth;
    bool upper_collider_on, upper_active, upper_message_on;
    const char* expected;  // null: no message at all
};

class Stacking : public UiWorld, public ::testing::WithParamInterface<StackCase> {};

TEST_P(Stacking, TheTopmostEnabledColliderTakesTheClick) {
    const StackCase& c = GetParam();
    button("lower", {0, 0}, {200, 200}, c.lower_depth);
    qv::GameObject& upper = button("upper", {20, 0}, {100, 100}, c.upper_depth);
    upper.get_component<qv::BoxCollider>()->set_enabled(c.upper_collider_on);
    upper.get_component<qv::ButtonMessage>()->set_enabled(c.upper_message_on);
    upper.set_active(c.upper_active);
    click({20, 0});
    EXPECT_EQ(recorder.calls, c.expected ? Calls{c.expected} : Calls{});
}

INSTANTIATE_TEST_SUITE_P(
    UiButtons, Stacking,
    ::testing::Values(StackCase{"HigherDepthWins", 0, 5, true, true, true, "Hit:upper"},
                      StackCase{"DepthBeatsCreationOrder", 5, 0, true, true, true, "Hit:lower"},
                      StackCase{"TieGoesToTheLaterObject", 3, 3, true, true, true, "Hit:upper"},
                      StackCase{"DisabledColliderLetsTheLowerTakeIt", 0, 5, false, true, true, "Hit:lower"},
                      StackCase{"InactiveButtonIsIgnored", 0, 5, true, false, true, "Hit:lower"},
                      // The upper collider still takes the click; its switched-off message sends nothing.
                      StackCase{"SwitchedOffMessageSwallowsTheClick", 0, 5, true, true, false, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiWorld, TheHitFollowsScaleRotationAndColliderCentre) {
    qv::GameObject& go = button("wide", {100, 0}, {100, 40});
    go.transform().set_local_scale({2, 1, 1});                         // 200 wide
    go.transform().set_local_euler_angles({0, 0, 90});                 // now upright: 40 wide, 200 tall
    go.get_component<qv::BoxCollider>()->center = qv::Vec3(50, 0, 0);  // 50 × 2 up the turned x axis
    click({100, 170});
    click({100, -40});  // beyond the shifted box
    click({140, 100});  // beside it
    EXPECT_EQ(recorder.calls, Calls{"Hit:wide"});
}

TEST_F(UiWorld, BareCollidersBlockQuietlyAndOtherLayersAreNotTheInterface) {
    qv::log::Capture log;
    button("under", {0, 0}, {200, 200}, 0);
    qv::GameObject& blocker = widget_object("box collider", {0, 0});
    blocker.add_component<qv::Sprite>().depth = 50;
    blocker.add_component<qv::BoxCollider>().size = qv::Vec3(2000, 2000, 1);
    click({0, 0});
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();

    blocker.set_layer(qv::kDefaultLayer);  // a scene object, not a widget
    click({0, 0});
    EXPECT_EQ(recorder.calls, Calls{"Hit:under"});
}

TEST_F(UiWorld, APanelHidesTheButtonsOutsideItsWindow) {
    qv::GameObject& view = widget_object("Scroll View", {0, 0});
    auto& panel = view.add_component<qv::UiPanel>();
    panel.clipRegion = qv::Vec4(0, 0, 400, 200);
    button("1", {0, 0}, {100, 40}, 0, &view);
    button("19", {600, 0}, {100, 40}, 0, &view);  // the next row, out of the window
    click({600, 0});
    EXPECT_TRUE(recorder.calls.empty());

    // The content slides left by 600 and the window is moved back over it: "19" shows, "1" does not.
    panel.clipOffset = Vec2(600, 0);
    view.transform().set_local_position({-600, 0, 0});
    click({0, 0});
    click({-600, 0});
    EXPECT_EQ(recorder.calls, Calls{"Hit:19"});
}

TEST_F(UiWorld, BtnNameIsSetBeforeTheHandlerRunsAndOutlivesTheScene) {
    world.scenes().register_scene("mode1", [](qv::World& w) { w.create("fresh"); });
    receiver.set_survives_scene_loads();
    button("nxt_btn", {0, 0});
    click({0, 0});
    ASSERT_EQ(recorder.calls, Calls{"Hit:nxt_btn"});
    EXPECT_EQ(qv::ui::pressed_button.get(), world.find("UI Root/nxt_btn"));

    world.load_scene("mode1");
    world.step();
    EXPECT_EQ(world.find("UI Root"), nullptr);
    EXPECT_EQ(qv::ui::BtnName, "nxt_btn");
    EXPECT_TRUE(qv::ui::pressed_button.missing());
}

TEST_F(UiWorld, ScriptedClicksBehaveLikeThePointer) {
    qv::GameObject& go = button("reload_btn", {0, 0});
    ASSERT_TRUE(go.send_message("OnClick"));
    EXPECT_EQ(recorder.calls, Calls{"Hit:reload_btn"});

    // An inert button (collider off, as outcome panels show theirs) ignores a scripted click too,
    // and leaves the last pressed name alone.
    qv::ui::BtnName = "earlier";
    go.get_component<qv::BoxCollider>()->set_enabled(false);
    go.send_message("OnClick");
    EXPECT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(qv::ui::BtnName, "earlier");
}

TEST_F(UiWorld, TheMessageGoesToItsOwnObjectUnlessRedirected) {
    qv::GameObject& go = button("adco", {0, 0});
    auto& own = go.add_component<ui_test::Recorder>();
    auto* message = go.get_component<qv::ButtonMessage>();
    message->target = nullptr;
    click({0, 0});
    EXPECT_EQ(own.calls, Calls{"Hit:adco"});

    message->target = &receiver;  // redirected at run time, as the reward buttons are
    click({0, 0});
    EXPECT_EQ(recorder.calls, Calls{"Hit:adco"});
    EXPECT_EQ(own.calls.size(), 1u);
}

TEST_F(UiWorld, PressAndReleaseTriggersFireOnTheirEdge) {
    qv::GameObject& go = button("power", {0, 0});
    go.get_component<qv::ButtonMessage>()->trigger = qv::ButtonTrigger::OnPress;
    press({0, 0});
    EXPECT_EQ(recorder.calls, Calls{"Hit:power"});
    release({300, 300});
    EXPECT_EQ(recorder.calls.size(), 1u);  // neither the release nor a click sends it again

    go.get_component<qv::ButtonMessage>()->trigger = qv::ButtonTrigger::OnRelease;
    press({0, 0});
    EXPECT_EQ(recorder.calls.size(), 1u);
    release({300, 300});  // off the button: released, but no click
    EXPECT_EQ(recorder.calls.size(), 2u);
}

TEST_F(UiWorld, BadWiringIsLoggedNotFatal) {
    qv::log::Capture log;
    qv::GameObject& go = button("btn", {0, 0});
    auto* message = go.get_component<qv::ButtonMessage>();
    message->functionName = "NoSuchHandler";
    click({0, 0});
    EXPECT_TRUE(log.contains("NoSuchHandler"));
    EXPECT_EQ(qv::ui::BtnName, "btn");

    // A button whose message is its own click would call itself for ever.
    log.clear();
    message->target = nullptr;
    message->functionName = "OnClick";
    click({0, 0});
    EXPECT_TRUE(log.contains("nest deeper"));

    // A receiver destroyed since it was wired.
    log.clear();
    qv::GameObject& gone = world.create("gone");
    message->target = &gone;
    message->functionName = "Hit";
    world.destroy(gone);
    world.step();
    click({0, 0});
    EXPECT_TRUE(log.contains("is gone"));
    EXPECT_TRUE(recorder.calls.empty());
}

}  // namespace

namespace {

// The wiring check finds, without clicking, exactly the messages that would only log an error.
TEST_F(UiWorld, TheWiringCheckNamesEveryMessageThatCannotBeDelivered) {
    button("good", {0, 0});
    button("unknown", {0, 100}).get_component<qv::ButtonMessage>()->functionName = "NoSuchHandler";
    // With no receiver set, the message goes to the button itself, which has no such handler.
    button("self", {0, 200}).get_component<qv::ButtonMessage>()->target = nullptr;
    qv::GameObject& gone = world.create("gone");
    button("orphan", {0, 300}).get_component<qv::ButtonMessage>()->target = &gone;
    world.destroy(gone);
    world.step();
    qv::GameObject& hidden = button("hidden", {0, 400});
    hidden.get_component<qv::ButtonMessage>()->functionName = "Missing";
    hidden.set_active(false);  // inactive buttons are checked too: a panel shown later holds them

    std::vector<std::string> found;
    for (const qv::DeadMessage& d : qv::find_dead_messages(root)) found.push_back(qv::describe(d));
    EXPECT_EQ(found, (std::vector<std::string>{
                         "UI Root/unknown: \"NoSuchHandler\" on receiver: no such operation",
                         "UI Root/self: \"Hit\" on UI Root/self: no such operation",
                         "UI Root/orphan: \"Hit\" on ?: the receiver is gone",
                         "UI Root/hidden: \"Missing\" on receiver: no such operation",
                     }));
    EXPECT_EQ(qv::find_dead_messages(world).size(), 4u);
}

}  // namespace
