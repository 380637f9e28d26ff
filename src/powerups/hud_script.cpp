// The head-up display's set-up, its per-frame step and the level countdown.
#include "powerups/hud_script.h"

#include <string>

#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/renderers.h"
#include "powerups/hud_store.h"
#include "powerups/hud_widgets.h"
#include "state/game_play_script.h"

namespace {

// One power button and the stock it shows, in the order the display refreshes them.
struct StockButton {
    // A pointer to member rather than an object, so one constexpr table serves any display through
    // `this->*b.button`.
    qv::Ref<qv::GameObject> HUDScript::*button;
    const char* stock_key;
};

constexpr StockButton kStockButtons[] = {
    {&HUDScript::InvisiblePowerButton, "invisiblePowerValue"},
    {&HUDScript::ShieldPowerButton, "shieldPowerValue"},
    {&HUDScript::NoisePowerButton, "noisePowerValue"},
    {&HUDScript::GluePowerButton, "gluePowerValue"},
    {&HUDScript::timePowerButton, "extraLifeValue"},
    {&HUDScript::FreezePowerButton, "allFreezePowerValue"},
};

// The store keeps the count once it has reached this within one attempt.
constexpr int32_t kAllPowersInOnce = 6;

// Gathers the renderers of `go` and its active descendants. An inactive object ends its whole
// branch, so parts hidden when start() runs are not among those set_renderers blinks.
void collect_renderers(qv::GameObject& go, std::vector<qv::Ref<qv::Renderer>>& out) {
    if (!go.active_in_hierarchy()) return;
    for (qv::Renderer* r : go.get_components<qv::Renderer>()) out.emplace_back(r);
    for (qv::Transform* child : go.transform().children()) collect_renderers(child->game_object(), out);
}

}  // namespace

// The strings are the contract: the power table, the routines' own restarts and the button
// messages use these names, so a method renamed or dropped here without them can no longer be
// reached by name.
void HUDScript::describe(qv::TypeBuilder<HUDScript>& t) {
    t.op("OnInvisiblePowerClick", &HUDScript::OnInvisiblePowerClick)
        .op("OnTimerPowerClick", &HUDScript::OnTimerPowerClick)
        .op("OnFreezePowerClick", &HUDScript::OnFreezePowerClick)
        .op("OnShieldPowerClick", &HUDScript::OnShieldPowerClick)
        .op("OnGluePowerClick", &HUDScript::OnGluePowerClick)
        .op("OnNoisePowerClick", &HUDScript::OnNoisePowerClick)
        .op("chk_position", &HUDScript::chk_position)
        .op("chk_empty", &HUDScript::chk_empty)
        .op("Wait_Start_Invisible", &HUDScript::Wait_Start_Invisible)
        .op("Wait_Start_Freeze", &HUDScript::Wait_Start_Freeze)
        .op("Wait_Start_Shield", &HUDScript::Wait_Start_Shield)
        .op("Wait_Start_Glue", &HUDScript::Wait_Start_Glue)
        .op("Wait_Start_Noise", &HUDScript::Wait_Start_Noise)
        .op("Wait_Timer_Start", &HUDScript::Wait_Timer_Start);
    // This class never looks these up, so they have to be filled from outside before start() uses
    // them, unlike the countdown and hack-bar Refs, which are found by name.
    t.field("InvisiblePowerButton", &HUDScript::InvisiblePowerButton)
        .field("timePowerButton", &HUDScript::timePowerButton)
        .field("FreezePowerButton", &HUDScript::FreezePowerButton)
        .field("ShieldPowerButton", &HUDScript::ShieldPowerButton)
        .field("GluePowerButton", &HUDScript::GluePowerButton)
        .field("NoisePowerButton", &HUDScript::NoisePowerButton)
        .field("InvisiblePower_bar", &HUDScript::InvisiblePower_bar)
        .field("FreezePower_bar", &HUDScript::FreezePower_bar)
        .field("ShieldPower_bar", &HUDScript::ShieldPower_bar)
        .field("GluePower_bar", &HUDScript::GluePower_bar)
        .field("NoisePower_bar", &HUDScript::NoisePower_bar)
        .field("first", &HUDScript::first)
        .field("second", &HUDScript::second)
        .field("third", &HUDScript::third)
        .field("forth", &HUDScript::forth)
        .field("fifth", &HUDScript::fifth);
}

