// Spending power-ups: the six presses, the bar slots and the timed routines that let a power run out.
#include <optional>
#include <string>

#include "menus/sound_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/renderers.h"
#include "powerups/hud_script.h"
#include "powerups/hud_store.h"
#include "powerups/hud_widgets.h"
#include "platform/store/prefs.h"
#include "state/game_play_script.h"
#include "state/saturating.h"

/// Everything that differs between the five timed powers.
struct HUDScript::TimedPower {
    const char* stock_key;
    // Static copy of the stored stock, refreshed on a press; the number in the store, not this
    // one, decides whether a press is allowed.
    int32_t* stock;
    const char* usage_key;
    int32_t* usage;
    bool GamePlayScript::*flag;
    qv::Ref<qv::GameObject> HUDScript::*button;
    qv::Ref<qv::GameObject> HUDScript::*bar;
    float HUDScript::*timer;
    const char* routine;
    const char* tutorial_key;  // the stored tutorial whose card reacts to the first use
    bool* tutorial_flag;
};

namespace {

using P = HUDScript::TimedPower;

// Drain per cycle: a one-second cycle for most powers, a 0.2 s blink cycle for invisibility.
constexpr float kSecondStep = 0.05f;
// 0.01 every 0.2 s is 0.05 a second, the same rate as kSecondStep, so each timed power lasts about
// 20 seconds from full.
constexpr float kBlinkStep = 0.01f;
constexpr double kBlinkHalf = 0.1;
// Slots are matched to a bar by position; the editor's float noise stays well below this.
constexpr float kSlotTolerance = 0.00001f;

// The table entries are passed by reference and must stay single objects: press_timed recognises
// freeze by its address, and the routines keep the reference across their waits.
const P kInvisible{"invisiblePowerValue",
                   &GamePlayScript::invisiblePowerValue,
                   "invisible_power_count",
                   &GamePlayScript::invisible_power_count,
                   &GamePlayScript::isInvisiblePowerValueStart,
                   &HUDScript::InvisiblePowerButton,
                   &HUDScript::InvisiblePower_bar,
                   &HUDScript::InvisibleTimer,
                   "Wait_Start_Invisible",
                   "isTutorial_level2",
                   &HUDScript::isVisionTimePrompt};
const P kFreeze{"allFreezePowerValue",
                &GamePlayScript::allFreezePowerValue,
                "freeze_power_count",
                &GamePlayScript::freeze_power_count,
                &GamePlayScript::isAllFreezePowerValueStart,
                &HUDScript::FreezePowerButton,
                &HUDScript::FreezePower_bar,
                &HUDScript::FreezeTimer,
                "Wait_Start_Freeze",
                "isTutorial_level3",
                &HUDScript::isFreezePower};
const P kShield{"shieldPowerValue",
                &GamePlayScript::shieldPowerValue,
                "shield_power_count",
                &GamePlayScript::shield_power_count,
                &GamePlayScript::isShieldPowerValueStart,
                &HUDScript::ShieldPowerButton,
                &HUDScript::ShieldPower_bar,
                &HUDScript::ShieldTimer,
                "Wait_Start_Shield",
                "isTutorial_level2",
                &HUDScript::isLaserPrompt};
const P kGlue{"gluePowerValue",
              &GamePlayScript::gluePowerValue,
              "glue_power_count",
              &GamePlayScript::glue_power_count,
              &GamePlayScript::isGluePowerValueStart,
              &HUDScript::GluePowerButton,
              &HUDScript::GluePower_bar,
              &HUDScript::GlueTimer,
              "Wait_Start_Glue",
              "isTutorial_level3",
              &HUDScript::isBothPower};
const P kNoise{"noisePowerValue",
               &GamePlayScript::noisePowerValue,
               "noise_power_count",
               &GamePlayScript::noise_power_count,
               &GamePlayScript::isNoisePowerValueStart,
               &HUDScript::NoisePowerButton,
               &HUDScript::NoisePower_bar,
               &HUDScript::NoiseTimer,
               "Wait_Start_Noise",
               "isTutorial_level3",
               &HUDScript::isNoisePower};

}  // namespace

// ---------------------------------------------------------------- presses

