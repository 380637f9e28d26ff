// The gameplay scene's level controller.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/animator.h"

namespace qv {
class Prefs;
}  // namespace qv
class SoundController;

/// Runs a level from scene entry to its outcome: sets up the interface, places the level content,
/// plays the intro, watches every frame for capture, time-out and exit, then scores the attempt and
/// reveals the completion or failure panel; between those, it answers the pause panel and its
/// sub-panels, the power tray, the lessons' cards and the share prompt. Lives on "UI Root" of the
/// gameplay scene. Its statics tell the home screen, after a level, which mode's level list to reopen; all are
/// cleared when a level controller starts in a scene.
class level_controller : public qv::Component {
  public:
    static constexpr const char* type_name = "level_controller";
    static void describe(qv::TypeBuilder<level_controller>& t);

    inline static bool isNextModeOpen = false;   // "next" after level 18 of mode 1 switched to mode 2
    inline static bool isNextModeOpen3 = false;  // the same after level 18 of mode 2
    inline static bool isMainBtn = false;        // home pressed in a level of mode 1
    inline static bool isMainBtn2 = false;       // ... of mode 2
    inline static bool isMainBtn3 = false;       // ... of mode 3

    /// The five cross-scene flags back to false.
    static void ResetStatics() {
        isNextModeOpen = isNextModeOpen3 = isMainBtn = isMainBtn2 = isMainBtn3 = false;
    }

    using ObjectRef = qv::Ref<qv::GameObject>;
    using AnimRef = qv::Ref<qv::Animator>;

    // ---- Scene objects, found by name at scene entry (a few assigned by the scene) ----
    ObjectRef current_loadedLevel;  // the placed level content
    ObjectRef UI_root, Camera1;
    ObjectRef level_score, level_score_lbl, total_money_bg;
    ObjectRef pauseBtn, timer_icon, levelComplete_prompt, powers, moreBtn;
    ObjectRef Panel_pausePrompt, Panel_failPrompt, TimerLabel;
    ObjectRef Panel_selectControl, chkBtn;
    ObjectRef Panel_tutorial, collider_tut, collider_tut_key, CcCamera_tut;
    ObjectRef rightPad, rightJoy;  // the on-screen joystick, by tag, once a level is placed
    ObjectRef counter;
    ObjectRef startingBlackScreen, isKeyCollected_img;
    ObjectRef store_panel, settingPrompt, music_slider;
    ObjectRef coin_lbl, adcoBtn;  // looked up here by the reward prompt

    // ---- State of this attempt ----
    int32_t temp = 0;                  // elapsed seconds shown on "counter"
    int32_t level_money_achieved = 0;  // level score of this run
    int32_t current_levelStars = 0;    // 1 to 3 once the level is completed
    bool once = true;                  // the retry / next placement may still happen here

    // ---- Assigned by the scene ----
    std::string keyFound_img = "key_found";         // picture of the key icon once the key is taken
    std::string level_fail_close = "heart_broken";  // the failure panel's broken heart
    AnimRef powers_anim, nxt_btnAnim, reload_btnAnim, home_btnAnim, levelCompleteAnim, levelFailAnim,
        pausePromptAnim, setting_anim;

    // ---- The share prompt (level_share.cpp) ----
    ObjectRef FacebookShare_Prompt;  // children "Share_Image", "text", "InputField/Label"
    std::string fileName;            // the screenshot the prompt shows
    std::vector<uint8_t> fileData;   // its bytes, once read
    int32_t ii = 0;                  // the overall level number, 1 to 54, that the message names

    void start() override;
    void update() override;

    // ---- Level table ----
    /// The time label and money target of `currentLevel` in mode 1 (2, 3); outside the table nothing.
    void level_1_Details() { apply_level_details(1); }
    void level_2_Details() { apply_level_details(2); }
    void level_3_Details() { apply_level_details(3); }

    // ---- Routines of the attempt ----
    /// Adds one to the elapsed seconds after each second of game time (so not while paused).
    qv::Routine counter_co();
    /// Retry and tutorial start: hides the thief's base marker after 2 s.
    qv::Routine start_levels();
    /// The intro: the black cover fades after 1 s, play begins 2.5 s after the start.
    qv::Routine disable_base();

    // ---- Outcome (level_outcome.cpp) ----
    /// Capture or time-out: credits the money collected, then reveals the failure panel.
    void levelFailed();
    /// Exit reached: scores the run, stores unlocks and stars, then reveals the completion panel.
    void levelCompleted();
    qv::Routine levelFailed_cooroutine();
    qv::Routine level_complete_coroutine();
    /// Completion panel's "next": the following level, or home after a mode's last level.
    void next_btn();
    /// "Retry" on the completion, failure or pause panel: the same level again.
    void reload_btn();
    /// "Home" on those panels: back to the level list of the mode just played.
    void home_btn();
    qv::Routine next_btn_anim();
    qv::Routine reload_btn_anim();
    qv::Routine home_btn_anim();
    /// Result of the leaderboard report; nothing depends on it.
    void call_back(bool success) { (void)success; }

