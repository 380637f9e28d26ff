// The game's shared state: coin balance, power-up stock, settings copies, tutorial progress and the
// per-attempt flags through which the thief, the hazards, the HUD and the level controller talk.
#pragma once

#include "platform/core/component.h"

#include <cstdint>

namespace qv {
class Prefs;
}

/// The process-wide game state (statics) and, as a component on "UI Root" of the gameplay scene,
/// the per-attempt power flags. Its start loads every stored key (writing defaults for absent ones).
class GamePlayScript : public qv::Component {
public:
    static constexpr const char* type_name = "GamePlayScript";
    static void describe(qv::TypeBuilder<GamePlayScript>& t);

    // ---- Per-attempt signals ----
    inline static bool islevelCompleted = false;             // the thief took the exit with a key
    inline static bool isLevelOver = false;                  // a capture happened
    inline static bool levelCompleted_stop_movement = false;  // movement hold: thief, countdown, hazards stand still
    inline static bool isMoreBtnActive = false;               // the power-up tray is open
    inline static bool isTutCollide = false;
    inline static bool isTutMoneyCollider = false;
    inline static bool iskeyFound = false;
    inline static bool isComputerTutorial = false;
    inline static int32_t level_target = 0;          // money placed in the level
    inline static int32_t noOfTimePowerCollected = 0;  // extra-time uses this level
    inline static int32_t currentGamePlayMoney = 0;    // money collected this level

    // ---- Copies of stored settings and counters ----
    inline static bool isMute = false;
    inline static bool isTutorial_mode3 = false;
    inline static bool isJoystick = false;
    inline static bool isSelectionPrompt = false;
    inline static bool isTutorial = false;
    inline static bool isTutorial_level2 = false;
    inline static bool isTutorial_level3 = false;
    inline static float musicVolume = 0.0f;
    inline static int32_t Total_cash = 0;
    inline static int32_t ShowHighestScore = 0;
    inline static int32_t Total_Stars = 0;
    inline static int32_t invisiblePowerValue = 0;
    inline static int32_t allFreezePowerValue = 0;
    inline static int32_t shieldPowerValue = 0;
    inline static int32_t gluePowerValue = 0;
    inline static int32_t noisePowerValue = 0;
    inline static int32_t extraLifeValue = 0;
    inline static int32_t invisible_power_count = 0;
    inline static int32_t freeze_power_count = 0;
    inline static int32_t shield_power_count = 0;
    inline static int32_t glue_power_count = 0;
    inline static int32_t noise_power_count = 0;
    inline static int32_t extra_time_count = 0;
    inline static int32_t allPowerInOnceCount = 0;

    // ---- Per-attempt power flags and the terminal hack (this component on "UI Root") ----
    bool isInvisiblePowerValueStart = false;
    bool isAllFreezePowerValueStart = false;
    bool isShieldPowerValueStart = false;
    bool isGluePowerValueStart = false;
    bool isNoisePowerValueStart = false;
    bool isComputerHackPowerValueStart = false;
    float isComputerHackPowerAmount = 0.0f;  // hack bar progress, 0 to 1
    bool isTutorialCompleted = false;

    /// Clears the per-level fields, then reads every stored key in a fixed order, storing the
    /// default of each absent one.
    void LoadGameState();
    /// Marks the tutorials complete (and stores it) once none of the three mode-1 tutorials is pending.
    void CheckTutorialsDone();

    /// Every static back to its process-start value (zero or false); for tests and a fresh run.
    static void ResetStatics();

    void start() override { LoadGameState(); }
    void update() override { CheckTutorialsDone(); }

private:
    qv::Prefs& prefs() const;
};
