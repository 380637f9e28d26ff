// Machine guns and their bullets through the real physics: the sighting time that glimpses add up
// to, the range, one hit per attempt, and freeze.
#include "hazards/machine_gun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "hazards/bullet.h"
#include "machine_scene.h"
#include "state/sound_clips.h"

namespace {

using machine_test::count_named;
using machine_test::place_all;
using thief_test::ThiefScene;
namespace clips = quorvik::clips;

// In line of a gun at the origin facing +z, three units out; beside the line, just as far.
const qv::Vec3 kInLine{0, 0.5f, 3};
const qv::Vec3 kBeside{2, 0.5f, 3};

class GunTest : public ::testing::Test {
  protected:
    explicit GunTest(std::vector<machine_test::Placed> placed = {{"machine_gun", {0, 0.5f, 0}, 0, "gun"}})
        : scene(place_all(std::move(placed))) {}
    void SetUp() override {
        ASSERT_TRUE(scene.open());
        scene.place(kBeside);
        scene.h.step();  // everything starts
        ASSERT_NE(gun(), nullptr);
    }
    MachineGun* gun(const char* name = "gun") { return scene.h.component<MachineGun>(name); }
    int bullets() { return count_named(scene.world(), "bullet"); }
    int bursts() { return scene.heard(clips::kGunFire); }

