/*
 * Reads a bundle's worth from its object name and pays it out on the thief's first touch. The
 * money is added to the attempt's shared total at once; the routine that follows only animates the
 * label and coin icon, then destroys the bundle. Since the total already holds the new value, the
 * label ends on it whatever the counting showed.
 */
#include "hazards/money_found.h"

#include <charconv>
#include <string>

#include "menus/sound_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/colliders.h"
#include "platform/render/renderers.h"
#include "powerups/hud_store.h"
#include "powerups/hud_widgets.h"
#include "state/game_play_script.h"
#include "state/saturating.h"

namespace {

// The label counts up by this much a frame for this many frames, then shows the true total.
constexpr int32_t kCountStep = 5;
constexpr int32_t kCountFrames = 10;
constexpr double kCountDelay = 0.5;

}  // namespace

// Takes the text between the first two underscores: "money_50_2" gives "50", then 50. On failure
// `value` is left untouched.
bool money_value(std::string_view name, int32_t& value) {
    const size_t cut = name.find('_');
    if (cut == std::string_view::npos) return false;
    std::string_view piece = name.substr(cut + 1);
    piece = piece.substr(0, piece.find('_'));
    if (piece.empty()) return false;
    int32_t v = 0;
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), v);
    // Both tests are needed: `ec` catches text that is no number or overflows 32 bits, the end
    // check catches trailing characters such as "50x".
    if (ec != std::errc() || end != piece.data() + piece.size()) return false;
    value = v;
    return true;
}

void money_found::describe(qv::TypeBuilder<money_found>& t) {
    t.op("money_counting", &money_found::money_counting);
}

void money_found::awake() {
    int32_t value = 0;
    if (!money_value(game_object().name(), value))
        qv::log::error("money_found: bundle \"{}\" carries no value in its name (name it like \"money_50\")",
                       game_object().name());
}

void money_found::start() {
    isMoneyTook = false;
    currentMoney = world().find("currentMoney");
    coin_icon = world().find("coin_icon");
    if (!currentMoney) qv::log::error("money_found: no \"currentMoney\" label to count on");
    if (!coin_icon) qv::log::error("money_found: no \"coin_icon\" to animate");
}

void money_found::on_collision_enter(qv::Collider& other) {
    if (!other.game_object().compare_tag("Player") || taken_) return;
    // Set before the payout, because the object lives on until the count ends and a second contact
    // must not pay again.
    taken_ = true;
    // Off at once: the thief still touches the bundle in the next steps.
    if (auto* box = game_object().get_component<qv::BoxCollider>()) box->set_enabled(false);
    if (!hud_store::muted(world()))
        if (SoundController* sc = SoundController::INSTANCE.get()) sc->PlayCoinCollect();
    for (const char* child : {"img", "coin_particle"})
        if (qv::GameObject* go = game_object().find_child(child)) go->set_active(true);
    if (auto* sprite = game_object().get_component<qv::SpriteRenderer>()) sprite->set_enabled(false);
    int32_t value = 0;
    if (money_value(game_object().name(), value))
        GamePlayScript::currentGamePlayMoney = saturating_add(GamePlayScript::currentGamePlayMoney, value);
    isMoneyTook = true;
    start_routine("money_counting");
}

qv::Routine money_found::money_counting() {
    hud_ui::set_animation(coin_icon.get(), true);
    co_await qv::wait_seconds(kCountDelay);
    int32_t v = 0;
    if (currentMoney && !hud_ui::int_text(currentMoney.get(), v))
        qv::log::error("money_found: \"currentMoney\" reads \"{}\", not a whole number",
                       hud_ui::text(currentMoney.get()));
    int32_t k = 0;
    co_await qv::next_frame();
    for (;;) {
        v = saturating_add(v, kCountStep);
        hud_ui::set_text(currentMoney.get(), std::to_string(v), "currentMoney");
        k += 1;
        // The eleventh pass leaves without waiting, so the true total overwrites its value in the
        // same frame. From 100 the label shows 105 up to 150, then the total.
        if (k > kCountFrames) break;
        co_await qv::next_frame();
    }
    // Read now rather than at the touch, so money from other bundles taken during the count is
    // included.
    hud_ui::set_text(currentMoney.get(), std::to_string(GamePlayScript::currentGamePlayMoney),
                     "currentMoney");
    hud_ui::set_animation(coin_icon.get(), false);
    if (qv::GameObject* icon = coin_icon.get())
        icon->transform().set_local_scale(qv::Vec3(-1.25f, 1.25f, 1.0f));
    // Must come last: the routine belongs to this object and still uses it above.
    world().destroy(game_object());
}
