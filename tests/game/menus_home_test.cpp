// The home screen: the play sequence, the back key panel by panel, settings, the sound switch, the
// way back from a level, and the wiring of every button of the start-up and home scenes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ads/ad_engine.h"
#include "level/level_controller.h"
#include "menu_fixture.h"
#include "menus/home.h"
#include "menus/velmora_engine.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/services/system_services.h"
#include "platform/ui/button_check.h"
#include "platform/ui/button_message.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_panel.h"
#include "state/game_play_script.h"
#include "state/sound_clips.h"

namespace {

using menu_test::boot_home;
using menu_test::Harness;
using menu_test::showing;
using menu_test::tap;

// Both prefixes end in a slash, so a child's name is simply appended: kRoot + "clouds" gives "UI
// Root/clouds". Spell paths with care, because showing() answers false for an object that does not
// exist just as it does for a hidden one, so a "closed" check cannot tell the two apart.
const std::string kRoot = "UI Root/";
const std::string kHome = "UI Root/home_panel/";

// False when the path has no box collider as well as when the collider is switched off, so a false
// answer alone does not prove that the button exists.
bool collider_on(Harness& h, const std::string& path) {
    auto* box = h.component<qv::BoxCollider>(path);
    return box && box->enabled();
}

// Whether the scene was built again since `before` was taken: its objects are new ones.
bool reloaded(Harness& h, const qv::Ref<qv::GameObject>& before) {
    // The held reference comes back empty once its object has been destroyed. The second half asks
    // for a new root as well, so a scene that was torn down and not yet built again does not count
    // as reloaded.
    return !before.get() && h.find("UI Root");
}

// Both pages are up at the same time here, the home panel in front of the level page. Tests that
// look at level buttons straight after boot_home() depend on this, since showing() needs the
// parents active too.
TEST(HomeScreen, StartsOnTheHomePanelOverTheLevelPageWithEveryOtherPanelClosed) {
    auto h = boot_home();
    for (const char* open : {"home_panel", "level_panel"}) EXPECT_TRUE(showing(*h, kRoot + open)) << open;
    for (const char* closed : {"store_panel", "help_panel", "exit_panel", "settingPrompt", "privacy_panel",
                               "box collider", "clouds"})
        EXPECT_FALSE(showing(*h, kRoot + closed)) << closed;
    EXPECT_TRUE(showing(*h, kHome + "roller_1"));
    EXPECT_FALSE(showing(*h, kHome + "roller_2"));
    EXPECT_TRUE(showing(*h, "Camera"));
    EXPECT_FALSE(showing(*h, "Camera_pro"));
}

// The vendor list is filled after the boot, so "home" is opened a second time to run its start
// with a vendor to ask. A banner must then be up, and pressing play must take it down in the click
// itself, with no frame run in between.
TEST(HomeScreen, TheHomePanelKeepsItsBannerAndTheLevelPageHasNone) {
    auto h = boot_home();
    AdEngine::instance->bannerPriority = {AdEngine::kVendorCode};  // as if the server had answered
    ASSERT_TRUE(h->open("home"));
    h->step();
    EXPECT_TRUE(AdEngine::instance->is_banner) << "the home panel asks for one after the page removed it";
    ASSERT_TRUE(h->click(kHome + "play_btn"));
    EXPECT_FALSE(AdEngine::instance->is_banner);
}

// Follows one press of play along its timeline. The two taps take two frames each, about 0.07 s at
// 60 frames a second, so the 1.9 s wait ends near 1.97 s and the later checkpoints fall just as
// slightly before the times noted beside them.
TEST(HomeScreen, PlayRunsTheSequenceToTheLevelPageWithTheHomeButtonsInert) {
    auto h = boot_home();
    tap(*h, kHome + "play_btn");
    EXPECT_TRUE(showing(*h, kRoot + "box collider"));
    // Input is held off in two ways during the sequence: the home buttons lose their colliders,
    // and the "box collider" object is shown to catch the pointer. Both are checked, since a tap
    // that does nothing would not show which of them stopped it.
    for (const char* b : {"play_btn", "setting_btn", "achivementBtn", "score_btn", "store_btn", "help_btn"})
        EXPECT_FALSE(collider_on(*h, kHome + b)) << b;
    // A finger on the store button meanwhile lands on the blocker.
    tap(*h, kHome + "store_btn");
    EXPECT_FALSE(showing(*h, kRoot + "store_panel"));

    h->run_seconds(1.9);  // 2.0 s in: the vault stands open
    EXPECT_FALSE(showing(*h, kHome + "roller_1"));
    EXPECT_TRUE(showing(*h, kHome + "roller_2"));
    EXPECT_FALSE(showing(*h, kHome + "name"));
    EXPECT_FALSE(showing(*h, kHome + "player/hand"));
    h->run_seconds(1.0);  // 3.0 s: in the clouds, the first view
    EXPECT_TRUE(showing(*h, kRoot + "clouds"));
    EXPECT_TRUE(showing(*h, "Camera_pro"));
    EXPECT_FALSE(showing(*h, "Camera"));
    h->run_seconds(2.0);  // 5.0 s: the home panel is gone, the second view
    EXPECT_FALSE(showing(*h, kRoot + "home_panel"));
    EXPECT_TRUE(showing(*h, "Camera_pro2"));
    // The blocker goes away before the clouds do, so for about a second the level page already
    // takes input while it is still covered. That is why both are checked here, with opposite
    // answers.
    h->run_seconds(1.5);  // 6.5 s: the normal view again, input open
    EXPECT_TRUE(showing(*h, "Camera"));
    EXPECT_FALSE(showing(*h, kRoot + "box collider"));
    EXPECT_TRUE(showing(*h, kRoot + "clouds"));
    h->run_seconds(1.0);  // 7.5 s: the clouds have parted over the level page
    EXPECT_FALSE(showing(*h, kRoot + "clouds"));
    EXPECT_TRUE(showing(*h, kRoot + "level_panel"));
    // An active "Camera" object is not enough: the world's main camera must be that one again, and
    // not one of the two used for the views on the way.
    EXPECT_EQ(qv::Camera::main(h->world()), h->component<qv::Camera>("Camera"));
    // The history has not been cleared since the boot, so a count of exactly one means the sound
    // was neither skipped nor started again at a later step of the sequence.
    const auto played = h->world().service<qv::AudioSystem>().history();
    EXPECT_EQ(std::count_if(played.begin(), played.end(),
                            [](auto& p) { return p.clip == quorvik::clips::kWheelSpin; }),
              1);
    EXPECT_EQ(std::count_if(played.begin(), played.end(),
                            [](auto& p) { return p.clip == quorvik::clips::kWheelOpen; }),
              1);
}

// ---------------------------------------------------------------- the back key

struct BackCase {
    // Becomes the last part of the test's name through the lambda at the end of the instantiation,
    // so it must be unique in the table and hold only letters, digits and underscores, as
    // GoogleTest requires.
    const char* name;
    std::function<void(Harness&)> open;  // brings the panel up
    // Runs one frame after the back key. The reference is to the "UI Root" that stood just before
    // the key, so root.get() is still set when the panel merely closed and empty when the scene
    // was built again.
    std::function<void(Harness&, const qv::Ref<qv::GameObject>&)> check;
};

class HomeBackKey : public ::testing::TestWithParam<BackCase> {};

// The root is taken after the panel has been opened and before the key is pressed, so a lost root
// can only come from the key. An ASSERT that fails inside a case's lambda leaves that lambda
// alone; the test body carries on and the check still runs.
TEST_P(HomeBackKey, AnswersWithTheFirstOpenPanel) {
    auto h = boot_home();
    GetParam().open(*h);
    const qv::Ref<qv::GameObject> root = h->find("UI Root");
    h->back();
    h->step();
    GetParam().check(*h, root);
}

// The test body has already run one frame after the key, so the new scene is expected by the
// second frame and its home panel by the third. A reload that takes longer fails here.
void expect_reload(Harness& h, const qv::Ref<qv::GameObject>& root) {
    h.step();
    EXPECT_TRUE(reloaded(h, root));
    h.step();
    EXPECT_TRUE(showing(h, "UI Root/home_panel"));
}

// One row for each answer the key can give: reload the scene, open the exit prompt, or close a
// panel in place. A new panel needs a row that opens it and says which of these it expects.
INSTANTIATE_TEST_SUITE_P(
    HomeScreen, HomeBackKey,
    ::testing::Values(BackCase{"StoreReloads", [](Harness& h) { ASSERT_TRUE(h.click(kHome + "store_btn")); },
                               expect_reload},
                      BackCase{"HomePanelOpensTheExitPrompt", [](Harness&) {},
                               [](Harness& h, const qv::Ref<qv::GameObject>& root) {
                                   // The panel and the flag change in the frame of the key, but
                                   // the prompt itself sits under "velmora_engine", outside "UI
                                   // Root", and follows the flag one frame later. Hence the extra
                                   // step before it is looked for.
                                   EXPECT_TRUE(root.get()) << "no reload";
                                   EXPECT_TRUE(velmora_engine::is_show_prompt);
                                   EXPECT_TRUE(showing(h, kRoot + "exit_panel"));
                                   EXPECT_FALSE(showing(h, kRoot + "home_panel"));
                                   h.step();
                                   EXPECT_TRUE(showing(h, "velmora_engine/Panel_exitPrompt"));
                               }},
                      BackCase{"ExitPanelClosesThePromptAndReloads",
                               [](Harness& h) {
                                   // This case presses the key twice: here to bring the prompt up,
                                   // and again in the test body to dismiss it. Two frames are
                                   // needed because the prompt shows one frame after the exit
                                   // panel.
                                   h.back();
                                   h.step(2);
                               },
                               [](Harness& h, const qv::Ref<qv::GameObject>& root) {
                                   EXPECT_FALSE(velmora_engine::is_show_prompt);
                                   expect_reload(h, root);
                                   EXPECT_FALSE(showing(h, "velmora_engine/Panel_exitPrompt"));
                               }},
                      BackCase{"HelpReloads", [](Harness& h) { ASSERT_TRUE(h.click(kHome + "help_btn")); },
                               expect_reload},
                      BackCase{"SettingsFromTheHomePanelCloseAndReload",
                               [](Harness& h) { ASSERT_TRUE(h.click(kHome + "setting_btn")); },
                               [](Harness& h, const qv::Ref<qv::GameObject>& root) {
                                   // Closing settings takes time, so one frame after the key the
                                   // old scene must still be there. The reload comes once the
                                   // closing is over, within the half second that follows.
                                   EXPECT_TRUE(root.get()) << "the prompt closes first";
                                   h.run_seconds(0.5);
                                   EXPECT_TRUE(reloaded(h, root));
                               }},
                      BackCase{"SettingsFromTheLevelPageReturnThere",
                               [](Harness& h) {
                                   // The wait covers the whole play sequence, which the test above
                                   // follows to its end at 7.5 s. Settings is then opened from the
                                   // level page, and that is what makes the same back key return
                                   // there instead of reloading.
                                   ASSERT_TRUE(h.click(kHome + "play_btn"));
                                   h.run_seconds(7.5);
                                   ASSERT_TRUE(h.click("UI Root/level_panel/setting_btn"));
                               },
                               [](Harness& h, const qv::Ref<qv::GameObject>& root) {
                                   h.run_seconds(0.6);
                                   EXPECT_TRUE(root.get()) << "no reload";
                                   EXPECT_FALSE(showing(h, kRoot + "settingPrompt"));
                                   EXPECT_TRUE(showing(h, kRoot + "level_panel"));
                               }},
                      BackCase{"PrivacyCloses", [](Harness& h) { ASSERT_TRUE(h.click(kHome + "privacy_btn")); },
                 [](Harness& h, const qv::Ref<qv::GameObject>& root) {
                     EXPECT_TRUE(root.get()) << "no reload";
                     EXPECT_FALSE(showing(h, kRoot + "privacy_panel"));
                     EXPECT_TRUE(showing(h, kRoot + "home_panel"));
                 }},
        BackCase{"LevelPageReloads",
                               [](Harness& h) {
                                   ASSERT_TRUE(h.click(kHome + "play_btn"));
                                   h.run_seconds(7.5);
                               },
                               expect_reload}),
    [](const auto& info) { return std::string(info.param.name); });

// The root is taken with the prompt already up, so its loss is due to the No button. The prompt
// flag drops within the click, while the reload needs up to two more frames.
TEST(HomeScreen, ExitPromptNoReloadsTheHomeScreen) {
    auto h = boot_home();
    h->back();
    h->step(2);
    const qv::Ref<qv::GameObject> root = h->find("UI Root");
    ASSERT_TRUE(h->click("velmora_engine/Panel_exitPrompt/frame/no_btn"));
    EXPECT_FALSE(velmora_engine::is_show_prompt);
    h->step(2);
    EXPECT_TRUE(reloaded(*h, root));
    EXPECT_FALSE(velmora_engine::is_active_menu) << "the home screen took it";
    EXPECT_FALSE(showing(*h, "velmora_engine/Panel_exitPrompt"));
    EXPECT_FALSE(qv::system_services(h->world()).quit_requested());
}

// Quitting is recorded as a request and does not end the process, so the test can go on to check
// that the prompt was put away. Both are read straight after the click, without a frame in
// between.
TEST(HomeScreen, ExitPromptYesQuits) {
    auto h = boot_home();
    h->back();
    h->step(2);
    ASSERT_TRUE(h->click("velmora_engine/Panel_exitPrompt/frame/yes_btn"));
    EXPECT_TRUE(qv::system_services(h->world()).quit_requested());
    EXPECT_FALSE(showing(*h, "velmora_engine/Panel_exitPrompt"));
}

// ---------------------------------------------------------------- settings and sound

TEST(HomeScreen, SettingsOpenedFromTheLevelPageCloseBackToIt) {
    auto h = boot_home();
    ASSERT_TRUE(h->click(kHome + "play_btn"));
    h->run_seconds(7.5);
    const qv::Ref<qv::GameObject> root = h->find("UI Root");
    ASSERT_TRUE(h->click("UI Root/level_panel/setting_btn"));
    EXPECT_TRUE(showing(*h, kRoot + "settingPrompt"));
    EXPECT_FALSE(showing(*h, kRoot + "level_panel"));
    ASSERT_TRUE(h->click("UI Root/settingPrompt/frame/cross_btn"));
    // The panel closes over time, so the level page is looked for only after half a second. The
    // root must survive this wait, whereas the same wait ends in a reload when settings was opened
    // from the home panel.
    h->run_seconds(0.5);
    EXPECT_TRUE(root.get());
    EXPECT_TRUE(showing(*h, kRoot + "level_panel"));
    EXPECT_FALSE(showing(*h, kRoot + "settingPrompt"));

    // From the home panel the same button closes by reloading the scene.
    auto h2 = boot_home();
    // A new run stands on the home panel with the play sequence not yet started, which is the
    // other place settings can be opened from. The first harness is not stepped again from here
    // on.
    const qv::Ref<qv::GameObject> root2 = h2->find("UI Root");
    ASSERT_TRUE(h2->click(kHome + "setting_btn"));
    ASSERT_TRUE(h2->click("UI Root/settingPrompt/frame/cross_btn"));
    h2->run_seconds(0.5);
    EXPECT_TRUE(reloaded(*h2, root2));
}

// The icons show their state by mirroring: an x scale of 1 means muted or joystick, and -1 means
// sound on or touch. A missing icon gives 0, which matches neither, so the comparison fails
// instead of passing by chance.
float icon_x(Harness& h, const std::string& path) {
    qv::GameObject* go = h.find_any(path);
    return go ? go->transform().local_scale().x : 0;
}

TEST(HomeScreen, MuteWhileMutedChangesOnlyTheIcon) {
    auto h = boot_home([](qv::Prefs& p) { PrefsCodec::StoreBool(p, "isMute", true); });
    const std::string icon = kRoot + "settingPrompt/frame/sound_img";
    EXPECT_EQ(icon_x(*h, icon), 1) << "muted at the start";
    ASSERT_TRUE(h->click(kHome + "setting_btn"));
    h->find_any(icon)->transform().set_local_scale({-1, 1, 1});  // as if it showed the other state
    auto& audio = h->world().service<qv::AudioSystem>();
    // Opening settings is itself a button press, so the history is emptied here. What is counted
    // below then comes from the mute and sound buttons alone.
    audio.clear_history();
    ASSERT_TRUE(h->click(kRoot + "settingPrompt/frame/mute_btn"));
    EXPECT_TRUE(audio.history().empty()) << "no sound while muted";
    EXPECT_EQ(h->prefs().get_int("isMute"), 1);
    EXPECT_EQ(icon_x(*h, icon), 1);

    // Turning the sound on must reach three places at once: the stored key, the running game's
    // flag and the icon. The click has to be heard too, so the mute must be lifted before the
    // button's sound is played.
    ASSERT_TRUE(h->click(kRoot + "settingPrompt/frame/sound_btn"));
    EXPECT_EQ(h->prefs().get_int("isMute"), 0);
    EXPECT_FALSE(GamePlayScript::isMute);
    EXPECT_EQ(icon_x(*h, icon), -1);
    EXPECT_EQ(audio.heard(quorvik::clips::kButton), 1) << "switching the sound on is heard";
}

TEST(HomeScreen, ControlIconShowsTheStoredSchemeAndTheButtonsStoreIt) {
    auto h = boot_home([](qv::Prefs& p) { PrefsCodec::StoreBool(p, "isJoystick", true); });
    const std::string icon = kRoot + "settingPrompt/frame/control_img";
    EXPECT_EQ(icon_x(*h, icon), 1);
    ASSERT_TRUE(h->click(kHome + "setting_btn"));
    ASSERT_TRUE(h->click(kRoot + "settingPrompt/frame/touch_btn"));
    // The default of -1 tells a key that was never written from a stored 0. Without it, a touch
    // button that stored nothing could pass for one that stored false.
    EXPECT_EQ(h->prefs().get_int("isJoystick", -1), 0);
    EXPECT_EQ(icon_x(*h, icon), -1);
    ASSERT_TRUE(h->click(kRoot + "settingPrompt/frame/joystick_btn"));
    EXPECT_EQ(h->prefs().get_int("isJoystick", -1), 1);
    EXPECT_TRUE(GamePlayScript::isJoystick);
}

// ---------------------------------------------------------------- back from a level

struct ReturnCase {
    const char* name;
    // Points at one of level_controller's static flags, so a single test body can raise whichever
    // flag the row names.
    bool* flag;
    float clip_x, x;  // where "Scroll View" is left
};

class HomeReturn : public ::testing::TestWithParam<ReturnCase> {};

// The flag is raised on a home screen that is already running and must be taken within one frame.
// It has to be cleared as it is taken, or the next visit to the home screen would jump to the
// level page again.
TEST_P(HomeReturn, OpensTheLevelPageOnTheModeJustPlayed) {
    auto h = boot_home();
    // The counter runs on from the boot, so its value is noted first and only the growth is
    // checked.
    const int hides = AdEngine::instance->hide_calls;
    *GetParam().flag = true;
    h->step();
    EXPECT_FALSE(*GetParam().flag);
    EXPECT_TRUE(showing(*h, kRoot + "level_panel"));
    for (const char* closed : {"home_panel", "store_panel", "exit_panel"})
        EXPECT_FALSE(showing(*h, kRoot + closed)) << closed;
    EXPECT_GT(AdEngine::instance->hide_calls, hides);
    EXPECT_FALSE(AdEngine::instance->is_banner);
    qv::GameObject* view = h->find_any("UI Root/level_panel/Scroll View");
    ASSERT_NE(view, nullptr);
    // The clip offset and the position move in opposite directions but are not exact negatives, as
    // with 753 and -758 for mode 2. Neither can be worked out from the other, so both are checked.
    EXPECT_FLOAT_EQ(view->get_component<qv::UiPanel>()->clipOffset.x, GetParam().clip_x);
    EXPECT_FLOAT_EQ(view->transform().local_position().x, GetParam().x);
    EXPECT_FLOAT_EQ(view->transform().local_position().y, -117);
}

// Five flags lead to three places: coming home from a mode and having just opened that mode leave
// the view at the same spot, so those rows share their numbers.
INSTANTIATE_TEST_SUITE_P(
    HomeScreen, HomeReturn,
    ::testing::Values(ReturnCase{"HomeFromMode1", &level_controller::isMainBtn, 0, 0},
                      ReturnCase{"HomeFromMode2", &level_controller::isMainBtn2, 753, -758},
                      ReturnCase{"HomeFromMode3", &level_controller::isMainBtn3, 1470, -1468},
                      ReturnCase{"Mode2Opened", &level_controller::isNextModeOpen, 753, -758},
                      ReturnCase{"Mode3Opened", &level_controller::isNextModeOpen3, 1470, -1468}),
    [](const auto& info) { return std::string(info.param.name); });

// The same return as in the table above, but reached by leaving a real level, so the flag is set
// by the game and not by the test. The unlock list is stored in full first, and the final -1468 is
// the table's place for mode 3.
TEST(HomeScreen, HomeFromAMode3LevelOpensTheLevelPageOnMode3) {
    auto h = boot_home(
        [](qv::Prefs& p) { PrefsCodec::StoreBoolArray(p, "isLevelUnock3", std::vector<bool>(18, true)); });
    ASSERT_TRUE(h->game().start_level(3, 2));
    h->run_seconds(3);
    ASSERT_TRUE(h->find("UI Root")->send_message("home_btn"));
    ASSERT_TRUE(h->run_until([&] { return h->world().scenes().current() == "home"; }, 60));
    h->step(2);
    EXPECT_TRUE(showing(*h, kRoot + "level_panel"));
    EXPECT_FALSE(showing(*h, kRoot + "home_panel"));
    EXPECT_FLOAT_EQ(h->find_any("UI Root/level_panel/Scroll View")->transform().local_position().x, -1468);
    EXPECT_FALSE(AdEngine::instance->is_banner);
}

// ---------------------------------------------------------------- wiring

TEST(HomeScreen, EveryButtonOfTheStartUpAndHomeScenesReachesItsHandler) {
    // boot() leaves out the stored privacy answer that boot_home() writes, so the run stops at the
    // prompt and its accept button is covered as well.
    auto h = menu_test::boot();  // the privacy prompt too
    ASSERT_TRUE(h->open("engine"));
    h->step();
    int buttons = 0;
    // The count guards the check below it: a scene that came up without buttons would have no dead
    // messages either and would pass unnoticed.
    for (const auto& go : h->world().objects())
        buttons += static_cast<int>(go->get_components<qv::ButtonMessage>().size());
    EXPECT_GE(buttons, 3) << "accept, yes and no";
    for (const auto& dead : qv::find_dead_messages(h->world())) ADD_FAILURE() << qv::describe(dead);

    ASSERT_TRUE(h->click("velmora_engine/Panel_privacyPolicy/frame/accept_btn"));
    h->step(2);
    ASSERT_EQ(h->world().scenes().current(), "home");
    buttons = 0;
    int sliders = 0;
    for (const auto& go : h->world().objects()) {
        buttons += static_cast<int>(go->get_components<qv::ButtonMessage>().size());
        sliders += static_cast<int>(go->get_components<qv::Slider>().size());
    }
    // Three modes of 18 levels make 54, each with a button and a lock, so 108, and 20 more for the
    // screens themselves: at least 128.
    EXPECT_GE(buttons, 54 * 2 + 20) << "every level, its lock, and the screens' own";
    EXPECT_EQ(sliders, 1);
    for (const auto& dead : qv::find_dead_messages(h->world())) ADD_FAILURE() << qv::describe(dead);
}

// Opening privacy hides the level page as well as the home panel, so closing it has to bring both
// back. The surviving root shows that they were switched on again and not built anew.
TEST(HomeScreen, PrivacyOpensOverTheHomeScreenAndClosesWithoutAReload) {
    auto h = boot_home();
    const qv::Ref<qv::GameObject> root = h->find("UI Root");
    ASSERT_TRUE(h->click(kHome + "privacy_btn"));
    EXPECT_TRUE(showing(*h, kRoot + "privacy_panel"));
    EXPECT_FALSE(showing(*h, kRoot + "home_panel"));
    EXPECT_FALSE(showing(*h, kRoot + "level_panel"));
    ASSERT_TRUE(h->click(kRoot + "privacy_panel/frame/close_btn"));
    h->step();
    EXPECT_TRUE(root.get());
    EXPECT_TRUE(showing(*h, kRoot + "home_panel"));
    EXPECT_TRUE(showing(*h, kRoot + "level_panel"));
}

TEST(HomeScreen, TheMusicSliderStoresTheVolume) {
    auto h = boot_home();
    auto* slider = h->component<qv::Slider>(kRoot + "settingPrompt/frame/music_slider");
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f) << "the stored default";
    // No frame is run after this, so the slider must report its change from within the call, and
    // its handler must update both the store and the running game's volume. It works while the
    // settings panel is closed.
    slider->set_value(0.25f);
    EXPECT_FLOAT_EQ(h->prefs().get_float("musicVolume"), 0.25f);
    EXPECT_FLOAT_EQ(GamePlayScript::musicVolume, 0.25f);
}

}  // namespace
