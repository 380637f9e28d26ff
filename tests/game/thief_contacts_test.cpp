// What the thief's touches do, through the real physics: keys, captures and the powers that stop
// them, the exit with and without a key, terminals, tutorial triggers, and the capture-and-restart
// sequence with the fade plane.
#include <gtest/gtest.h>

#include "hazards/fade_plane.h"
#include "platform/store/prefs.h"
#include "state/prefs_codec.h"
#include "state/sound_clips.h"
#include "thief_scene.h"

namespace {

using thief_test::ThiefScene;
namespace clips = quorvik::clips;

// Lays tagged boxes and rings in the thief's way, runs physics frames and reads what each touch
// left in the static fields of GamePlayScript and PlayerManager, in the thief's own flags and in
// the sounds heard. The fixture opens a scene and runs one frame before each test; walk_to then
// steers by a held finger, while place moves the thief at once. Tests that need a new scene for
// each case build their own ThiefScene. The shared flags are static, so tests that raise one and
// go on clear it by hand.
class ThiefContacts : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a scene that
        // did not open.
        ASSERT_TRUE(scene.open());
        scene.h.step();  // the game state loads, the sound controller starts
    }
    qv::World& world() { return scene.world(); }
    // The pick-up sound is drawn at random from two clips, so only their sum is predictable.
    int pickups() { return scene.heard(clips::kKeyPickup1) + scene.heard(clips::kKeyPickup2); }
    /// Walks the thief towards (x, z) for `frames` frames, then lifts the finger.
    void walk_to(float x, float z, int frames) {
        scene.h.press(scene.screen_of(x, z));
        scene.h.step(frames);
        scene.h.release();
    }

    ThiefScene scene;
};

TEST_F(ThiefContacts, AKeyIsTakenWithABurstAndARandomPickUpSound) {
    ThiefScene::ring(world(), "key", "key", {0, 0.5f, 1.5f}, 0.3f);
    // Aims at z = 3, well past the key at 1.5, so the thief is still walking when it meets the
    // key.
    walk_to(0, 3, 40);
    scene.h.step();
    EXPECT_TRUE(GamePlayScript::iskeyFound);
    EXPECT_EQ(PlayerManager::totalKeyFound, 1);
    EXPECT_EQ(scene.h.find("key"), nullptr);
    qv::GameObject* burst = scene.h.find("key_particle");
    ASSERT_NE(burst, nullptr);
    // The burst belongs where the key was, not where the thief has got to.
    EXPECT_EQ(burst->transform().position(), qv::Vec3(0, 0.5f, 1.5f));
    EXPECT_EQ(pickups(), 1);

    // A second key, once the first sound has finished: two keys, two sounds.
    scene.h.step(30);
    // Cleared by hand so that the second key has to raise it again; totalKeyFound is left alone
    // and must go on to 2.
    GamePlayScript::iskeyFound = false;
    // The thief stops wherever the first walk ended, so the second key is placed relative to that
    // point.
    const qv::Vec3 p = scene.position();
    ThiefScene::ring(world(), "key", "key", p + qv::Vec3(1.5f, 0, 0), 0.3f);
    walk_to(p.x + 3, p.z, 40);
    scene.h.step();
    EXPECT_TRUE(GamePlayScript::iskeyFound);
    EXPECT_EQ(PlayerManager::totalKeyFound, 2);
    EXPECT_EQ(pickups(), 2);
    scene.h.step(60);
    EXPECT_EQ(scene.h.find("key_particle"), nullptr) << "each burst clears itself within a second";
}

TEST(ThiefKeys, PickUpSoundsAreDrawnFromBothClips) {
    int first = 0, second = 0;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        ThiefScene scene;
        // Seeded before the scene opens, which makes each of the twelve draws repeatable.
        scene.world().random().reseed(seed);
        ASSERT_TRUE(scene.open());
        scene.h.step();
        // The key lies on the thief's starting point, so it is taken without walking.
        ThiefScene::ring(scene.world(), "key", "key", {0, 0.5f, 0}, 0.3f);
        scene.h.step(2);
        // The counter is static, so finding 1 in every round also shows that a new scene starts it
        // from zero.
        ASSERT_EQ(PlayerManager::totalKeyFound, 1);
        first += scene.heard(clips::kKeyPickup1);
        second += scene.heard(clips::kKeyPickup2);
    }
    // One sound for each key, never both and never none; the two checks after it require each clip
    // at least once.
    EXPECT_EQ(first + second, 12);
    EXPECT_GT(first, 0);
    EXPECT_GT(second, 0);
}

