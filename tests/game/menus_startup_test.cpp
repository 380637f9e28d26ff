// The start-up object: privacy on the first run only, the splash hand-over, the music rule across
// the scenes, the screen kept landscape, the phone layer's messages and the cross-promotion screen.
#include <gtest/gtest.h>

#include <string>

#include "menu_fixture.h"
#include "menus/velmora_engine.h"
#include "platform/audio/audio_source.h"
#include "platform/core/settings.h"
#include "platform/device/screen_orientation.h"
#include "platform/services/phone_bridge.h"
#include "platform/services/system_services.h"
#include "platform/ui/immediate_gui.h"
#include "platform/ui/slider.h"

namespace {

using menu_test::boot;
using menu_test::boot_home;
using menu_test::Harness;
using menu_test::showing;

// The source sits under the start-up object, which outlives scene loads, so a test may keep this
// pointer while it moves from scene to scene.
qv::AudioSource* menu_music(Harness& h) {
    return h.component<qv::AudioSource>("velmora_engine/SoundController/BG");
}

velmora_engine* engine(Harness& h) {
    return h.component<velmora_engine>("velmora_engine");
}

// Two runs share one save file. The first finds no stored answer, writes 1 for pending and stays
// in the engine scene until the button stores 0. The second reads that 0 and reaches home after a
// single step.
TEST(StartUp, FirstRunAsksForPrivacyThenEveryRunGoesStraightHome) {
    const auto save = Harness::temp_dir("startup") / "prefs.sqlite3";
    {
        // The inner block ends the first run and destroys its harness before the second opens the
        // same file, so the second run can only know what was saved.
        Harness::Options options;
        options.save = save;
        Harness h(std::move(options));
        ASSERT_TRUE(h.open("engine"));
        h.step();
        // The fallback of -1 tells a missing key from a stored one, which a fallback of 0 or 1
        // would hide.
        EXPECT_EQ(h.prefs().get_int("isPrivacyPolicy", -1), 1) << "pending, written when missing";
        EXPECT_TRUE(showing(h, "velmora_engine/Panel_privacyPolicy"));
        auto& bridge = qv::phone_bridge(h.world());
        // The two waits bracket the 1.5 s mark: one step and 1.45 s stay just short of it, and a
        // further 0.1 s passes it.
        h.run_seconds(1.45);
        EXPECT_EQ(bridge.calls_of("hideSplashView"), 0);
        h.run_seconds(0.1);
        EXPECT_EQ(bridge.calls_of("hideSplashView"), 1) << "1.5 s after the start";
        h.run_seconds(5);
        EXPECT_EQ(h.world().scenes().current(), "engine") << "home waits for the answer";

        menu_test::tap(h, "velmora_engine/Panel_privacyPolicy/frame/accept_btn");
        EXPECT_EQ(h.prefs().get_int("isPrivacyPolicy", -1), 0);
        EXPECT_FALSE(showing(h, "velmora_engine/Panel_privacyPolicy"));
        EXPECT_EQ(h.world().scenes().current(), "home");
        // The bridge keeps counting across scenes, so 2 here means one call from the start-up
        // object and one more after home opened.
        h.run_seconds(1.6);
        EXPECT_EQ(bridge.calls_of("hideSplashView"), 2) << "the home screen asks too";
    }
    Harness::Options options;
    options.save = save;
    Harness h(std::move(options));
    ASSERT_TRUE(h.open("engine"));
    h.step();
    EXPECT_FALSE(showing(h, "velmora_engine/Panel_privacyPolicy"));
    EXPECT_EQ(h.world().scenes().current(), "home");
}

// Opening the engine scene again is the case that could leave a second start-up object behind.
// Both the number of components and the identity of the object are checked, because a replacement
// would also give a count of one.
TEST(StartUp, SurvivesEveryLoadAndIsMadeOnce) {
    auto h = boot_home();
    const qv::Ref<qv::GameObject> first = h->find("velmora_engine");
    ASSERT_TRUE(first.get());
    ASSERT_TRUE(h->open("engine"));
    h->step(2);
    int engines = 0;
    // All objects are walked because a lookup by name returns a single object and would not reveal
    // a duplicate.
    for (const auto& go : h->world().objects()) engines += go->get_component<velmora_engine>() ? 1 : 0;
    EXPECT_EQ(engines, 1);
    EXPECT_EQ(h->find("velmora_engine"), first.get());
}

// One stored volume drives two sources. The menu source is muted during a level and unmuted on the
// way back, and whichever source is heard follows the preference by the next step.
TEST(StartUp, MenuMusicPlaysInTheMenusAndTheLevelMusicTakesOverInALevel) {
    auto h = menu_test::boot([](qv::Prefs& p) {
        // A pending answer holds the game in the engine scene, so the music can be checked there
        // before home opens.
        PrefsCodec::StoreBool(p, "isPrivacyPolicy", true);
        p.set_float("musicVolume", 0.4f);
    });
    ASSERT_TRUE(h->open("engine"));
    h->step();
    qv::AudioSource* music = menu_music(*h);
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->is_playing());
    EXPECT_FALSE(music->mute);
    EXPECT_FLOAT_EQ(music->volume, 0.4f);

