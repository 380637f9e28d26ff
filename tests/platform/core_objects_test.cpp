// Scene objects and their components: when each lifecycle hook runs, what a change made during a
// frame does to that frame, and how objects are found.
#include <gtest/gtest.h>

#include "core_fixture.h"

namespace {

using core_test::Recorder;
using core_test::Trace;
using Lines = std::vector<std::string>;

// Recorders write "<object>.<hook>" into trace as the hooks run. take() also empties it, so each
// comparison covers only the calls since the previous take(), while count() leaves the lines in
// place.
class CoreLifecycle : public ::testing::Test {
protected:
    // Declared before world so that it is destroyed after it: recorders still alive at teardown
    // hold a reference to it.
    Trace trace;
    qv::World world;
};

TEST_F(CoreLifecycle, AnActiveObjectWakesAndEnablesAtCreationAndStartsBeforeItsFirstUpdate) {
    core_test::add_recorder(world, trace, "A");
    EXPECT_EQ(trace.take(), (Lines{"A.awake", "A.on_enable"}));
    world.step_frames(3);
    Lines frames = trace.take();
    EXPECT_EQ(std::count(frames.begin(), frames.end(), "A.start"), 1);
    // The lines before this were already taken, so index 0 is the first call of the first frame.
    EXPECT_EQ(frames[0], "A.start");
    EXPECT_EQ(frames[1], "A.update");
}

TEST_F(CoreLifecycle, AnInactiveObjectWakesAtItsFirstActivationOnly) {
    qv::GameObject& go = world.create("A");
    // Must come before the component is added; on an active object add_component would run awake
    // and on_enable at once.
    go.set_active(false);
    go.add_component<Recorder>(trace);
    world.step_frames(2);
    EXPECT_TRUE(trace.lines.empty()) << "nothing runs on an object that was never active";

    go.set_active(true);
    // Switching runs the hooks inside the set_active call, with no frame needed in between.
    EXPECT_EQ(trace.take(), (Lines{"A.awake", "A.on_enable"}));
    go.set_active(false);
    go.set_active(true);
    EXPECT_EQ(trace.take(), (Lines{"A.on_disable", "A.on_enable"}));
    world.step();
    EXPECT_EQ(trace.count("A.start"), 1);
}

TEST_F(CoreLifecycle, ChildrenFollowTheirParentsActivity) {
    qv::GameObject& parent = world.create("P");
    Recorder& child = core_test::add_recorder(world, trace, "C", &parent.transform());
    trace.take();
    parent.set_active(false);
    EXPECT_EQ(trace.take(), (Lines{"C.on_disable"}));
    // active_self is the object's own switch, which the parent does not touch; active_in_hierarchy
    // also needs every ancestor to be on.
    EXPECT_TRUE(child.game_object().active_self());
    EXPECT_FALSE(child.game_object().active_in_hierarchy());
    EXPECT_FALSE(child.is_active_and_enabled());
    world.step();
    EXPECT_TRUE(trace.lines.empty());

    // Moving under an inactive parent switches off too.
    qv::GameObject& hidden = world.create("Hidden");
    hidden.set_active(false);
    // The child has to be active again before the move, or the move would have nothing to switch
    // off. The take() below drops the on_enable this causes.
    parent.set_active(true);
    trace.take();
    child.transform().set_parent(&hidden.transform());
    EXPECT_EQ(trace.take(), (Lines{"C.on_disable"}));
}

TEST_F(CoreLifecycle, ADisabledComponentWakesButWaitsForItsEnableToStart) {
    qv::GameObject& go = world.create("A");
    go.set_active(false);
    Recorder& rec = go.add_component<Recorder>(trace);
    rec.set_enabled(false);
    go.set_active(true);
    // Waking depends on the object being active, not on the component being enabled, so awake
    // comes alone here.
    EXPECT_EQ(trace.take(), (Lines{"A.awake"}));
    world.step_frames(2);
    EXPECT_TRUE(trace.lines.empty());

    rec.set_enabled(true);
    EXPECT_EQ(trace.take(), (Lines{"A.on_enable"}));
    world.step();
    EXPECT_EQ(trace.lines[0], "A.start");
}

TEST_F(CoreLifecycle, StartRunsOnceWhateverTheSwitching) {
    Recorder& rec = core_test::add_recorder(world, trace, "A");
    world.step();
    for (int i = 0; i < 3; ++i) {
        rec.set_enabled(false);
        world.step();
        rec.set_enabled(true);
        rec.game_object().set_active(false);
        rec.game_object().set_active(true);
        world.step();
    }
    EXPECT_EQ(trace.count("A.start"), 1);
    EXPECT_EQ(trace.count("A.awake"), 1);
    // One update from the first step, then one from each of the three rounds, whose first step
    // runs with the component disabled: 1 + 3 = 4.
    EXPECT_EQ(trace.count("A.update"), 4);  // none while disabled
}

// A start that is still due is not lost when the component is disabled before its first frame; it
// waits until the component is enabled again.
TEST_F(CoreLifecycle, SwitchedOffBeforeItsFirstFrameItStartsWhenSwitchedBackOn) {
    Recorder& rec = core_test::add_recorder(world, trace, "A");
    rec.set_enabled(false);
    world.step();
    EXPECT_EQ(trace.count("A.start"), 0);
    rec.set_enabled(true);
    world.step();
    EXPECT_EQ(trace.count("A.start"), 1);
}

TEST_F(CoreLifecycle, ObjectsMadeDuringAFrameFirstTakePartInTheNext) {
    Recorder& maker = core_test::add_recorder(world, trace, "Maker");
    maker.do_update = [&](Recorder&) {
        // The frame check limits this to one new object; without it the callback would add another
        // one each frame.
        if (world.time().frame_count() == 2) core_test::add_recorder(world, trace, "Made");
    };
    maker.do_late_update = [&](Recorder&) {
        if (world.time().frame_count() == 2) core_test::add_recorder(world, trace, "MadeLate");
    };
    world.step();
    trace.take();
    world.step();
    // Awake and on_enable run inside add_component, but the steps still to come are skipped as
    // well: Made gets no late_update and neither newcomer gets on_gui in this frame.
    EXPECT_EQ(trace.take(), (Lines{"Maker.update", "Made.awake", "Made.on_enable", "Maker.late_update",
                                   "MadeLate.awake", "MadeLate.on_enable", "Maker.on_gui"}));
    world.step();
    // All pending starts run before the first update of the frame, so Maker's update already finds
    // both newcomers started.
    EXPECT_EQ(trace.take(),
              (Lines{"Made.start", "MadeLate.start", "Maker.update", "Made.update", "MadeLate.update",
                     "Maker.late_update", "Made.late_update", "MadeLate.late_update", "Maker.on_gui",
                     "Made.on_gui", "MadeLate.on_gui"}));
}

TEST_F(CoreLifecycle, ADestroyWaitsForTheEndOfTheFrameAndStopsEveryCallBeforeIt) {
    Recorder& killer = core_test::add_recorder(world, trace, "Killer");
    Recorder& victim = core_test::add_recorder(world, trace, "Victim");
    core_test::add_recorder(world, trace, "Child", &victim.transform());
    bool victim_still_there = false;
    killer.do_update = [&](Recorder& k) {
        if (k.time().frame_count() != 2) return;
        k.world().destroy(victim.game_object());
        // Looked up inside the callback because the object is gone once step() returns. A
        // requested destroy does not hide the object from find() in the meantime.
        victim_still_there = k.world().find("Victim") != nullptr;
    };
    world.step();
    trace.take();
    world.step();
    EXPECT_TRUE(victim_still_there);
    // Victim comes after Killer in the update order, yet already misses this frame's update, and
    // so does its child. At removal the whole subtree is disabled before any of it gets
    // on_destroy, and both happen ahead of on_gui.
    EXPECT_EQ(trace.take(),
              (Lines{"Killer.update", "Killer.late_update", "Victim.on_disable", "Child.on_disable",
                     "Victim.on_destroy", "Child.on_destroy", "Killer.on_gui"}));
    world.step();
    EXPECT_EQ(trace.take(), (Lines{"Killer.update", "Killer.late_update", "Killer.on_gui"}));
    EXPECT_EQ(world.objects().size(), 1u);
}

TEST_F(CoreLifecycle, ADelayedDestroyWaitsForItsGameTime) {
    Recorder& rec = core_test::add_recorder(world, trace, "A");
    // Half a second is 30 frames of game time. The first 29 steps leave one to go, the 30 steps at
    // time scale 0 add nothing, and the single step after that completes it.
    world.destroy(rec.game_object(), 0.5);
    world.step_frames(29);
    EXPECT_EQ(world.objects().size(), 1u);
    world.time().set_time_scale(0);
    world.step_frames(30);
    EXPECT_EQ(world.objects().size(), 1u);
    world.time().set_time_scale(1);
    world.step();
    EXPECT_TRUE(world.objects().empty());
    EXPECT_EQ(trace.count("A.on_destroy"), 1);
}

TEST_F(CoreLifecycle, DestroyingOneComponentLeavesItsObjectAndSiblings) {
    qv::GameObject& go = world.create("A");
    Recorder& first = go.add_component<Recorder>(trace);
    go.add_component<Recorder>(trace);
    world.step();
    trace.take();
    // Both recorders write under the name "A", so the single A.update and A.late_update below show
    // that the destroyed one fell silent at once while its sibling kept running.
    world.destroy(first);
    world.step();
    EXPECT_EQ(trace.take(), (Lines{"A.update", "A.late_update", "A.on_disable", "A.on_destroy", "A.on_gui"}));
    EXPECT_EQ(go.components().size(), 1u);
}

// ---------------------------------------------------------------- finding objects

class CoreFinding : public ::testing::Test {
protected:
    // Builds one world for all the searches: two objects named Guard, of which the first is
    // inactive and untagged, three objects tagged police, of which one is inactive, and a
    // three-level path under Panel.
    CoreFinding() {
        world.create("Guard").set_active(false);
        qv::GameObject& guard = world.create("Guard");
        guard.set_tag("police");
        world.create("Officer").set_tag("police");
        world.create("Sleeper").set_tag("police");
        // find() sees active objects only, so this lookup works just because Sleeper is still on;
        // it could not be used to switch it back on.
        world.find("Sleeper")->set_active(false);
        qv::GameObject& panel = world.create("Panel");
        qv::GameObject& mail = world.create("mail_box", &panel.transform());
        world.create("Label", &mail.transform());
        world.create("Hidden").set_active(false);
        qv::GameObject& closed = world.create("Closed");
        world.create("Inside", &closed.transform());
        // Inside keeps its own switch on and is inactive only through this parent, unlike Hidden,
        // which is switched off itself.
        closed.set_active(false);
    }
    Trace trace;  // outlives the world, whose teardown still reports to it
    qv::World world;
};

struct FindCase {
    const char* query;
    const char* found;  // name of the object found, or null
};

class CoreFindByName : public CoreFinding, public ::testing::WithParamInterface<FindCase> {};

TEST_P(CoreFindByName, SeesActiveObjectsOnly) {
    const FindCase& c = GetParam();
    qv::GameObject* go = world.find(c.query);
    // A null name in the case means that nothing may be found, so there is no object to check
    // further.
    if (!c.found) {
        EXPECT_EQ(go, nullptr);
        return;
    }
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->name(), c.found);
    EXPECT_TRUE(go->active_in_hierarchy());
}

