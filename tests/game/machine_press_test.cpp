// Press machines through the real physics: the shut shape, the cycle frame by frame, the crush of a
// thief between the wings and the escape of one who left, freeze, and a press that is not automatic.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "hazards/press_machine.h"
#include "machine_scene.h"

namespace {

using machine_test::place_all;
using thief_test::ThiefScene;

// Far from the press, out of every detector.
const qv::Vec3 kAway{6, 0.5f, 0};
// Between the wings.
const qv::Vec3 kBetween{0, 0.5f, 0};

class PressTest : public ::testing::Test {
  protected:
    void open(float start_delay = 0.0f, bool automatic = true) {
        ASSERT_TRUE(scene.open());
        scene.place(kAway);
        press().startDelay = start_delay;
        press().isAutomatic = automatic;
    }
    PressMachine& press() { return *scene.h.component<PressMachine>("press"); }
    float z(const char* wing) {
        return scene.h.find_any(std::string("press/") + wing)->transform().local_position().z;
    }
    float gap() { return z("leftWing") - z("rightWing"); }
    bool shut() { return gap() < 1.0f; }
    bool inner_live() { return scene.h.find_any("press/innerDetector")->active_self(); }
    bool outer_live() { return scene.h.find_any("press/outerDetector_east")->active_self(); }

