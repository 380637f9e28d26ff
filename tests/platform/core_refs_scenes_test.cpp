// References read as null once their object is gone, scene loads take everything but the
// survivors at the end of the frame, and a bad scene name changes nothing.
#include <gtest/gtest.h>

#include "core_fixture.h"
#include "platform/core/log.h"
#include "platform/core/ref.h"

namespace {

using core_test::Recorder;
using core_test::Trace;

// Looks, when it wakes, for an object its scene makes after it, as scenes made in an editor allow.
struct Seeker : qv::Component {
    static constexpr const char* type_name = "Seeker";
    bool found_later_object = false;
    void awake() override { found_later_object = world().find("MadeLater") != nullptr; }
};

TEST(CoreRefs, ReadNullOnceTheDestroyTakesEffectForTheWholeTree) {
    // Declared before the world, so it is destroyed after it and a recorder still alive at
    // teardown has somewhere to report.
    Trace trace;
    qv::World world;
    qv::GameObject& door = world.create("Door");
    qv::GameObject& hinge = world.create("Hinge", &door.transform());
    Recorder& rec = hinge.add_component<Recorder>(trace);
    qv::Ref<qv::GameObject> door_ref(&door), hinge_ref(&hinge);
    qv::Ref<Recorder> rec_ref(&rec);
    // Built from another reference rather than from the object, which checks that a reference
    // converted to a base type still follows the object's lifetime.
    qv::Ref<qv::Component> as_base(rec_ref);

    world.destroy(door);
    EXPECT_EQ(door_ref.get(), &door) << "destruction waits for the end of the frame";
    EXPECT_TRUE(door.is_destroying() && hinge.is_destroying());
    world.step();
    EXPECT_TRUE(door_ref.missing());
    EXPECT_FALSE(hinge_ref);
    EXPECT_EQ(rec_ref.get(), nullptr);
    EXPECT_EQ(as_base.get(), nullptr);
    EXPECT_TRUE(world.objects().empty());
}

TEST(CoreRefs, StayNullWhenANewObjectTakesTheOldSlot) {
    qv::World world;
    qv::Ref<qv::GameObject> old(&world.create("Old"));
    world.destroy(*old);
    world.step();
    // Several objects are made once the old one is gone, giving its storage a chance to be used
    // again. The old reference must equal none of them, even one at the same address.
    for (int i = 0; i < 8; ++i) world.create("New " + std::to_string(i));
    EXPECT_TRUE(old.missing());
    for (auto& o : world.objects()) EXPECT_FALSE(old == qv::Ref<qv::GameObject>(o.get()));
}

TEST(CoreRefs, ToAComponentReadNullWhenOnlyThatComponentGoes) {
    Trace trace;
    qv::World world;
    qv::GameObject& go = world.create("Keeper");
    qv::Ref<Recorder> rec(&go.add_component<Recorder>(trace));
    world.destroy(*rec);
    world.step();
    EXPECT_TRUE(rec.missing());
    EXPECT_TRUE(go.components().empty());
    EXPECT_EQ(trace.count("Keeper.on_destroy"), 1);
    EXPECT_EQ(world.objects().size(), 1u);
}

class CoreSceneLoads : public ::testing::Test {
protected:
    CoreSceneLoads() {
        world.scenes().register_scene("home", [this](qv::World& w) {
            ++home_builds;
            core_test::add_recorder(w, trace, "HomePanel");
        });
        world.load_scene_now("home");
        keeper = &core_test::add_recorder(world, trace, "Keeper");
        // Only the keeper is marked. Its child is made afterwards and never marked itself, so it
        // outlives a load through its parent.
        keeper->game_object().set_survives_scene_loads();
        keeper_child = &world.create("KeeperChild", &keeper->transform());
        // Any event still due from the setup happens here, before the trace is emptied, so the
        // tests count only what they cause themselves.
        world.step();
        trace.take();
    }

