// velmora_engine: the one object of the start-up scene that lives for the whole run. It asks for
// the privacy acceptance once, hands over from the launch splash, keeps the screen landscape and
// the music at the stored volume, owns the exit prompt with the rate-us panels it opens, and takes
// the phone layer's two messages.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "menus/rate_us.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

/// A picture the cross-promotion screen draws, with its size in pixels of the 800 × 480 reference screen.
struct GuiTexture {
    std::string name;
    float width = 0, height = 0;
};

/// Lives on the surviving object "velmora_engine", whose child "SoundController/BG" plays the menu
/// music. Its statics carry the exit prompt's state between it and the home screen.
class velmora_engine : public qv::Component {
  public:
    static constexpr const char* type_name = "velmora_engine";
    static void describe(qv::TypeBuilder<velmora_engine>& t);

    /// The Android class whose static "ctx" hides the launch splash.
    static constexpr const char* kActivityClass = "com.games.apps.main.MainPanelActivity";

    // ---- Run-wide state ----
    /// The exit prompt is wanted (the home screen's back key raises it).
    inline static bool is_show_prompt = false;
    /// The exit prompt was answered: the home screen reloads its scene and clears this.
    inline static bool is_active_menu = false;
    /// Friends the player invited, as the phone layer last reported.
    inline static int32_t invited_friends = 0;
    /// The phone layer reported a social login.
    inline static bool fb_login = false;
    /// The statics back to how a fresh process starts.
    static void ResetStatics();

    // ---- Set in the scene ----
    qv::Ref<qv::GameObject> privacy_policy_prompt;
    qv::Ref<qv::GameObject> Panel_exitPrompt;
    qv::Ref<qv::GameObject> Panel_rate_us, rate_us_Feedback_prompt;
    /// Stars chosen on the rate-us panel, 0 until one is tapped; kept for the whole run.
    int32_t starGiven = 0;
    /// The cross-promotion screen's pictures; `games` is the one its games button shows now.
    GuiTexture game_bg, txt_bg, txt_exit_text, txt_exit, txt_rateus, txt_back, download_games, more_games,
        games;
    float size = 15;   // enlargement of that screen's buttons, percent of their picture size
    int32_t temp = 0;  // step of the games button's picture swap

    void awake() override;
    /// First run: the privacy prompt and the splash hand-over; afterwards straight to "home".
    void start() override;
    /// Orientation and music, every frame.
    void update() override;
    /// Shows the exit prompt while it is wanted, and hides it and the rate-us panels otherwise.
    void on_gui() override;

    /// The privacy prompt's accept button: never asked again, on to "home".
    void accept_privacy();
    /// The exit prompt's "yes": quits the application.
    void exit_yes();
    /// The exit prompt's "no": back to the home screen, which reloads.
    void exit_no();
    // ---- The rate-us panels, opened from the exit prompt (RateUs does the work) ----
    /// The exit prompt's rate-us button: shows the rate-us panel.
    void openrateUs_prompt();
    /// A star button (the last pressed button): fills the stars up to its number.
    void rateUsStarsTap();
    /// The rate-us panel's submit button (the last pressed button).
    void rate_Yes_btn();
    /// The rate-us panel's "not now": hides it.
    void rate_No_btn();
    /// The feedback prompt's close button.
    void feedBack_close();

    /// The phone layer's social login report; its text is not used.
    void loggedIn(std::string_view msg);
    /// The phone layer's count of invited friends, a decimal number; no text counts as 0 and
    /// anything else changes nothing.
    void gameRequest(std::string_view msg);
    /// Waits 1.5 s, then asks the phone layer to take its launch splash away.
    qv::Routine hide_splash_coroutine();

    /// Draws the full-screen cross-promotion exit screen for one immediate GUI pass.
    void prompt_cp();
    /// One step of the games button's picture swap, while the exit prompt is wanted.
    void SwipeTexture();

  private:
    RateUs rate_us();
    void keep_landscape();
    void apply_music();
};

/// Asks the phone layer around the game to hide its launch splash; the home screen asks too.
void hide_launch_splash(qv::World& world);
