// home: the home screen. One scene holds several panels that are switched on and off: the home
// panel, the level page, the store, help, settings, the exit panel and the privacy prompt.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/animator.h"

/// Sets the home scene up, plays the sequence from the home panel to the level page, handles the
/// home panel's buttons and the settings, maps the back key onto the panels, and reopens the right
/// part of the level page when the game comes back from a level.
class home : public qv::Component {
  public:
    static constexpr const char* type_name = "home";
    static void describe(qv::TypeBuilder<home>& t);

    /// Where "Scroll View" shows a mode of the level page: its panel's clip offset and its local
    /// position. Mode 1 keeps the scene's own.
    struct ScrollPosition {
        float clip_x, clip_y;
        float x, y, z;
    };
    static constexpr ScrollPosition kMode2{753, 0, -758, -117, 0};
    static constexpr ScrollPosition kMode3{1470, 0, -1468, -117, 0};

    // ---- Scene objects, found by name when the scene starts ----
    qv::Ref<qv::GameObject> home_pg, store_pg, level_pg, exit_panel, help_pg, settingPrompt, music_slider;
    qv::Ref<qv::GameObject> camera, camera_pro, camera_pro2, clouds, box_collider, roller_1, roller_2;
    qv::Ref<qv::GameObject> sound_img, control_img;
    /// The settings prompt was opened from the level page, so closing it returns there.
    bool settingBtnAtLevelScreen = false;

    // ---- Set in the scene ----
    qv::Ref<qv::Animator> setting_anim;  // the settings prompt's controller; "exit" closes it
    qv::Ref<qv::GameObject> privacy_policy_prompt;
    qv::Ref<qv::GameObject> adColonyBtn;  // the home screen's reward-video button

    void start() override;
    void update() override;

    // ---- The home panel ----
    /// Starts the 7.4 s sequence that ends on the level page; the home buttons stay inert meanwhile.
    void play_btn();
    qv::Routine play_coroutine();
    void store_btn();
    void help_btn();
    /// Help's back button (and the store's): the home panel again, by reloading the scene.
    void help_back_btn();
    /// The level page's back button: the home panel again, by reloading the scene.
    void levelPg_back_btn();
    void share_btn() {}
    void privacy_open();
    void privacy_close();
    /// The games service's leaderboards screen; signed out, it starts a sign-in and opens nothing.
    void score_btn();
    /// The games service's achievements screen; signed out, it starts a sign-in and opens nothing.
    void achievement_btn();

    // ---- Settings ----
    void setting_btn();
    /// Closes the settings: back to the level page if opened there, else the scene reloads.
    void setting_cross_btn();
    qv::Routine setting_anim_coroutine();
    void mute_btn();
    void sound_btn();
    void joystick_btn();
    void touch_btn();
    /// The music slider moved: its value is the stored music volume from now on.
    void music_slider_btn();

    /// 1.5 s after the scene starts, asks the phone layer to take its launch splash away.
    qv::Routine hide_splash_coroutine();

  private:
    void find_objects();
    void reload();
    void watch_reward_prompt();
    void watch_back_key();
    void watch_return_from_level();
    void open_level_page(int mode);
    void set_home_buttons(bool on);
};