    ThiefScene scene{place_all({{"press", {0, 0, 0}, 0, "press"}})};
};

TEST_F(PressTest, WingsThreeApartShutToHalfAUnitAndCycle) {
    open();
    EXPECT_FLOAT_EQ(gap(), 3.0f);
    scene.h.step();  // the first press comes in the first frame of a press placed before it
    EXPECT_FLOAT_EQ(z("leftWing"), 0.25f);
    EXPECT_FLOAT_EQ(z("rightWing"), -0.25f);
    EXPECT_FLOAT_EQ(press().distanceOfWings, 0.5f);
    EXPECT_TRUE(press().isClosing);
    EXPECT_TRUE(inner_live());
    EXPECT_FALSE(outer_live());
    EXPECT_FLOAT_EQ(scene.h.find_any("press/leftWing")->transform().local_position().x, 0.0f);

    scene.h.step(44);  // 0.75 s shut
    EXPECT_TRUE(shut());
    scene.h.step();
    EXPECT_FLOAT_EQ(gap(), 3.0f);
    EXPECT_FALSE(press().isClosing);
    scene.h.step();  // the detectors follow in the next per-frame step
    EXPECT_FALSE(inner_live());
    EXPECT_TRUE(outer_live());

    scene.h.step(119);  // 2 s open, then the next press
    EXPECT_FALSE(shut());
    scene.h.step();
    EXPECT_TRUE(shut());
    EXPECT_FALSE(GamePlayScript::isLevelOver);
}

TEST_F(PressTest, AThiefBetweenTheOpenWingsIsCrushedAtTheNextShutting) {
    open();
    scene.h.step(47);  // open
    ASSERT_FALSE(shut());
    scene.place(kBetween);
    scene.h.step(60);
    EXPECT_FALSE(GamePlayScript::isLevelOver) << "standing between open wings is safe for now";
    EXPECT_FALSE(press().isPlayerBetweenMyWings) << "the inner detector is off while open";

    ASSERT_TRUE(scene.h.run_until([&] { return shut(); }, 120));
    scene.h.step(2);  // the detector comes on around the thief, the crush test sees it
    EXPECT_TRUE(press().isPlayerBetweenMyWings);
    EXPECT_TRUE(press().playerCaught);
    EXPECT_TRUE(press().halt);
    EXPECT_TRUE(GamePlayScript::isLevelOver);

    // Stopped for good in the shape it had.
    scene.h.run_seconds(4);
    EXPECT_TRUE(shut());
}

TEST_F(PressTest, AThiefWhoLeftTheInnerDetectorBeforeTheShuttingIsSpared) {
    open(1.0f);
    scene.place(kBetween);  // in the inner detector during the start delay
    scene.h.step(10);
    ASSERT_FALSE(shut());
    EXPECT_TRUE(press().isPlayerBetweenMyWings);
    EXPECT_FALSE(press().isPlayerOutsideMyWings);

    scene.place({0, 0.5f, 3});  // out past the left wing, touching nothing
    scene.h.step();
    EXPECT_FALSE(press().isPlayerBetweenMyWings);

    ASSERT_TRUE(scene.h.run_until([&] { return shut(); }, 120));
    scene.h.run_seconds(3);  // the shutting and a whole cycle after it
    EXPECT_FALSE(press().playerCaught);
    EXPECT_FALSE(GamePlayScript::isLevelOver);

    // While open the outer detectors report the thief beside the press.
    ASSERT_TRUE(scene.h.run_until([&] { return outer_live(); }, 200));
    scene.place({1.75f, 0.5f, 0});
    scene.h.step();
    EXPECT_TRUE(press().isPlayerOutsideMyWings);
    scene.place(kAway);
    scene.h.step();
    EXPECT_FALSE(press().isPlayerOutsideMyWings);
}

TEST_F(PressTest, FreezeHoldsThePressShutOrOpenUntilItEnds) {
    open();
    GamePlayScript& state = scene.game_state();
    scene.h.step(10);
    ASSERT_TRUE(shut());
    state.isAllFreezePowerValueStart = true;
    scene.h.run_seconds(3);
    EXPECT_TRUE(shut()) << "the opening that fell due waits for the end of freeze";
    state.isAllFreezePowerValueStart = false;
    scene.h.step();
    EXPECT_FALSE(shut()) << "and comes on the first frame after it";

    // Freeze while open: the next press waits too, then the pause of 2 s runs from the opening.
    state.isAllFreezePowerValueStart = true;
    scene.h.run_seconds(4);
    EXPECT_FALSE(shut());
    state.isAllFreezePowerValueStart = false;
    scene.h.step();
    EXPECT_TRUE(shut());
    scene.h.step(44);
    EXPECT_TRUE(shut());
    scene.h.step();
    EXPECT_FALSE(shut());
}

TEST_F(PressTest, APressThatIsNotAutomaticNeverMoves) {
    open(0.0f, false);
    scene.h.run_seconds(6);
    EXPECT_FLOAT_EQ(gap(), 3.0f);
    EXPECT_TRUE(press().startFlag);
    EXPECT_FALSE(press().isPressingFlag);
}

TEST_F(PressTest, TheMovementHoldStopsNewPressesButNotAPendingOpening) {
    open();
    scene.h.step(5);
    ASSERT_TRUE(shut());
    GamePlayScript::levelCompleted_stop_movement = true;
    scene.h.run_seconds(1);
    EXPECT_FALSE(shut()) << "the opening that was already scheduled still comes";
    scene.h.run_seconds(4);
    EXPECT_FALSE(shut()) << "no new press while the hold lasts";
    GamePlayScript::levelCompleted_stop_movement = false;
    scene.h.step();
    EXPECT_TRUE(shut());
}

TEST(PressSetUp, APressWithoutItsWingsOrInnerDetectorIsRefusedByName) {
    ThiefScene scene;
    ASSERT_TRUE(scene.open());
    const auto root = quorvik::test::Harness::temp_dir("machine_press_refused");
    std::filesystem::create_directories(root / "templates");
    std::ofstream(root / "templates" / "press_no_inner.json")
        << R"({"name": "press", "components": [{"type": "PressMachine", "leftWing": "l", "rightWing": "r"}],
              "children": [{"name": "l"}, {"name": "r"}]})";
    scene.world().templates().set_asset_root(root);
    EXPECT_EQ(scene.world().instantiate("press_no_inner"), nullptr);
    EXPECT_EQ(scene.h.log().count("PressMachine.innerPressDetector"), 1);
}

}  // namespace