    ASSERT_TRUE(h->click("velmora_engine/Panel_privacyPolicy/frame/accept_btn"));
    h->step(2);
    ASSERT_EQ(h->world().scenes().current(), "home");
    // The slider's 0.25 must reach the menu source now and the level's own source later, which
    // shows that the value is stored and not just applied to one source.
    h->component<qv::Slider>("UI Root/settingPrompt/frame/music_slider")->set_value(0.25f);
    h->step();
    EXPECT_FALSE(music->mute);
    EXPECT_FLOAT_EQ(music->volume, 0.25f);

    ASSERT_TRUE(h->game().start_level(1, 4));
    h->step();
    auto* level_music = h->component<qv::AudioSource>("Camera1");
    ASSERT_NE(level_music, nullptr);
    EXPECT_TRUE(music->mute);
    EXPECT_FLOAT_EQ(level_music->volume, 0.25f);
    // Written straight to the preferences, with no slider involved: the level source has to pick
    // it up within a step, and the menu source has to show the same 0.7 after the return home.
    h->prefs().set_float("musicVolume", 0.7f);  // the in-level slider
    h->step();
    EXPECT_FLOAT_EQ(level_music->volume, 0.7f);

    ASSERT_TRUE(h->open("home"));
    h->step();
    EXPECT_FALSE(music->mute);
    EXPECT_FLOAT_EQ(music->volume, 0.7f);
}

// Only the two landscape readings are followed. Portrait leaves the screen at LandscapeLeft, and
// Unknown keeps the last landscape in use, here LandscapeRight.
TEST(StartUp, KeepsTheScreenInLandscapeWhateverTheDeviceSays) {
    auto h = boot_home();
    auto& screen = qv::screen_orientation(h->world());
    h->input().set_orientation(qv::Orientation::Portrait);
    h->step();
    EXPECT_EQ(screen.current(), qv::Orientation::LandscapeLeft);
    h->input().set_orientation(qv::Orientation::LandscapeRight);
    h->step();
    EXPECT_EQ(screen.current(), qv::Orientation::LandscapeRight);
    h->input().set_orientation(qv::Orientation::Unknown);
    h->step();
    EXPECT_EQ(screen.current(), qv::Orientation::LandscapeRight);
    // Three readings were fed in, but only the turn from left to right counts as a change; the
    // ignored ones must not add to it.
    EXPECT_EQ(screen.changes(), 1);
}

struct FriendsCase {
    const char* text;
    int32_t expected;  // invited friends afterwards, from 3
};

class StartUpGameRequest : public ::testing::TestWithParam<FriendsCase> {};