    Trace trace;
    qv::World world;
    int home_builds = 0;
    Recorder* keeper = nullptr;
    qv::GameObject* keeper_child = nullptr;
};

TEST_F(CoreSceneLoads, EverythingButTheSurvivorsGoesAtTheEndOfTheFrame) {
    qv::Ref<qv::GameObject> panel(world.find("HomePanel"));
    qv::Ref<Recorder> keeper_ref(keeper);
    qv::Ref<qv::GameObject> child_ref(keeper_child);
    ASSERT_TRUE(panel);
    // Set by hand on this one instance: reading 7 after the load shows the keeper was kept, not
    // rebuilt.
    keeper->ticks = 7;

    bool panel_seen_in_late_update = false;
    // Runs inside the frame that carries the load, while the old panel must still be there. The
    // hook refers to this test's locals, so no step may follow once the test body returns.
    keeper->do_late_update = [&](Recorder&) { panel_seen_in_late_update = panel.get() != nullptr; };
    EXPECT_TRUE(world.load_scene("home"));
    world.step();

    EXPECT_TRUE(panel_seen_in_late_update);
    EXPECT_TRUE(panel.missing());
    ASSERT_TRUE(keeper_ref);
    EXPECT_TRUE(child_ref);
    EXPECT_EQ(keeper_ref->ticks, 7);
    EXPECT_EQ(home_builds, 2);
    ASSERT_NE(world.find("HomePanel"), nullptr);
    EXPECT_NE(world.find("HomePanel"), panel.get());
    EXPECT_EQ(trace.count("Keeper.awake"), 0) << "a survivor is not woken again";
    EXPECT_EQ(trace.count("Keeper.on_destroy"), 0);
    EXPECT_EQ(trace.count("HomePanel.on_destroy"), 1);
}

TEST_F(CoreSceneLoads, SurvivorsOutliveManyLoads) {
    qv::Ref<qv::GameObject> child_ref(keeper_child);
    // Without the cleanup, six panels (one from the fixture, five from here) would make eight
    // objects with the keeper and its child.
    for (int i = 0; i < 5; ++i) {
        world.load_scene("home");
        world.step();
    }
    EXPECT_TRUE(child_ref);
    EXPECT_TRUE(child_ref->survives_scene_loads());
    EXPECT_EQ(world.objects().size(), 3u);  // the keeper, its child and the latest panel
}

TEST_F(CoreSceneLoads, AnUnknownSceneIsLoggedAndChangesNothing) {
    qv::log::Capture log;
    qv::Ref<qv::GameObject> panel(world.find("HomePanel"));
    // Both forms refuse at the call itself, with one line each, and the step afterwards shows that
    // no load was left pending.
    EXPECT_FALSE(world.load_scene("nowhere"));
    EXPECT_FALSE(world.load_scene_now("nowhere"));
    world.step();
    EXPECT_EQ(log.count("Scene \"nowhere\""), 2);
    EXPECT_TRUE(panel);
    EXPECT_EQ(world.scenes().current(), "home");
    EXPECT_EQ(home_builds, 1);
}

TEST_F(CoreSceneLoads, AnUnknownNameDoesNotCancelALoadAlreadyAsked) {
    qv::log::Capture log;
    world.load_scene("home");
    // The refused name comes second on purpose: if it replaced the pending request, the count
    // would stay at the fixture's 1.
    world.load_scene("nowhere");
    world.step();
    EXPECT_EQ(home_builds, 2);
}

TEST_F(CoreSceneLoads, ASceneWakesOnlyOnceItIsWhole) {
    world.scenes().register_scene("level", [](qv::World& w) {
        // The seeker is added before MadeLater exists, so an awake run straight from add_component
        // would find nothing and leave the flag false.
        w.create("Seeker").add_component<Seeker>();
        w.create("MadeLater");
    });
    world.load_scene("level");
    world.step();
    qv::GameObject* seeker = world.find("Seeker");
    ASSERT_NE(seeker, nullptr);
    EXPECT_TRUE(seeker->get_component<Seeker>()->found_later_object);
    EXPECT_EQ(world.scenes().current(), "level");
    EXPECT_EQ(world.find("HomePanel"), nullptr);
}

}  // namespace