// One hazard laid on the thief, and whether it must end the level.
struct CaptureCase {
    const char* name;
    const char* tag;
    std::function<void(ThiefScene&)> before;  // powers, settings, the thief's pace
    bool captured;
    const char* death_sound;  // heard once when captured, or null
};

// The finger is not lifted, so the thief is still moving when the hazard appears.
void walking(ThiefScene& s) {
    s.h.press(s.screen_of(0, 6));
    s.h.step(10);
}

TEST(ThiefCaptures, CapturesAndThePowersThatPreventThem) {
    // Hazards are paired with the power that stops them, and muted rows must still capture, only
    // without the sound. The ring is the one hazard here whose result depends on movement and on
    // the control scheme.
    const CaptureCase cases[] = {
        {"laser", "staticLaser", nullptr, true, clips::kDeathLaser},
        {"laser, shield running", "staticLaser",
         [](ThiefScene& s) { s.game_state().isShieldPowerValueStart = true; }, false, nullptr},
        {"laser, muted", "staticLaser", [](ThiefScene& s) { s.h.prefs().set_int("isMute", 1); }, true,
         nullptr},
        {"police", "police", nullptr, true, clips::kDeathPolice},
        {"police, glue running", "police", [](ThiefScene& s) { s.game_state().isGluePowerValueStart = true; },
         false, nullptr},
        {"police, muted", "police", [](ThiefScene& s) { s.h.prefs().set_int("isMute", 1); }, true, nullptr},
        {"press wing", "pressWing", nullptr, true, nullptr},
        {"ring, walking", "circleDetector", walking, true, nullptr},
        {"ring, standing under touch", "circleDetector", nullptr, false, nullptr},
        {"ring, standing under the joystick scheme", "circleDetector",
         [](ThiefScene& s) {
             // Held by a prompt, so the scheme is not yet handed back to touch.
             GamePlayScript::levelCompleted_stop_movement = true;
             PrefsCodec::StoreBool(s.h.prefs(), "isJoystick", true);
         },
         true, nullptr},
        {"ring, walking with noise running", "circleDetector",
         [](ThiefScene& s) {
             s.game_state().isNoisePowerValueStart = true;
             walking(s);
         },
         false, nullptr},
        {"some other trigger", "decoration", walking, false, nullptr},
    };
    for (const CaptureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each row, so that a power or a mute setting from one row does not reach
        // the next.
        ThiefScene fresh;
        ASSERT_TRUE(fresh.open());
        fresh.h.step();
        if (c.before) c.before(fresh);
        // The preparation must not have ended the level already, or the check after the hazard
        // would prove nothing.
        ASSERT_FALSE(GamePlayScript::isLevelOver);
        // Created around the thief's present position, so the contact begins in the next frame
        // whether it stands or walks.
        ThiefScene::ring(fresh.world(), "hazard", c.tag, fresh.position(), 1.0f);
        fresh.h.step();
        EXPECT_EQ(GamePlayScript::isLevelOver, c.captured);
        // Both clips are counted for each row, so a wrong death sound fails as well as a missing
        // one. The null test comes first because a std::string must not be built from a null
        // pointer.
        for (const char* sound : {clips::kDeathLaser, clips::kDeathPolice})
            EXPECT_EQ(fresh.heard(sound), c.death_sound && std::string(c.death_sound) == sound ? 1 : 0)
                << sound;
        // These flags are static and outlive the scene; left raised, they would spoil the next
        // row.
        GamePlayScript::isLevelOver = false;
        GamePlayScript::levelCompleted_stop_movement = false;
    }
}