void HUDScript::OnInvisiblePowerClick() {
    press_timed(kInvisible);
}
void HUDScript::OnFreezePowerClick() {
    press_timed(kFreeze);
}
void HUDScript::OnShieldPowerClick() {
    press_timed(kShield);
}
void HUDScript::OnGluePowerClick() {
    press_timed(kGlue);
}
void HUDScript::OnNoisePowerClick() {
    press_timed(kNoise);
}

void HUDScript::play_power_sound() {
    if (hud_store::muted(world())) return;
    if (SoundController* sc = SoundController::INSTANCE.get()) sc->PlaypowerUpCollect();
}

// Common path of the five timed powers: check, spend, claim a slot, show the bar, then start the
// routine that later ends the power through end_power.
void HUDScript::press_timed(const TimedPower& p) {
    // The press always answers with the sound, even when it is then refused.
    play_power_sound();
    GamePlayScript* state = gps.get();
    if (!state) {
        qv::log::error("HUDScript: no game state to start {} on", p.routine);
        return;
    }
    // A power already running cannot be pressed again, so no stock is spent on it and its bar does
    // not take a second slot.
    if (state->*p.flag || hud_store::get_int(world(), p.stock_key) < 1) return;

    {
        // The stock spent and the use counted reach the disk together.
        std::optional<qv::Prefs::Batch> batch;
        // The block bounds the batch's life: both writes fall inside it, and it is gone before the
        // label is refreshed.
        if (qv::Prefs* prefs = world().find_service<qv::Prefs>()) batch.emplace(*prefs);
        *p.stock = hud_store::get_int(world(), p.stock_key) - 1;
        hud_store::set_int(world(), p.stock_key, *p.stock);
        *p.usage = saturating_add(hud_store::get_int(world(), p.usage_key), 1);
        hud_store::set_int(world(), p.usage_key, *p.usage);
    }
    // Counts presses, not different powers; update() watches for it to reach 6, and start() sets
    // it back to 0.
    GamePlayScript::allPowerInOnceCount += 1;
    set_stock_label((this->*p.button).get(), hud_store::get_int(world(), p.stock_key));

    // The other four start from what their timer holds, which is 1 at first and again after
    // end_power.
    if (&p == &kFreeze) FreezeTimer = 1;
    state->*p.flag = true;
    // Has to run before the bar is placed, because it writes `bar_position`. With no empty slot
    // the bar goes to (0, 0, 0).
    chk_position();
    if (qv::GameObject* bar = (this->*p.bar).get()) {
        bar->transform().set_local_position(bar_position);
        bar->set_active(true);
    } else {
        qv::log::error("HUDScript: {} has no bar to show", p.routine);
    }
    start_routine(p.routine);
    if (hud_store::get_bool(world(), p.tutorial_key)) *p.tutorial_flag = true;
}

// Unlike the timed powers this one has no flag, slot or routine: the seconds are added at once, so
// presses in a row add up, two of them giving 20 seconds.
void HUDScript::OnTimerPowerClick() {
    play_power_sound();
    if (hud_store::get_int(world(), "extraLifeValue") < 1) return;
    {
        std::optional<qv::Prefs::Batch> batch;
        if (qv::Prefs* prefs = world().find_service<qv::Prefs>()) batch.emplace(*prefs);
        GamePlayScript::extraLifeValue = hud_store::get_int(world(), "extraLifeValue") - 1;
        hud_store::set_int(world(), "extraLifeValue", GamePlayScript::extraLifeValue);
        GamePlayScript::extra_time_count = saturating_add(hud_store::get_int(world(), "extra_time_count"), 1);
        hud_store::set_int(world(), "extra_time_count", GamePlayScript::extra_time_count);
    }
    GamePlayScript::allPowerInOnceCount += 1;
    set_stock_label(timePowerButton.get(), hud_store::get_int(world(), "extraLifeValue"));

    GamePlayScript::noOfTimePowerCollected += 1;
    TimerCounter += 10;
    const qv::Vec3 origin(0, 0, 0);
    const qv::Quat none(1, 0, 0, 0);
    if (qv::GameObject* effect = world().instantiate("ScoreEffect", origin, none))
        world().destroy(*effect, 2.0);
    hud_ui::set_text(TimerLabel.get(), std::to_string(TimerCounter), "TimerLabel");
}

// ---------------------------------------------------------------- slots

