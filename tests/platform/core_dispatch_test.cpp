// Calls by name go through each type's one table of operations; a name that is not there is a
// logged error that changes nothing, never a crash.
#include <gtest/gtest.h>

#include <functional>

#include "core_fixture.h"
#include "platform/core/log.h"

namespace {

// A button's target: a handler, a routine and a field, all reachable by name.
struct Panel : qv::Component {
    static constexpr const char* type_name = "Panel";
    // Handlers and routines share this table, but each name answers only to its own kind of call:
    // call() refuses "fade_co" and start_routine() refuses "close_btn".
    static void describe(qv::TypeBuilder<Panel>& t) {
        t.op("close_btn", &Panel::close_btn).op("fade_co", &Panel::fade_co);
    }
    int closes = 0, fades = 0;
    void close_btn() { ++closes; }
    // The count goes up before the first wait, so a test can see that the routine began without
    // stepping the world. The one-second wait then keeps it running long enough to be counted.
    qv::Routine fade_co() {
        ++fades;
        co_await qv::wait_seconds(1);
    }
};

// A second type on the same object that answers the same message.
struct Echo : qv::Component {
    static constexpr const char* type_name = "Echo";
    static void describe(qv::TypeBuilder<Echo>& t) { t.op("close_btn", &Echo::close_btn); }
    int closes = 0;
    void close_btn() { ++closes; }
};

class CoreDispatch : public ::testing::Test {
protected:
    CoreDispatch() {
        // Lets add_component("Panel") and TypeRegistry::find turn the string into the type; the
        // calls that name Panel as a C++ type do not show whether this worked.
        qv::TypeRegistry::add<Panel>();
        world.scenes().register_scene("home", [](qv::World& w) { w.create("HomeRoot"); });
        // Gives current() a real scene name before any test runs, so a refused load can be checked
        // against it.
        world.load_scene_now("home");
        panel = &world.create("Panel").add_component<Panel>();
    }
    qv::World world;
    Panel* panel = nullptr;
};

TEST_F(CoreDispatch, NamedOperationsReachTheirHandlerAndRoutine) {
    EXPECT_TRUE(panel->call("close_btn"));
    EXPECT_EQ(panel->closes, 1);
    EXPECT_TRUE(panel->start_routine("fade_co"));
    EXPECT_EQ(panel->fades, 1);
    // No frame has run since the start, so the routine still sits in its one-second wait.
    EXPECT_EQ(panel->running_routines("fade_co"), 1);
    EXPECT_EQ(&panel->type(), &qv::type_of<Panel>());
    EXPECT_EQ(panel->type().name(), "Panel");
}

TEST_F(CoreDispatch, AMessageReachesEveryComponentThatAnswersIt) {
    // Both components sit on one object and use the same operation name, so a message that stopped
    // at the first taker would leave one of the two counts at 0.
    Echo& echo = panel->game_object().add_component<Echo>();
    EXPECT_TRUE(panel->game_object().send_message("close_btn"));
    EXPECT_EQ(panel->closes, 1);
    EXPECT_EQ(echo.closes, 1);
}

TEST_F(CoreDispatch, ATypeIsMadeByItsRegisteredName) {
    // Only the string is known here, so the result is a base pointer, and null for an unknown
    // type. The cast below proves that the concrete type was made.
    qv::Component* made = world.create("Made").add_component("Panel");
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<Panel*>(made), nullptr);
    EXPECT_TRUE(made->is_active_and_enabled());
    EXPECT_EQ(qv::TypeRegistry::find("Panel"), &qv::type_of<Panel>());
    EXPECT_EQ(qv::TypeRegistry::find("Nope"), nullptr);
}

// What a test can see of a world; a bad name must leave all of it as it was.
struct Snapshot {
    size_t objects, components, routines, invokes;
    std::string scene;
    int closes, fades;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

Snapshot snapshot(qv::World& w, const Panel& p) {
    // Filled by position, so the order must match the fields of Snapshot. A field added there
    // joins the comparison by itself, but needs its value here.
    return {w.objects().size(),
            core_test::component_count(w),
            w.scheduler().routine_count(),
            w.scheduler().invoke_count(),
            w.scenes().current(),
            p.closes,
            p.fades};
}

struct BadName {
    // Also becomes the end of the test's name, so it must be unique and use only letters, digits
    // and underscores.
    const char* name;
    // Each case boils its call down to one bool, false meaning refused: pointers are compared with
    // null, and the delayed calls are followed by is_invoking.
    std::function<bool(qv::World&, Panel&)> act;  // returns what the call returned
    const char* logged;                           // part of the one error line
};

class CoreUnknownName : public CoreDispatch, public ::testing::WithParamInterface<BadName> {};

TEST_P(CoreUnknownName, IsLoggedOnceAndChangesNothing) {
    const BadName& c = GetParam();
    // Gets the panel's first frame over with before the snapshot and the capture, so neither picks
    // up anything that belongs to start-up.
    world.step();
    const Snapshot before = snapshot(world, *panel);
    qv::log::Capture log;
    EXPECT_FALSE(c.act(world, *panel));
    // Some requests act only later: a scene load, for one, is carried out near the end of a frame.
    // Stepping on gives a wrongly accepted name time to show, and a repeated error time to be
    // logged again.
    world.step_frames(3);
    EXPECT_EQ(snapshot(world, *panel), before);
    // Must stop the test on failure, because the next line reads the first entry.
    ASSERT_EQ(log.lines().size(), 1u) << testing::PrintToString(log.lines());
    EXPECT_NE(log.lines()[0].find(c.logged), std::string::npos) << log.lines()[0];
}

INSTANTIATE_TEST_SUITE_P(
    Calls, CoreUnknownName,
    ::testing::Values(
        BadName{"handler", [](qv::World&, Panel& p) { return p.call("open_btn"); },
                "no operation \"open_btn\""},
        BadName{"routine_called_as_handler", [](qv::World&, Panel& p) { return p.call("fade_co"); },
                "no operation \"fade_co\""},
        BadName{"routine", [](qv::World&, Panel& p) { return p.start_routine("spin_co"); },
                "no routine \"spin_co\""},
        BadName{"handler_started_as_routine",
                [](qv::World&, Panel& p) { return p.start_routine("close_btn"); },
                "no routine \"close_btn\""},
        BadName{"delayed_call",
                [](qv::World&, Panel& p) {
                    p.invoke("later", 0.1);
                    return p.is_invoking("later");
                },
                "\"later\""},
        BadName{"repeating_call",
                [](qv::World&, Panel& p) {
                    // With no delay, a wrongly accepted call would fall due within the three
                    // frames that follow; the 0.1 s of the case above would need six.
                    p.invoke_repeating("again", 0, 0.1);
                    return p.is_invoking("again");
                },
                "\"again\""},
        BadName{"message", [](qv::World&, Panel& p) { return p.game_object().send_message("open_btn"); },
                "\"open_btn\""},
        BadName{"component_type",
                [](qv::World&, Panel& p) { return p.game_object().add_component("Hovercraft") != nullptr; },
                "unknown component type \"Hovercraft\""},
        BadName{"scene", [](qv::World& w, Panel&) { return w.load_scene("mode9"); }, "Scene \"mode9\""},
        BadName{"template", [](qv::World& w, Panel&) { return w.instantiate("Mode9/mode9_lvl1") != nullptr; },
                "no template \"Mode9/mode9_lvl1\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