TEST_F(ThiefContacts, OnlyTheStartOfARingContactIsJudged) {
    // The ring reaches 3 units from the thief, so the walk towards z = 2 never leaves it and no
    // second contact can begin.
    ThiefScene::ring(world(), "ring", "circleDetector", {0, 0.5f, 0}, 3.0f);
    scene.h.step();
    ASSERT_FALSE(GamePlayScript::isLevelOver) << "standing still under touch steering";
    walk_to(0, 2, 30);  // walking on inside the ring
    scene.h.step(5);
    EXPECT_FALSE(GamePlayScript::isLevelOver);
    EXPECT_LT(scene.position().z, 2.7f) << "still inside the ring";
}

TEST_F(ThiefContacts, TheExitIsAWallWithoutAKeyAndCompletesOnceWithOne) {
    // The last argument makes the box solid rather than a trigger. It is 0.4 deep around z = 2, so
    // its near face is at 1.8, the limit checked below.
    ThiefScene::box(world(), "exit", "exitdoor", {0, 0.5f, 2}, {2, 1, 0.4f}, false);
    walk_to(0, 4, 60);
    scene.h.step();
    EXPECT_FALSE(GamePlayScript::islevelCompleted);
    EXPECT_FALSE(scene.thief().halt);
    EXPECT_LT(scene.position().z, 1.8f) << "the door stopped the thief";

    // Back off, take a key, walk in again.
    scene.place({0, 0.5f, -1});
    // The key lies between the thief at z = -1 and the door, so a single walk takes it first and
    // then reaches the exit.
    ThiefScene::ring(world(), "key", "key", {0, 0.5f, 0}, 0.3f);
    walk_to(0, 4, 90);
    ASSERT_EQ(PlayerManager::totalKeyFound, 1);
    EXPECT_TRUE(GamePlayScript::islevelCompleted);
    EXPECT_TRUE(scene.thief().halt);
    EXPECT_TRUE(scene.thief().levelIsFinished);
    EXPECT_EQ(scene.position().y, -1.0f) << "sunk through the floor 0.2 s after taking the exit";

    // The controller consumes the signal; touching the door again changes nothing.
    GamePlayScript::islevelCompleted = false;
    // Moved clear of the door for a frame first, so that the next placement starts a new contact.
    // This also lifts the thief back from y = -1.
    scene.place({0, 0.5f, -1});
    scene.h.step();
    scene.place({0, 0.5f, 1.6f});
    scene.h.step(3);
    EXPECT_FALSE(GamePlayScript::islevelCompleted);
}

TEST_F(ThiefContacts, SinksExactlyAFifthOfASecondAfterTakingTheExit) {
    // Sets the count directly, so the door opens for the thief without a key in the scene.
    PlayerManager::totalKeyFound = 1;
    ThiefScene::box(world(), "exit", "exitdoor", {0, 0.5f, 0.4f}, {2, 1, 0.4f}, false);  // touching
    scene.h.step();
    ASSERT_TRUE(GamePlayScript::islevelCompleted);
    // Eleven frames are 0.183 s, still at walking height; the twelfth completes 0.2 s and drops
    // the thief.
    scene.h.step(11);
    EXPECT_NEAR(scene.position().y, 0.5f, 1e-4f);
    scene.h.step();
    EXPECT_EQ(scene.position().y, -1.0f);
}

TEST_F(ThiefContacts, AnExitTriggerLeadsStraightOnWithoutAKey) {
    ThiefScene::ring(world(), "exit", "exitdoor", {0, 0.5f, 0}, 0.8f);
    scene.h.step();
    EXPECT_TRUE(scene.thief().levelIsFinished);
    // As a trigger, the exit finishes the thief's level without a key but does not raise the
    // completion signal that the solid door gives.
    EXPECT_FALSE(GamePlayScript::islevelCompleted);
    EXPECT_EQ(scene.h.log().count("\"Menu\""), 1) << "the scene it asks for is reported, once";
    // A second exit laid on the same spot must not ask for the scene again.
    ThiefScene::ring(world(), "exit2", "exitdoor", scene.position(), 0.8f);
    scene.h.step();
    EXPECT_EQ(scene.h.log().count("\"Menu\""), 1);
}