    ThiefScene scene;
};

TEST_F(GunTest, GlimpsesAddUpToABurstAtTheEndOfTheSecondCrossing) {
    scene.place(kInLine);
    scene.h.step(30);  // half a second in the line of fire
    scene.place(kBeside);
    scene.h.step(60);  // a second out of it: the sighting is kept
    EXPECT_EQ(bursts(), 0);
    EXPECT_NEAR(gun()->canSeeTimer, 0.5f, 1e-4f);

    scene.place(kInLine);
    scene.h.step(17);
    EXPECT_EQ(bursts(), 0) << "0.28 s of the second crossing is not yet enough";
    EXPECT_EQ(bullets(), 0);
    scene.h.step();  // 0.3 s: 0.8 s in all
    EXPECT_EQ(bursts(), 1);
    EXPECT_EQ(bullets(), 1) << "the first shot leaves at once";
    EXPECT_EQ(gun()->canSeeTimer, 0.0f);

    // Three shots 0.15 s (9 frames) apart, the call after the last one ends the burst.
    scene.place(kBeside);
    scene.h.step(9);
    EXPECT_EQ(bullets(), 2);
    scene.h.step(9);
    EXPECT_EQ(bullets(), 3);
    scene.h.step(30);
    EXPECT_EQ(gun()->cnt, 3);
    EXPECT_FALSE(gun()->is_invoking("LaunchProjectile"));
}

TEST(GunRange, TheThiefMustBeWithinRangeOfTheGunItself) {
    struct Case {
        float distance;
        bool fired;
    };
    for (const Case c : {Case{5.1f, false}, Case{4.9f, true}}) {
        SCOPED_TRACE(c.distance);
        ThiefScene scene(place_all({{"machine_gun", {0, 0.5f, 0}, 0, "gun"}}));
        ASSERT_TRUE(scene.open());
        scene.place({0, 0.5f, c.distance});
        scene.h.run_seconds(3);
        EXPECT_EQ(scene.heard(clips::kGunFire) > 0, c.fired);
        EXPECT_EQ(GamePlayScript::isLevelOver, c.fired);
        GamePlayScript::isLevelOver = false;
    }
}

class TwoGuns : public GunTest {
  protected:
    // The second gun looks at the same spot from the side, and takes longer to make up its mind.
    TwoGuns()
        : GunTest(
              {{"machine_gun", {0, 0.5f, 0}, 0, "gun"}, {"machine_gun", {3.5f, 0.5f, 3}, 270, "slow_gun"}}) {}
};

TEST_F(TwoGuns, AfterTheFirstHitBulletsAreSpentAndNoGunStartsABurst) {
    gun("slow_gun")->canSeeTimeLimit = 1.5f;
    scene.place(kInLine);
    ASSERT_TRUE(scene.h.run_until([] { return GamePlayScript::isLevelOver; }, 120));
    EXPECT_TRUE(MachineGun::isHit);
    GamePlayScript::isLevelOver = false;  // as the level controller does when it takes the failure

    scene.h.run_seconds(3);
    EXPECT_FALSE(GamePlayScript::isLevelOver) << "the later bullets hit without effect";
    EXPECT_EQ(gun()->cnt, 3);
    EXPECT_EQ(bursts(), 1) << "neither gun fires again, though the thief stands in both lines";
    EXPECT_LT(gun("slow_gun")->canSeeTimer, 1.5f);
    EXPECT_EQ(gun("slow_gun")->cnt, 0);

    // A spent bullet is hidden at once and goes 3 s after its hit.
    scene.h.run_seconds(1);
    EXPECT_EQ(bullets(), 0);
}

TEST_F(GunTest, ABulletIsSpentByAWallAndFliesAtTheThiefsHeight) {
    ThiefScene::box(scene.world(), "wall", "wall", {0, 0.5f, 2}, {2, 1, 0.3f}, false);
    gun()->gunShootPoint->transform().set_local_position({0, 0.3f, 0.8f});  // a muzzle set high
    gun()->detectionRange = 5;
    scene.place(kInLine);  // hidden behind the wall: the gun has to be made to fire
    gun()->invoke_repeating("LaunchProjectile", 0, 0.15);
    scene.h.step(2);
    qv::GameObject* shot = scene.h.find("bullet");
    ASSERT_NE(shot, nullptr);
    EXPECT_FLOAT_EQ(shot->transform().position().y, 0.5f);
    scene.h.step(20);
    EXPECT_FALSE(GamePlayScript::isLevelOver);
    EXPECT_FALSE(shot->get_component<qv::BoxCollider>()->enabled()) << "spent on the wall";
    EXPECT_FALSE(shot->get_component<qv::Renderer>()->enabled());
}

TEST_F(GunTest, UnderFreezeAGunNeitherTurnsNorFiresButFlyingBulletsStillHit) {
    gun()->isRotate = true;
    GamePlayScript& state = scene.game_state();
    state.isAllFreezePowerValueStart = true;
    const qv::Quat facing = gun()->transform().rotation();
    scene.place(kInLine);
    scene.h.run_seconds(2);
    EXPECT_EQ(bursts(), 0);
    EXPECT_EQ(gun()->canSeeTimer, 0.0f);

    scene.place(kBeside);
    scene.h.run_seconds(1);
    EXPECT_EQ(gun()->transform().rotation(), facing) << "no turning under freeze";
    state.isAllFreezePowerValueStart = false;
    scene.h.run_seconds(1);
    const float yaw = gun()->transform().euler_angles().y;
    EXPECT_GT(yaw, 20.0f) << "swings towards the thief once freeze ends";
    EXPECT_LT(yaw, 90.0f);
    EXPECT_NEAR(gun()->transform().euler_angles().x, 0.0f, 1e-3f);

    // A burst under way goes on under freeze, and its bullets hit.
    ASSERT_TRUE(scene.h.run_until([&] { return bullets() > 0; }, 120));
    state.isAllFreezePowerValueStart = true;
    scene.h.run_seconds(1);
    EXPECT_EQ(gun()->cnt, 3);
    EXPECT_TRUE(GamePlayScript::isLevelOver);
}

TEST(GunSetUp, AGunWithoutItsBulletOrMuzzleIsRefusedByName) {
    ThiefScene scene;
    ASSERT_TRUE(scene.open());
    const auto root = quorvik::test::Harness::temp_dir("machine_gun_refused");
    std::filesystem::create_directories(root / "templates");
    std::ofstream(root / "templates" / "gun_no_bullet.json")
        << R"({"name": "gun", "components": [{"type": "MachineGun", "gunShootPoint": "."}]})";
    std::ofstream(root / "templates" / "gun_no_muzzle.json")
        << R"({"name": "gun", "components": [{"type": "MachineGun", "bullet": "bullet", "gunShootPoint": "muzzle"}]})";
    scene.world().templates().set_asset_root(root);
    EXPECT_EQ(scene.world().instantiate("gun_no_bullet"), nullptr);
    EXPECT_EQ(scene.h.log().count("MachineGun.bullet"), 1);
    EXPECT_EQ(scene.world().instantiate("gun_no_muzzle"), nullptr);
    EXPECT_EQ(scene.h.log().count("MachineGun.gunShootPoint"), 1);
}

}  // namespace