void HUDScript::chk_position() {
    // Set first so that a failed search does not leave the place of an earlier bar behind.
    bar_position = qv::Vec3(0, 0, 0);
    for (auto slot : {first, second, third, forth, fifth}) {
        qv::GameObject* go = slot.get();
        if (!go || !go->compare_tag("empty")) continue;
        bar_position = go->transform().local_position();
        // The tag is the reservation: with the first slot "filled", the next power takes the
        // second.
        go->set_tag("filled");
        return;
    }
}

void HUDScript::chk_empty() {
    qv::GameObject* bar = currentBar.get();
    if (!bar) return;
    // No record ties a bar to its slot; the link is the position press_timed copied from it. A bar
    // moved in between, or placed at the fallback origin, matches no slot unless one lies there.
    const qv::Vec3 at = bar->transform().local_position();
    for (auto slot : {first, second, third, forth, fifth}) {
        qv::GameObject* go = slot.get();
        if (!go || glm::distance(go->transform().local_position(), at) > kSlotTolerance) continue;
        go->set_tag("empty");
        return;
    }
}

// ---------------------------------------------------------------- timed routines

void HUDScript::end_power(const TimedPower& p) {
    // Once this is down, the cycle that called end_power does not start another.
    if (GamePlayScript* state = gps.get()) state->*p.flag = false;
    this->*p.timer = 1;
    qv::GameObject* bar = (this->*p.bar).get();
    hud_ui::set_fill(bar, 1);
    // chk_empty takes its bar from `currentBar`, so this must be set before the call.
    currentBar = bar;
    chk_empty();
    play_power_sound();
    if (bar) bar->set_active(false);
}

// One cycle: draw, wait a second, take a step, restart. From full the bar shows 1, 0.95, 0.9 and
// so on; the cycle that finds nothing left calls end_power, a second after it drew the bar empty.
// `p` must outlive the wait.
qv::Routine HUDScript::timed_cycle(const TimedPower& p) {
    hud_ui::set_fill((this->*p.bar).get(), this->*p.timer);
    co_await qv::wait_seconds(1.0);
    float& t = this->*p.timer;
    if (t > 0) {
        // A prompt or the end of the level holds the power at what it has left.
        if (!GamePlayScript::levelCompleted_stop_movement) t -= kSecondStep;
    } else {
        end_power(p);
    }
    // Read after the wait, as the state can have changed during it; a flag lowered elsewhere also
    // breaks the chain here.
    GamePlayScript* state = gps.get();
    if (state && state->*p.flag)
        start_routine(p.routine);
    else
        stop_routine(p.routine);
}

qv::Routine HUDScript::Wait_Start_Freeze() {
    // Not a coroutine itself: it hands back the one from timed_cycle, giving the shared body a
    // name that can be started for this power alone.
    return timed_cycle(kFreeze);
}
qv::Routine HUDScript::Wait_Start_Shield() {
    return timed_cycle(kShield);
}
qv::Routine HUDScript::Wait_Start_Glue() {
    return timed_cycle(kGlue);
}
qv::Routine HUDScript::Wait_Start_Noise() {
    return timed_cycle(kNoise);
}

void HUDScript::set_renderers(bool on) {
    for (auto& r : render)
        if (qv::Renderer* renderer = r.get()) renderer->set_enabled(on);
}

// The blinking counterpart of timed_cycle: the thief is shown for the first 0.1 s, hidden for the
// second, then the timer takes one step. The blinking goes on while a finished level holds the
// timer.
qv::Routine HUDScript::Wait_Start_Invisible() {
    hud_ui::set_fill(InvisiblePower_bar.get(), InvisibleTimer);
    co_await qv::wait_seconds(kBlinkHalf);
    set_renderers(false);
    co_await qv::wait_seconds(kBlinkHalf);
    set_renderers(true);
    if (InvisibleTimer > 0) {
        if (!GamePlayScript::levelCompleted_stop_movement) InvisibleTimer -= kBlinkStep;
    } else {
        end_power(kInvisible);
    }
    GamePlayScript* state = gps.get();
    if (state && state->isInvisiblePowerValueStart) {
        // The new cycle takes over the blinking, so this one leaves before the closing wait, which
        // is only for the end of the power.
        start_routine("Wait_Start_Invisible");
        co_return;
    }
    // Whatever blink phase the end met, the thief is left visible.
    co_await qv::wait_seconds(kBlinkHalf);
    set_renderers(true);
}
