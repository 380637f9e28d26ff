// The revolving gate, the locked door and the exit's look, pushed by the thief through the real
// physics; and door data that leaves out one of its two doors is refused at load.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "hazards/closed_door_change_to_open.h"
#include "hazards/door_gate.h"
#include "thief_scene.h"

namespace {

using thief_test::ThiefScene;

class PropsDoors : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(scene.open());
        scene.h.step();
    }
    qv::World& world() { return scene.world(); }
    qv::GameObject* place(const char* path, qv::Vec3 at, float yaw = 0) {
        return world().instantiate(path, at, qv::euler(qv::Vec3(0, yaw, 0)));
    }
    /// Walks the thief towards (x, z) for `frames` frames, then lifts the finger.
    void walk_to(float x, float z, int frames) {
        scene.h.press(scene.screen_of(x, z));
        scene.h.step(frames);
        scene.h.release();
    }
    bool shown(qv::GameObject* door, const char* child) {
        qv::GameObject* c = door->find_child(child);
        return c && c->active_in_hierarchy();
    }
    /// The gate's yaw change since `from`, in (−180, 180].
    static float turned(float from, float to) {
        float d = std::fmod(to - from, 360.0f);
        if (d > 180) d -= 360;
        if (d <= -180) d += 360;
        return d;
    }

    ThiefScene scene;
};

TEST_F(PropsDoors, GateTurnsAHundredDegreesASecondFromTheFirstPushOn) {
    qv::GameObject* gate = place("gate", {0, 0.5f, 2});
    ASSERT_NE(gate, nullptr);
    door_gate& g = *gate->get_component<door_gate>();
    scene.h.step(30);
    EXPECT_FALSE(g.isRotate);
    EXPECT_NEAR(gate->transform().euler_angles().y, 0.0f, 1e-3f) << "still until pushed";

    walk_to(0, 4, 60);
    ASSERT_TRUE(g.isRotate) << "the thief walked into a wing";

    // Taken away from the gate: it goes on turning, about its own position, counter-clockwise
    // seen from above, exactly 100 degrees per second of game time.
    scene.place({-6, 0.5f, -4});
    scene.h.step(2);
    const float yaw = gate->transform().euler_angles().y;
    scene.h.step(60);
    EXPECT_NEAR(turned(yaw, gate->transform().euler_angles().y), -100.0f, 0.01f);
    EXPECT_NEAR(glm::length(gate->transform().position() - qv::Vec3(0, 0.5f, 2)), 0.0f, 1e-4f);

    world().time().set_time_scale(0);
    const float held = gate->transform().euler_angles().y;
    scene.h.step(30);
    EXPECT_NEAR(turned(held, gate->transform().euler_angles().y), 0.0f, 1e-4f) << "paused time holds it";
}

TEST_F(PropsDoors, OnlyTheThiefSetsTheGateTurning) {
    qv::GameObject* gate = place("gate", {0, 0.5f, 2});
    // A loose crate sliding into a wing is stopped by it but does not start it.
    qv::GameObject& crate =
        ThiefScene::box(world(), "crate", "Untagged", {3, 0.5f, 2}, {0.6f, 0.6f, 0.6f}, false);
    crate.add_component<qv::Rigidbody>().velocity = qv::Vec3(-2, 0, 0);
    scene.h.step(90);
    EXPECT_LT(crate.transform().position().x, 1.6f) << "the crate reached the wing";
    EXPECT_FALSE(gate->get_component<door_gate>()->isRotate);
}

TEST_F(PropsDoors, LockedDoorIsAWallUntilBumpedWithAKey) {
    qv::GameObject* door = place("closed_door", {0, 0.75f, 2});
    ASSERT_NE(door, nullptr);
    scene.h.step();
    EXPECT_TRUE(shown(door, "closed"));
    EXPECT_FALSE(shown(door, "open")) << "the open twin is hidden when the door starts";

    walk_to(0, 4, 60);
    EXPECT_TRUE(shown(door, "closed")) << "bumped without a key";
    EXPECT_FALSE(shown(door, "open"));
    EXPECT_LT(scene.position().z, 1.8f) << "the closed door stopped the thief";

    // Back off, take the key, bump it again: it opens and the way is free.
    scene.place({0, 0.5f, -1});
    ThiefScene::ring(world(), "key", "key", {0, 0.5f, 0}, 0.3f);
    walk_to(0, 4, 150);
    ASSERT_EQ(PlayerManager::totalKeyFound, 1);
    EXPECT_FALSE(shown(door, "closed"));
    EXPECT_TRUE(shown(door, "open"));
    EXPECT_GT(scene.position().z, 3.0f) << "walked on through the doorway";
}

TEST_F(PropsDoors, ExitLooksOpenOnceTakenWithAKeyAndStaysAWallWithout) {
    qv::GameObject* exit = place("exit_door", {0, 0.75f, 2});
    ASSERT_NE(exit, nullptr);
    walk_to(0, 4, 60);
    EXPECT_FALSE(GamePlayScript::islevelCompleted);
    EXPECT_TRUE(shown(exit, "closed"));
    EXPECT_FALSE(shown(exit, "open"));

    scene.place({0, 0.5f, -1});
    ThiefScene::ring(world(), "key", "key", {0, 0.5f, 0}, 0.3f);
    walk_to(0, 4, 90);
    EXPECT_TRUE(GamePlayScript::islevelCompleted) << "the exit still completes the level";
    EXPECT_TRUE(scene.thief().levelIsFinished);
    EXPECT_FALSE(shown(exit, "closed"));
    EXPECT_TRUE(shown(exit, "open"));
    EXPECT_TRUE(exit->active_in_hierarchy()) << "the exit itself stays, collider and tag";
}

// A door placed with one of its two doors missing cannot work, so the level refuses it by name.
TEST(PropsDoorData, DoorWithoutBothDoorsIsRefusedNamingTheField) {
    const auto root = quorvik::test::Harness::temp_dir("props_door_data");
    std::filesystem::create_directories(root / "templates");
    std::filesystem::copy(
        std::filesystem::path(QV_ASSET_DIR) / "templates", root / "templates",
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    {
        std::ofstream f(root / "templates" / "half_door.json");
        f << R"({"name": "half_door", "components": [
              {"type": "BoxCollider"}, {"type": "ClosedDoorChangeToOpen", "closedDoor": "."}]})";
    }
    quorvik::test::Harness::Options options;
    options.asset_root = root;
    quorvik::test::Harness h(std::move(options));
    EXPECT_EQ(h.world().instantiate("half_door"), nullptr);
    EXPECT_TRUE(h.log().contains("ClosedDoorChangeToOpen.changeDoor")) << h.log().lines().back();
    EXPECT_NE(h.world().instantiate("closed_door"), nullptr) << h.log().lines().back();
}

}  // namespace
