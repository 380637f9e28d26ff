// The sliding laser through the real physics: its slide between the markers, its ray beam stopped
// by walls, and shield, freeze and the movement hold.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "hazards/moving_laser.h"
#include "state/sound_clips.h"
#include "thief_scene.h"

namespace {

using thief_test::ThiefScene;
namespace clips = quorvik::clips;

// The thief stands at the origin. The laser is placed at `at`; with the template's markers it
// slides from 2 units left of there to 2 units right, its beam pointing down the screen (−z).
class MovingLaserScene {
  public:
    explicit MovingLaserScene(qv::Vec3 at, ThiefScene::Extras more = {})
        : scene([at, more](qv::World& w) {
              w.instantiate("moving_laser", at, qv::Quat(1, 0, 0, 0));
              if (more) more(w);
          }) {}

    bool open() { return scene.open() && scene.h.find("moving_laser"); }
    MovingLaser& laser() { return *scene.h.find("moving_laser")->get_component<MovingLaser>(); }
    qv::Vec3 where() { return laser().transform().position(); }
    qv::LineRenderer& line() { return *laser().game_object().get_component<qv::LineRenderer>(); }
    bool caught() const { return GamePlayScript::isLevelOver; }

    ThiefScene scene;
};

class MovingLaserSlide : public ::testing::TestWithParam<float> {};

// Placed anywhere, it first jumps to its start marker, then slides to the end marker and back,
// turning within 0.2 units of each.
TEST_P(MovingLaserSlide, JumpsToTheStartMarkerAndTurnsWithinAFifthOfAUnitOfEachMarker) {
    const float speed = GetParam();
    MovingLaserScene s({8, 0.5f, 5}, [](qv::World& w) {
        w.create("mark_a").transform().set_position({-3, 0.5f, -4});
        w.create("mark_b").transform().set_position({3, 0.5f, -4});
    });
    ASSERT_TRUE(s.open());
    s.laser().dummyStartPos = s.scene.h.find("mark_a");
    s.laser().dummyEndPos = s.scene.h.find("mark_b");
    s.laser().speed = speed;
    s.scene.h.step();
    const float step = speed / 60.0f;
    EXPECT_NEAR(s.where().x, -3 + step, 1e-4f) << "from the start marker, one frame's slide";
    EXPECT_FLOAT_EQ(s.where().z, -4);

    std::vector<float> turns;  // x where the slide turned back
    float last = s.where().x, heading = 1;
    for (int i = 0; i < static_cast<int>(60 * 20 / speed); ++i) {
        s.scene.h.step();
        const float x = s.where().x;
        const float now = x > last ? 1.0f : -1.0f;
        if (now != heading) turns.push_back(last);
        heading = now, last = x;
        EXPECT_FLOAT_EQ(s.where().z, -4) << "along the line between the markers";
    }
    ASSERT_GE(turns.size(), 3u);
    for (size_t i = 0; i < turns.size(); ++i) {
        const float marker = i % 2 == 0 ? 3.0f : -3.0f;
        EXPECT_LT(std::abs(turns[i] - marker), 0.2f) << "turn " << i;
        EXPECT_GT(std::abs(turns[i] - marker), 0.2f - step - 1e-4f) << "turn " << i << " came early";
    }
    EXPECT_FALSE(s.caught());
}

INSTANTIATE_TEST_SUITE_P(Speeds, MovingLaserSlide, ::testing::Values(1.0f, 2.5f));

TEST(MovingLaserTemplate, ItsOwnMarkersStayPutWhileItSlides) {
    MovingLaserScene s({5, 0.5f, -3});
    ASSERT_TRUE(s.open());
    qv::GameObject* start = s.laser().dummyStartPos.get();
    qv::GameObject* end = s.laser().dummyEndPos.get();
    ASSERT_TRUE(start && end);
    s.scene.h.step(60 * 3);
    EXPECT_LT(glm::distance(start->transform().position(), qv::Vec3(3, 0.5f, -3)), 1e-5f);
    EXPECT_LT(glm::distance(end->transform().position(), qv::Vec3(7, 0.5f, -3)), 1e-5f);
    EXPECT_NEAR(s.where().x, 6, 1e-3f) << "three seconds at one unit a second from the start marker";
}

// The laser stands still (speed 0) at x = 0 with its beam down the screen onto the thief.
MovingLaserScene aimed_at_thief(ThiefScene::Extras more = {}) {
    return MovingLaserScene({2, 0.5f, 4}, std::move(more));
}

TEST(MovingLaserBeam, AWallFirstShieldsTheThiefUntilItIsGone) {
    MovingLaserScene s({2, 0.5f, 4}, [](qv::World& w) {
        ThiefScene::box(w, "wall", "wall", {0, 0.5f, 2}, {10, 1, 0.5f}, false);
    });
    ASSERT_TRUE(s.open());
    s.laser().speed = 0;
    s.scene.h.step(60);
    EXPECT_FALSE(s.caught());
    ASSERT_NE(s.laser().objectHit.get(), nullptr);
    EXPECT_EQ(s.laser().objectHit->name(), "wall");
    ASSERT_EQ(s.line().positions().size(), 2u);
    EXPECT_NEAR(s.line().positions()[0].z, 3.75f, 1e-4f) << "from the shoot point";
    EXPECT_NEAR(s.line().positions()[1].z, 2.25f, 1e-3f) << "to the wall's face";

    s.scene.world().destroy(*s.scene.h.find("wall"));
    s.scene.h.step(2);
    EXPECT_TRUE(s.caught());
    EXPECT_TRUE(s.laser().playerCaught);
    EXPECT_EQ(s.scene.heard(clips::kDeathLaser), 1);
    EXPECT_NEAR(s.line().positions()[1].z, 0.3f, 1e-3f) << "to the thief";

    // Stopped for good: it neither slides nor catches again.
    s.laser().speed = 1;
    GamePlayScript::isLevelOver = false;
    const qv::Vec3 at = s.where();
    s.scene.h.step(60);
    EXPECT_EQ(s.where(), at);
    EXPECT_FALSE(s.caught());
    EXPECT_EQ(s.scene.heard(clips::kDeathLaser), 1);
}

TEST(MovingLaserBeam, UnderShieldItPassesOverTheThiefAndCatchesTheFrameAfterTheShieldEnds) {
    MovingLaserScene s = aimed_at_thief();
    ASSERT_TRUE(s.open());
    s.laser().speed = 0;
    s.scene.game_state().isShieldPowerValueStart = true;
    s.scene.h.step(120);
    EXPECT_FALSE(s.caught());
    ASSERT_NE(s.laser().objectHit.get(), nullptr);
    EXPECT_TRUE(s.laser().objectHit->compare_tag("Player"));
    EXPECT_NEAR(s.line().positions()[1].z, 0.3f, 1e-3f) << "drawn as ending at the thief";
    EXPECT_EQ(s.scene.heard(clips::kDeathLaser), 0);
    s.scene.game_state().isShieldPowerValueStart = false;
    s.scene.h.step();
    EXPECT_TRUE(s.caught());
}

TEST(MovingLaserBeam, MutedACatchIsSilentButStillACatch) {
    MovingLaserScene s = aimed_at_thief();
    ASSERT_TRUE(s.open());
    s.scene.h.prefs().set_int("isMute", 1);
    s.scene.h.step(2);
    EXPECT_TRUE(s.caught());
    EXPECT_EQ(s.scene.heard(clips::kDeathLaser), 0);
}

// Under freeze it stops where it is; walking into its beam still ends the attempt.
TEST(MovingLaserPowers, FrozenItStopsButItsBeamStillCatches) {
    MovingLaserScene s = aimed_at_thief();
    ASSERT_TRUE(s.open());
    s.scene.place({-1.5f, 0.5f, 0});
    s.scene.h.step(20);
    ASSERT_FALSE(s.caught());
    s.scene.game_state().isAllFreezePowerValueStart = true;
    s.scene.h.step();
    const qv::Vec3 at = s.where();
    s.scene.h.press(s.scene.screen_of(2, 0));
    EXPECT_TRUE(s.scene.h.run_until([&] { return s.caught(); }, 120));
    EXPECT_EQ(s.where(), at);
}

// The movement hold suspends it whole: no slide, no beam, no catch.
TEST(MovingLaserPowers, TheMovementHoldSuspendsSlideAndBeam) {
    MovingLaserScene s = aimed_at_thief();
    ASSERT_TRUE(s.open());
    GamePlayScript::levelCompleted_stop_movement = true;
    s.scene.h.step(60);
    EXPECT_FALSE(s.caught());
    EXPECT_TRUE(s.line().positions().empty()) << "nothing drawn yet";
    EXPECT_FLOAT_EQ(s.where().x, 0);
    GamePlayScript::levelCompleted_stop_movement = false;
    s.scene.h.step();
    EXPECT_TRUE(s.caught());
}

}  // namespace