// Covers a bare name at the top level and two levels down, a full path, a path whose last part is
// missing, and objects that are off by themselves or through their parent, by name and by path.
INSTANTIATE_TEST_SUITE_P(Queries, CoreFindByName,
                         ::testing::Values(FindCase{"Guard", "Guard"}, FindCase{"Hidden", nullptr},
                                           FindCase{"Label", "Label"},
                                           FindCase{"Panel/mail_box/Label", "Label"},
                                           FindCase{"Panel/nothing", nullptr}, FindCase{"Inside", nullptr},
                                           FindCase{"Closed/Inside", nullptr}));

TEST_F(CoreFinding, TheFirstActiveMatchInCreationOrderWins) {
    qv::GameObject* guard = world.find("Guard");
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(guard->tag(), "police");  // the inactive guard made first is skipped
}

TEST_F(CoreFinding, PathsUnderAParentReachInactiveChildren) {
    // Label itself stays on, so the failed lookups that follow are due to its parent alone.
    world.find("Panel/mail_box")->set_active(false);
    EXPECT_EQ(world.find("Panel/mail_box/Label"), nullptr);
    EXPECT_EQ(world.find("Label"), nullptr);
    qv::GameObject* panel = world.find("Panel");
    // A search that starts from an object ignores activity, which makes it the way to reach a
    // switched-off part of the tree.
    qv::GameObject* label = panel->find_child("mail_box/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->name(), "Label");
    EXPECT_FALSE(label->active_in_hierarchy());
    EXPECT_EQ(panel->find_child("mail_box/Nope"), nullptr);
    EXPECT_EQ(panel->transform().find("mail_box")->child(0), &label->transform());
}

TEST_F(CoreFinding, ByTagSkipsInactiveObjects) {
    qv::GameObject* first = world.find_with_tag("police");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Guard");
    std::vector<std::string> names;
    for (qv::GameObject* g : world.find_all_with_tag("police")) names.push_back(g->name());
    // Listed in creation order. The first Guard has no tag, and Sleeper has the tag but is
    // inactive.
    EXPECT_EQ(names, (std::vector<std::string>{"Guard", "Officer"}));
    EXPECT_EQ(world.find_with_tag("nobody"), nullptr);
    EXPECT_TRUE(world.find("Officer")->compare_tag("police"));
}

TEST_F(CoreFinding, ComponentsByTypeSkipDisabledOnes) {
    Recorder& off = core_test::add_recorder(world, trace, "Off");
    off.set_enabled(false);
    Recorder& on = core_test::add_recorder(world, trace, "On");
    EXPECT_EQ(world.find_object_of_type<Recorder>(), &on);
    // On is a match for the world but lies outside Panel's subtree, so the search must come back
    // empty until Label gets a recorder.
    EXPECT_EQ(world.find("Panel")->get_component_in_children<Recorder>(), nullptr);
    qv::GameObject* label = world.find("Label");
    Recorder& deep = label->add_component<Recorder>(trace);
    // Label is a grandchild of Panel, so the search has to go deeper than the direct children.
    EXPECT_EQ(world.find("Panel")->get_component_in_children<Recorder>(), &deep);
}

}  // namespace