// Starting from 3 separates the outcomes: a refused text leaves 3, while an empty one sets 0.
TEST_P(StartUpGameRequest, CountsTheInvitedFriends) {
    auto h = boot_home();
    // The counter is static and outlives a harness, so each case sets its own starting value.
    velmora_engine::invited_friends = 3;
    auto& bridge = qv::phone_bridge(h->world());
    // Delivery succeeds even for texts such as "x": the result says that the message found its
    // receiver, not that the number was accepted.
    EXPECT_TRUE(bridge.deliver(h->world(), "velmora_engine", "gameRequest", GetParam().text));
    EXPECT_EQ(velmora_engine::invited_friends, GetParam().expected);
}

// A text is accepted only as a whole: trailing words, a minus sign or a value beyond the 32-bit
// maximum of 2147483647 leave the count alone.
INSTANTIATE_TEST_SUITE_P(StartUp, StartUpGameRequest,
                         ::testing::Values(FriendsCase{"5", 5}, FriendsCase{"", 0}, FriendsCase{"x", 3},
                                           FriendsCase{"-2", 3}, FriendsCase{"12 friends", 3},
                                           FriendsCase{"99999999999", 3}));

// Each script line gives a time in seconds, the receiving object, the method and its argument. The
// third message names an object that does not exist, so it is logged and its 9 never replaces the
// 5.
TEST(StartUp, ScriptedPhoneMessagesReachTheStartUpObject) {
    qv::Script script;
    std::string error;
    ASSERT_TRUE(
        qv::parse_script("0.1 message velmora_engine loggedIn ok\n0.2 message velmora_engine gameRequest 5\n"
                         "0.3 message nobody gameRequest 9\n",
                         script, error))
        << error;
    Harness::Options options;
    options.prefs = qv::Prefs::in_memory();
    options.script = std::move(script);
    Harness h(std::move(options));
    ASSERT_TRUE(h.open("engine"));
    // Half a second runs past the last message at 0.3 s.
    h.run_seconds(0.5);
    EXPECT_TRUE(velmora_engine::fb_login);
    EXPECT_EQ(velmora_engine::invited_friends, 5);
    EXPECT_TRUE(h.log().contains("no active object \"nobody\""));
}

TEST(StartUp, UnknownScenesAreLoggedAndChangeNothing) {
    auto h = boot_home();
    // The reference still resolving after the refused load shows that home's objects were not torn
    // down first.
    const qv::Ref<qv::GameObject> root = h->find("UI Root");
    EXPECT_FALSE(h->world().load_scene("Level_1"));
    h->step();
    EXPECT_TRUE(h->log().contains("Scene \"Level_1\" cannot be loaded"));
    EXPECT_TRUE(root.get());
    EXPECT_EQ(h->world().scenes().current(), "home");
}

// ---------------------------------------------------------------- the cross-promotion screen

void give_pictures(velmora_engine& e) {
    // A name, then width and height in pixels of the 800 × 480 reference screen. The drawing test
    // below computes its expected rectangles from the title's 340 × 60 and the exit button's 100 ×
    // 50.
    e.game_bg = {"cp_bg", 800, 480};
    e.txt_bg = {"cp_text_bg", 800, 480};
    e.txt_exit_text = {"cp_title", 340, 60};
    e.txt_exit = {"cp_exit", 100, 50};
    e.txt_rateus = {"cp_rate", 120, 60};
    e.txt_back = {"cp_back", 100, 50};
    e.download_games = {"cp_download", 200, 80};
    e.more_games = {"cp_more", 200, 80};
}

TEST(StartUp, SwipeTextureSwapsTheGamesPictureOnlyWhileThePromptIsWanted) {
    auto h = boot_home();
    velmora_engine& e = *engine(*h);
    give_pictures(e);
    e.SwipeTexture();
    EXPECT_EQ(e.temp, 0) << "no prompt, no step";
    velmora_engine::is_show_prompt = true;
    std::string shown;
    // Calls 1 to 30 show the download picture and 31 to 51 the other one. Call 52 restarts the
    // counter, leaves it at 1 and keeps the picture from before, hence the extra "m".
    for (int step = 0; step < 52; ++step) {
        e.SwipeTexture();
        shown += e.games.name == "cp_download" ? 'd' : 'm';
    }
    EXPECT_EQ(shown, std::string(30, 'd') + std::string(21, 'm') + "m");
    EXPECT_EQ(e.temp, 1) << "restarted after 51";
    // The flag is static, so it is put back for the tests that follow.
    velmora_engine::is_show_prompt = false;
}

