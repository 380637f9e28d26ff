// HUDScript: the in-level head-up display. It spends power-ups from the store, raises the power
// flags the hazards honour, shows a draining bar per running power in one of five slots, runs the
// level countdown in "TimerLabel" and the terminal-hack bar with its keypad.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace qv {
class GameObject;
class Renderer;
}  // namespace qv
class GamePlayScript;

/// Sits on "UI Root" next to the game-state component; the level controller enables it when it
/// places a level, and its start reads the level's seconds from "TimerLabel".
class HUDScript : public qv::Component {
  public:
    static constexpr const char* type_name = "HUDScript";
    static void describe(qv::TypeBuilder<HUDScript>& t);

    // ---- First-use signals for the level-2 and level-3 tutorials (read and cleared there) ----
    inline static bool isVisionTimePrompt = false;  // invisibility used while "isTutorial_level2"
    inline static bool isLaserPrompt = false;       // shield used while "isTutorial_level2"
    inline static bool isNoisePower = false;        // noise used while "isTutorial_level3"
    inline static bool isFreezePower = false;       // freeze used while "isTutorial_level3"
    inline static bool isBothPower = false;         // glue used while "isTutorial_level3"

    // ---- Found at start ----
    qv::Ref<GamePlayScript> gps;                // the game-state component on this same object
    qv::Ref<qv::GameObject> player;             // "_Player"
    std::vector<qv::Ref<qv::Renderer>> render;  // every renderer of the thief and below it

    // ---- Power buttons (each has children "value", a label, and "disable", an overlay) ----
    qv::Ref<qv::GameObject> InvisiblePowerButton, timePowerButton, FreezePowerButton, ShieldPowerButton,
        GluePowerButton, NoisePowerButton;

    // ---- Bars of the timed powers (sprites whose fill amount shows the time left) ----
    qv::Ref<qv::GameObject> InvisiblePower_bar, FreezePower_bar, ShieldPower_bar, GluePower_bar,
        NoisePower_bar;
    /// Fraction of each power left; 1 while idle.
    float InvisibleTimer = 1, FreezeTimer = 1, ShieldTimer = 1, GlueTimer = 1, NoiseTimer = 1;

    // ---- Bar slots, in the order they are taken; tagged "empty" or "filled" ----
    qv::Ref<qv::GameObject> first, second, third, forth, fifth;
    qv::Vec3 bar_position{0, 0, 0};      // local position of the slot chosen last
    qv::Ref<qv::GameObject> currentBar;  // the bar whose slot is being freed

    // ---- Level countdown ----
    qv::Ref<qv::GameObject> TimerLabel;  // "TimerLabel"
    int32_t TimerCounter = 0;            // seconds left in the attempt

    // ---- Terminal hack bar and keypad ----
    qv::Ref<qv::GameObject> BaseBar;                // "UI Root/Panel_GamePlay/BaseBar"
    qv::Ref<qv::GameObject> BarToFill;              // its child "BarToFill", a sprite
    qv::Ref<qv::GameObject> PasswordSystemManager;  // the keypad panel, hidden at start
    qv::Ref<qv::GameObject> PasswordLabel_0, PasswordLabel_1, PasswordLabel_2, PasswordLabel_3;
    int32_t PasswordCounter = 0;  // keypad presses so far

    void start() override;
    void update() override;

    // ---- Button handlers ----
    void OnInvisiblePowerClick();
    void OnTimerPowerClick();
    void OnFreezePowerClick();
    void OnShieldPowerClick();
    void OnGluePowerClick();
    void OnNoisePowerClick();

    /// Takes the first "empty" slot (tagging it "filled") and records its place in `bar_position`;
    /// (0, 0, 0) when none is free.
    void chk_position();
    /// Frees the slot at `currentBar`'s local position.
    void chk_empty();

    // ---- Routines, one cycle per run; each starts itself again by name ----
    qv::Routine Wait_Start_Invisible();
    qv::Routine Wait_Start_Freeze();
    qv::Routine Wait_Start_Shield();
    qv::Routine Wait_Start_Glue();
    qv::Routine Wait_Start_Noise();
    qv::Routine Wait_Timer_Start();

    /// The hack bar's step, once a frame: fills by 0.01 while `isActivate`, else drains by 0.05.
    void ComputerHackingBar(bool isActivate);
    /// Records the character after the "_" of `button`'s name in the next of the four labels.
    void OnPasswordClick(qv::GameObject& button);

    /// Every static back to false (a fresh run, tests).
    static void ResetStatics();

    /// What differs between the five timed powers (their table lives with the presses).
    struct TimedPower;

  private:
    void press_timed(const TimedPower& p);
    qv::Routine timed_cycle(const TimedPower& p);
    void end_power(const TimedPower& p);
    void refresh_buttons();
    void set_stock_label(qv::GameObject* button, int32_t stock);
    void setup_hack_bar();
    void set_renderers(bool on);
    void play_power_sound();
};