void HUDScript::ResetStatics() {
    isVisionTimePrompt = false;
    isLaserPrompt = false;
    isNoisePower = false;
    isFreezePower = false;
    isBothPower = false;
}

void HUDScript::start() {
    isVisionTimePrompt = false;
    isLaserPrompt = false;
    isNoisePower = false;
    currentBar = nullptr;
    // Without it a timed power's press is logged and refused and the hack bar is stepped as
    // inactive; the countdown still runs.
    gps = game_object().get_component<GamePlayScript>();
    if (!gps)
        qv::log::error("HUDScript: no GamePlayScript on \"{}\"; powers cannot start", game_object().name());

    player = world().find("_Player");
    // Emptied first so that a second start does not hold the same renderers twice.
    render.clear();
    if (qv::GameObject* thief = player.get())
        collect_renderers(*thief, render);
    else
        qv::log::error("HUDScript: no \"_Player\" in the level; invisibility will not blink it");

    // Static, so it outlives the level; the count of six has to come from a single attempt.
    GamePlayScript::allPowerInOnceCount = 0;

    TimerLabel = world().find("TimerLabel");
    // int_text leaves this at 0 when the label shows no whole number, and Wait_Timer_Start then
    // stops after its first second unless seconds are added.
    TimerCounter = 0;
    if (!TimerLabel)
        qv::log::error("HUDScript: no \"TimerLabel\"; the countdown has nothing to show");
    else if (!hud_ui::int_text(TimerLabel.get(), TimerCounter))
        qv::log::error("HUDScript: \"TimerLabel\" reads \"{}\", not a whole number of seconds",
                       hud_ui::text(TimerLabel.get()));
    start_routine("Wait_Timer_Start");

    setup_hack_bar();

    // Hidden until press_timed shows them in a slot.
    for (auto bar : {InvisiblePower_bar, FreezePower_bar, ShieldPower_bar, GluePower_bar, NoisePower_bar})
        if (qv::GameObject* go = bar.get()) go->set_active(false);
    for (const StockButton& b : kStockButtons)
        set_stock_label((this->*b.button).get(), hud_store::get_int(world(), b.stock_key));
}

void HUDScript::update() {
    ComputerHackingBar(gps && gps->isComputerHackPowerValueStart);
    // Only the count of six is worth keeping; skipping an unchanged write spares the save a
    // transaction every frame.
    if (GamePlayScript::allPowerInOnceCount == kAllPowersInOnce &&
        hud_store::get_int(world(), "allPowerInOnceCount") != kAllPowersInOnce)
        hud_store::set_int(world(), "allPowerInOnceCount", kAllPowersInOnce);
    // Polled each frame, so a stock changed in the store by other code shows without a call to
    // this class.
    refresh_buttons();
}

void HUDScript::refresh_buttons() {
    for (const StockButton& b : kStockButtons) {
        qv::GameObject* button = (this->*b.button).get();
        if (!button) continue;
        const int32_t stock = hud_store::get_int(world(), b.stock_key);
        set_stock_label(button, stock);
        // The overlay follows the stock alone: 1 hides it, 0 shows it, and a running power leaves
        // it as it is.
        if (qv::GameObject* overlay = button->find_child("disable")) overlay->set_active(stock <= 0);
    }
}

void HUDScript::set_stock_label(qv::GameObject* button, int32_t stock) {
    if (!button) return;
    hud_ui::set_text(button->find_child("value"), std::to_string(stock), button->name() + "/value");
}

// One tick per run: 60 waits a second, becomes 59 and starts the next run. A run that finds 0 ends
// the chain.
qv::Routine HUDScript::Wait_Timer_Start() {
    co_await qv::wait_seconds(1.0);
    // Tested after the wait, so a time power pressed within the last second still counts: 0
    // becomes 10, and the countdown goes on to 9.
    if (TimerCounter <= 0) {
        stop_routine("Wait_Timer_Start");
        co_return;
    }
    // While held, the routine keeps restarting itself, so the countdown goes on from the same
    // number once the flag clears.
    if (!GamePlayScript::levelCompleted_stop_movement) TimerCounter -= 1;
    hud_ui::set_text(TimerLabel.get(), std::to_string(TimerCounter), "TimerLabel");
    start_routine("Wait_Timer_Start");
}