TEST_F(ThiefContacts, EachTerminalPaysOneHackKey) {
    // Two solid terminals, the first inside the trigger volume that bounds its hack.
    ThiefScene::box(world(), "terminal", "ComputerHack", {0, 0.5f, 2}, {1, 1, 0.6f}, false);
    // Covers x from -1.5 to 1.5 and z from 0.5 to 3.5, so it holds the first terminal but not the
    // second one at x = 5.
    qv::GameObject& area =
        ThiefScene::box(world(), "terminal_area", "ComputerHackStop", {0, 0.5f, 2}, {3, 1, 3}, true);
    ThiefScene::box(world(), "terminal_b", "ComputerHack", {5, 0.5f, 2}, {1, 1, 0.6f}, false);
    GamePlayScript& gps = scene.game_state();

    scene.h.press(scene.screen_of(0, 4));
    ASSERT_TRUE(scene.h.run_until([&] { return gps.isComputerHackPowerValueStart; }, 60));
    scene.h.step(5);  // leaning on it
    // Touching starts the hack, but the key is paid only when the bar is full.
    EXPECT_EQ(PlayerManager::keyFoundForLaser, 0);
    // Setting the bar just short of full lets the next frame fill it, without waiting out the
    // whole hack.
    gps.isComputerHackPowerAmount = 0.99f;  // the bar nearly full while still touching
    scene.h.step();
    EXPECT_EQ(gps.isComputerHackPowerAmount, 0.0f);
    EXPECT_EQ(PlayerManager::keyFoundForLaser, 1);
    EXPECT_EQ(pickups(), 1);
    EXPECT_EQ(scene.h.find("terminal")->tag(), "ComputerHackStop") << "a hacked terminal cannot be hacked again";
    // Leaning on longer with the bar full, then stepping away with it full, counts nothing more.
    gps.isComputerHackPowerAmount = 1.0f;
    // The terminal's tag has already changed, so neither the lasting touch nor its end may pay a
    // second key.
    scene.h.step(3);
    scene.h.release();
    scene.h.step(20);
    EXPECT_EQ(PlayerManager::keyFoundForLaser, 1);
    EXPECT_EQ(pickups(), 1);

    // Leaving the area empties the bar and flips its tag; leaving again flips it back.
    for (const char* expected : {"ComputerHackPause", "ComputerHackStop"}) {
        // Set by hand as if a hack were running, since the first terminal can no longer start one.
        gps.isComputerHackPowerValueStart = true;
        gps.isComputerHackPowerAmount = 0.4f;
        scene.place({0, 0.5f, -3});
        scene.h.step();
        EXPECT_EQ(area.tag(), expected);
        EXPECT_FALSE(gps.isComputerHackPowerValueStart);
        EXPECT_EQ(gps.isComputerHackPowerAmount, 0.0f);
        // Back inside the area, so that the second round can leave it again.
        scene.place({0, 0.5f, 0.9f});
        scene.h.step();
    }

    // The second terminal: stepping away with a bar part full changes nothing ...
    scene.place({5, 0.5f, 1.42f});
    // This frame starts the contact: the near face is at z = 1.7, within reach from 1.42 but not
    // from 0.9. The bar is set only afterwards, so the next move tests the end of the contact.
    scene.h.step();
    gps.isComputerHackPowerAmount = 0.5f;
    scene.place({5, 0.5f, 0.9f});
    scene.h.step();
    EXPECT_EQ(scene.h.find("terminal_b")->tag(), "ComputerHack");
    EXPECT_EQ(PlayerManager::keyFoundForLaser, 1);
    // The second terminal stands outside the area, so nothing empties the bar here.
    EXPECT_EQ(gps.isComputerHackPowerAmount, 0.5f);
    // ... and stepping away with it exactly full counts it: two terminals, two hack keys.
    scene.place({5, 0.5f, 1.42f});
    scene.h.step();
    gps.isComputerHackPowerAmount = 1.0f;
    scene.place({5, 0.5f, 0.9f});
    // No frame runs between filling the bar and moving away, so the key has to be paid as the
    // contact ends.
    scene.h.step();
    EXPECT_EQ(scene.h.find("terminal_b")->tag(), "ComputerHackStop");
    EXPECT_EQ(PlayerManager::keyFoundForLaser, 2);
    EXPECT_EQ(gps.isComputerHackPowerAmount, 0.0f);
}

struct TutorialCase {
    const char* name;
    const char* tag;
    bool* flag;
};