    // ---- Pause, store and settings (level_pause.cpp) ----
    /// Opens the pause panel; the game freezes 0.8 s later. Nothing while an outcome panel is up.
    void pause_btn();
    qv::Routine pause_enter();
    /// Closes the pause panel: time runs again at once, play resumes 0.4 s later.
    void resume_btn();
    qv::Routine pause_exit();
    /// Opens the in-level store over the pause panel (time runs, the hold keeps play still).
    void store_btn();
    /// Closes the in-level store, leaving the game frozen until resumed.
    void store_back_btn();
    /// Opens the settings over the pause panel.
    void setting_btn();
    /// Closes the settings panel after its exit animation.
    void setting_cross_btn();
    qv::Routine setting_anim_coroutine();
    /// The music slider moved: its value becomes the stored music volume.
    void music_slider_btn();
    /// Sound effects off (stored); the sound icon shows it.
    void mute_btn();
    /// Sound effects on (stored); the sound icon shows it.
    void sound_btn();

    // ---- Control scheme and the power-up tray (level_controls.cpp) ----
    /// The joystick scheme, chosen in the settings (stored; the pad shows on resume).
    void joystick_btn_setting();
    /// The touch scheme, chosen in the settings.
    void touch_btn_setting();
    /// The control-choice panel's joystick choice: stored, the panel closes, the pad shows, play goes on.
    void joystick_btn();
    /// The control-choice panel's touch choice: stored, the panel closes, the pad goes.
    void touch_btn();
    /// Closes the control-choice panel, keeping the scheme, and lets play go on.
    void ok_btn();
    /// The panel's check box: toggles its mark and stores whether the panel is offered again.
    void Chk_btn_function();
    /// Opens the power-up tray, or closes it (hidden 0.2 s later); the button pulses for 0.12 s.
    void more_btn();
    qv::Routine more_anim();
    qv::Routine powers_exit();

    // ---- Lessons (level_tutorials.cpp) ----
    // Level 1 of mode 1, card by card (each button closes its card and goes on).
    void tut_welcom_btn();
    void tut_description_btn();
    void tut_movement_btn();
    void tut_vision_btn();
    void tut_money_btn();
    /// The last card of level 1's lesson: the lesson is done for good.
    void tut_key_btn();
    /// Level 2's first card, 2 s into the level, with a free invisibility power-up.
    qv::Routine camera_power_tut_routine();
    /// Closes the frozen invisibility card: time runs again; the shield card comes 3 s later.
    void cameraPowerTime_btn();
    qv::Routine camera_laser_tut_routine();
    void camera_laser_tut_btn();
    /// The last card of level 2's lesson.
    void laser_time_prompt();
    /// Level 3's first card, 3 s into the level, with a free noise power-up.
    qv::Routine noiseDect_tut_routine();
    void noise_time_prompt();
    qv::Routine both_power_tut_routine();
    void both_power_time_btn();
    qv::Routine freeze_power_tut_routine();
    void freeze_power_time_btn();
    /// The last card of level 3's lesson.
    void time_power_btn();
    /// Closes mode 3's terminal card.
    void computer_tutorial_btn();

    // ---- Share prompt (level_share.cpp) ----
    /// Opens the share prompt 1.5 s later on the picture at `fileName`; a missing file, or one that
    /// is no picture, leaves it closed.
    qv::Routine CaptureScreenshotLoad();
    /// The prompt's post button: an empty message (or the field's default) becomes the level's
    /// message; typed text stays. Nothing is posted.
    void Post_FB_Share();
    /// Closes the share prompt.
    void cross_fbPrompt();
    /// The prompt's share button: does nothing.
    void facebook_share_fn();
    /// The pause panel's picture button: saves what the player sees into the pictures folder and
    /// opens the share prompt on it.
    void screenshot_share_btn();
    /// "Hey Friends , To complete this level <ii> ! Please help me out!!!".
    std::string share_message() const;

  private:
    void open_share_prompt();
    void fit_share_image(qv::GameObject& image, int width, int height);
    void setup_hud_refs();
    void setup_panels();
    void setup_tutorials();
    void apply_level_details(int mode);
    void watch_back_key();
    void watch_timer_icon();
    void watch_key_icon();
    void watch_lessons();
    void watch_level1_lesson();
    void watch_level2_lesson();
    void watch_level3_lesson();
    void watch_computer_lesson();
    void forget_lesson_signals();
    void card(std::string_view name, bool on);
    void end_lesson(const char* key, bool& copy);
    bool in_lesson_level(int level, const char* key) const;
    void watch_placement();
    void watch_outcome();
    void place_level();
    void apply_level_view();
    void store_scheme(bool joystick);
    void set_icon(std::string_view name, bool first_state);
    void show_setting_icons();
    void show_joystick();
    void find_joystick();
    void hide_player_base();

    bool start_tutorial_pending(int level) const;
    void show_panel_button(const ObjectRef& panel, std::string_view path, bool collider_on);
    void set_button_colliders(bool on);
    void show_total_cash();
    void mute_music(bool mute);
    void play_sound(void (SoundController::*play)());
    void unlock_next(int mode, int level);
    void store_best_stars(int mode, int level);
    void report_best_score();
    void load_scene(std::string_view scene);

    qv::Prefs& prefs() const;
    bool stored_bool(std::string_view key) const;
    ObjectRef find_object(std::string_view name) const;
    ObjectRef find_child(const ObjectRef& parent, std::string_view path) const;

    qv::Vec2 share_image_frame_{0, 0};  // the size the scene gave "Share_Image"
};

/// Makes the level controller (and the ad engine it talks to) available to templates.
void register_level_types();
