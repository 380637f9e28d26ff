/*
 * Fills the shared game state from the preference store and keeps the tutorial-complete flag up to
 * date. Loading runs at the component's start and writes a default for each absent key, so the
 * check made on updates finds the tutorial keys already stored. Most of the state is static and
 * outlives the component, which is why a separate reset exists.
 */
#include "state/game_play_script.h"

#include "platform/core/fields.h"
#include "platform/core/world.h"
#include "platform/store/prefs.h"
#include "state/prefs_codec.h"

namespace {

// Key present: the store wins. Absent: the default goes into the field and into the store.
void load(qv::Prefs& p, const char* key, int32_t& field, int32_t fallback) {
    // Presence decides, not value: a stored balance of 0 stays 0 and does not turn back into the
    // default 1000.
    if (p.has_key(key)) {
        field = p.get_int(key);
    } else {
        field = fallback;
        p.set_int(key, fallback);
    }
}

void load(qv::Prefs& p, const char* key, float& field, float fallback) {
    if (p.has_key(key)) {
        field = p.get_float(key);
    } else {
        field = fallback;
        p.set_float(key, fallback);
    }
}

// The field's type picks the overload, since a non-const reference binds only to its exact type.
// Changing a field's type therefore also changes how its key is read and written.
void load(qv::Prefs& p, const char* key, bool& field, bool fallback) {
    if (p.has_key(key)) {
        field = PrefsCodec::LoadBool(p, key);
    } else {
        field = fallback;
        PrefsCodec::StoreBool(p, key, fallback);
    }
}

}  // namespace

// Publishes both methods under their names, so renaming one means checking whatever uses its
// string.
void GamePlayScript::describe(qv::TypeBuilder<GamePlayScript>& t) {
    t.op("LoadGameState", &GamePlayScript::LoadGameState).op("CheckTutorialsDone", &GamePlayScript::CheckTutorialsDone);
}

// The store is a service of the component's world, so this works only while the component belongs
// to one.
qv::Prefs& GamePlayScript::prefs() const { return world().service<qv::Prefs>(); }

// Running it again replaces the in-memory settings and counters with the stored ones, so a change
// not yet written to the store is lost.
void GamePlayScript::LoadGameState() {
    isLevelOver = false;
    isMoreBtnActive = false;
    isTutCollide = false;
    isTutMoneyCollider = false;
    isComputerTutorial = false;
    iskeyFound = false;
    noOfTimePowerCollected = 0;
    currentGamePlayMoney = 0;
    allPowerInOnceCount = 0;

    qv::Prefs& p = prefs();
    load(p, "ShowHighestScore", ShowHighestScore, 0);
    load(p, "isMute", isMute, false);
    load(p, "musicVolume", musicVolume, 1.0f);
    // The tutorial flags default to true here although the statics begin as false: with an empty
    // store, the tutorials become pending only once this has run.
    load(p, "isTutorial", isTutorial, true);
    load(p, "isTutorial_level2", isTutorial_level2, true);
    load(p, "isTutorial_level3", isTutorial_level3, true);
    load(p, "isTutorial_mode3", isTutorial_mode3, true);
    load(p, "isJoystick", isJoystick, false);
    load(p, "isSelectionPrompt", isSelectionPrompt, true);
    load(p, "Total_cash", Total_cash, 1000);
    load(p, "invisiblePowerValue", invisiblePowerValue, 0);
    load(p, "allFreezePowerValue", allFreezePowerValue, 0);
    load(p, "extraLifeValue", extraLifeValue, 0);
    load(p, "shieldPowerValue", shieldPowerValue, 0);
    load(p, "gluePowerValue", gluePowerValue, 0);
    load(p, "noisePowerValue", noisePowerValue, 0);
    load(p, "Total_Stars", Total_Stars, Total_Stars);  // absent: the current value is written unchanged
    load(p, "isTutorialCompleted", isTutorialCompleted, false);
    load(p, "invisible_power_count", invisible_power_count, 0);
    load(p, "freeze_power_count", freeze_power_count, 0);
    load(p, "shield_power_count", shield_power_count, 0);
    load(p, "glue_power_count", glue_power_count, 0);
    load(p, "extra_time_count", extra_time_count, 0);
    load(p, "noise_power_count", noise_power_count, 0);
    load(p, "allPowerInOnceCount", allPowerInOnceCount, 0);
}

// Reads the store, not the static copies, so a finished tutorial counts only after its key has
// been written. Stored values 0, 0 and 1 still leave one pending; 0, 0 and 0 complete the set. The
// mode-3 tutorial has no say.
void GamePlayScript::CheckTutorialsDone() {
    qv::Prefs& p = prefs();
    if (p.get_int("isTutorial") != 1 && p.get_int("isTutorial_level2") != 1 && p.get_int("isTutorial_level3") != 1) {
        isTutorialCompleted = true;
        PrefsCodec::StoreBool(p, "isTutorialCompleted", true);
    }
}

// Touches memory only: stored keys keep their values, and the next load brings them back. Until
// then the settings hold zeros, not the load defaults, so the music volume is 0 and not 1. The
// per-attempt power flags and isTutorialCompleted belong to a component instance and are not
// changed here.
void GamePlayScript::ResetStatics() {
    islevelCompleted = isLevelOver = levelCompleted_stop_movement = isMoreBtnActive = false;
    isTutCollide = isTutMoneyCollider = iskeyFound = isComputerTutorial = false;
    level_target = noOfTimePowerCollected = currentGamePlayMoney = 0;
    isMute = isTutorial_mode3 = isJoystick = isSelectionPrompt = false;
    isTutorial = isTutorial_level2 = isTutorial_level3 = false;
    musicVolume = 0.0f;
    Total_cash = ShowHighestScore = Total_Stars = 0;
    invisiblePowerValue = allFreezePowerValue = shieldPowerValue = gluePowerValue = noisePowerValue = 0;
    extraLifeValue = 0;
    invisible_power_count = freeze_power_count = shield_power_count = glue_power_count = 0;
    noise_power_count = extra_time_count = allPowerInOnceCount = 0;
}