// The lessons' triggers are volumes the thief walks through (a wall would stop it on the spot).
TEST_F(ThiefContacts, TutorialTriggersRaiseTheirFlagAndHide) {
    // The last two carry no tag of their own, so only their object names can identify them.
    const TutorialCase cases[] = {
        {"tut_collider", "tut_collider", &GamePlayScript::isTutCollide},
        {"collider_tut_money", "Untagged", &GamePlayScript::isTutMoneyCollider},
        {"collider_tut_computer", "Untagged", &GamePlayScript::isComputerTutorial},
    };
    float x = -4;
    for (const TutorialCase& c : cases) {
        SCOPED_TRACE(c.name);
        scene.place({x, 0.5f, 0});
        scene.h.step();
        qv::GameObject& go = ThiefScene::box(world(), c.name, c.tag, {x, 0.5f, 1.2f}, {1, 1, 0.4f}, true);
        walk_to(x, 3, 60);
        EXPECT_TRUE(*c.flag);
        EXPECT_FALSE(go.active_self());
        EXPECT_GT(scene.position().z, 2.0f) << "walked on through it";
        *c.flag = false;
        // The cases stand at x = -4, 0 and 4, far enough apart for volumes one unit wide not to
        // meet.
        x += 4;
    }
}

TEST(ThiefReload, TurnsTheFadePlaneRedAndReplaysTheSceneHalfASecondLater) {
    // The callback adds the fade plane to the scene, which the reload needs to find by its tag.
    ThiefScene scene([](qv::World& w) { w.instantiate("fadePlane"); });
    ASSERT_TRUE(scene.open());
    scene.h.step(70);  // the opening fade is over
    qv::GameObject* plane = scene.world().find_with_tag("fadePlane");
    ASSERT_NE(plane, nullptr);
    auto* collider = plane->get_component<qv::MeshCollider>();
    ASSERT_FALSE(collider->enabled());
    // Once the opening fade is over, the plane rests below the floor with its collider off; the
    // reload must undo both.
    ASSERT_EQ(plane->transform().position().y, -3.0f);

    scene.thief().reload(1);
    EXPECT_TRUE(scene.thief().halt);
    EXPECT_TRUE(scene.thief().isReloading);
    EXPECT_TRUE(collider->enabled());
    EXPECT_EQ(plane->transform().position().y, 3.0f);
    EXPECT_EQ(plane->get_component<qv::MeshRenderer>()->material().color, (qv::Color{0.6f, 0, 0, 1}));
    EXPECT_EQ(scene.heard(clips::kSiren), 1);
    scene.thief().reload(2);  // already reloading
    // State 2 would play the hit sound, so silence shows that the second call was ignored.
    EXPECT_EQ(scene.heard(clips::kHit), 0);

    // Twenty-nine frames are 0.483 s, so the scene has been built only once; the thirtieth reaches
    // half a second and builds it again.
    scene.h.step(29);
    EXPECT_EQ(scene.builds, 1);
    EXPECT_EQ(plane->get_component<qv::MeshRenderer>()->material().color.a, 1.0f);
    scene.h.step();
    EXPECT_EQ(scene.builds, 2);
    EXPECT_FALSE(scene.thief().halt) << "a fresh thief in the replayed scene";
}

TEST(ThiefReload, EachStateHasItsSoundAndACaptureDuringTheFadeStaysRed) {
    const struct {
        int state;
        const char* clip;
    } cases[] = {{0, clips::kAlert}, {1, clips::kSiren}, {2, clips::kHit}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        ThiefScene scene([](qv::World& w) { w.instantiate("fadePlane"); });
        ASSERT_TRUE(scene.open());
        scene.h.step(10);  // still fading in
        scene.thief().reload(c.state);
        // Twenty frames stay short of the thirty after which the scene is replayed, so the plane
        // is still the one the reload turned red. The opening fade, left to run on, would have
        // changed its colour by now.
        scene.h.step(20);
        EXPECT_EQ(scene.heard(c.clip), 1);
        qv::GameObject* plane = scene.world().find_with_tag("fadePlane");
        EXPECT_EQ(plane->get_component<qv::MeshRenderer>()->material().color, (qv::Color{0.6f, 0, 0, 1}));
        EXPECT_EQ(plane->transform().position().y, 3.0f);
    }
}

}  // namespace