// Presses and releases at a GUI point (pixels from the top-left), then draws the screen once.
void press_gui(Harness& h, velmora_engine& e, qv::Vec2 gui) {
    // GUI points count down from the top and input points up from the bottom. On a 720 pixel high
    // screen, GUI y 410 becomes input y 310.
    const qv::Vec2 screen{gui.x, static_cast<float>(h.input().screen_height()) - gui.y};
    h.press(screen);
    h.step();
    h.release();
    h.step();
    h.world().service<qv::ImmediateGui>().clear();
    e.prompt_cp();
}

TEST(StartUp, CrossPromotionScreenDrawsOnTheReferenceScreenAndItsButtonsAct) {
    auto h = boot_home();
    velmora_engine& e = *engine(*h);
    give_pictures(e);
    // SwipeTexture is not called here, so the picture that it would choose is set by hand.
    e.games = e.download_games;
    h->world().service<qv::Settings>().set("store_pages.game", "https://example.com/quorvik");
    h->world().service<qv::Settings>().set("store_pages.developer", "https://example.com/velmora");
    auto& gui = h->world().service<qv::ImmediateGui>();
    gui.clear();
    e.prompt_cp();
    // Commands are kept in drawing order, and the checks below rely on it: 2 is the title, 3 the
    // exit button and 6 the games picture.
    ASSERT_EQ(gui.commands().size(), 7u);
    // On 1280 × 720 a reference pixel is 1.6 wide and 1.5 tall; buttons grow by 15 % and keep their shape.
    const qv::GuiRect exit = gui.commands()[3].rect;
    EXPECT_FLOAT_EQ(exit.x, 8);
    EXPECT_FLOAT_EQ(exit.y, 382.5f);
    // Both sides of a button use the horizontal factor: 115 × 57.5 becomes 184 × 92, still two to
    // one. The title is stretched by each axis instead, from 340 × 60 to 544 × 90.
    EXPECT_FLOAT_EQ(exit.width, 115 * 1.6f);
    EXPECT_FLOAT_EQ(exit.height, 57.5f * 1.6f);
    EXPECT_FLOAT_EQ(gui.commands()[2].rect.width, 340 * 1.6f);
    EXPECT_FLOAT_EQ(gui.commands()[2].rect.height, 60 * 1.5f);
    EXPECT_EQ(gui.commands()[6].content, "cp_download");

    velmora_engine::is_show_prompt = true;
    // Each point is the button's reference corner scaled to the screen, plus 20 pixels to land
    // inside it. For this one that gives (1044, 410).
    press_gui(*h, e, {640 * 1.6f + 20, 260 * 1.5f + 20});  // back
    EXPECT_FALSE(velmora_engine::is_show_prompt);
    EXPECT_TRUE(velmora_engine::is_active_menu);
    press_gui(*h, e, {300 * 1.6f + 20, 260 * 1.5f + 20});  // rate
    press_gui(*h, e, {290 * 1.6f + 20, 360 * 1.5f + 20});  // more games
    // The order matters: rating opens the game's page, and more games opens the developer's.
    EXPECT_EQ(qv::system_services(h->world()).opened_urls(),
              (std::vector<std::string>{"https://example.com/quorvik", "https://example.com/velmora"}));
    EXPECT_FALSE(qv::system_services(h->world()).quit_requested());
    press_gui(*h, e, {5 * 1.6f + 20, 255 * 1.5f + 20});  // exit
    EXPECT_TRUE(qv::system_services(h->world()).quit_requested());
}

}  // namespace
