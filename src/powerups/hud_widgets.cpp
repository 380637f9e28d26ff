/*
 * Looks up a label, sprite or animator on a scene object and reads or writes one value on it. Each
 * call fetches the component afresh and accepts a null object, so callers can pass their Refs
 * unchecked. Only a text write to an object without a label is logged; other misses are silent.
 */
#include "powerups/hud_widgets.h"

#include <charconv>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/animator.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace hud_ui {

std::string text(const qv::GameObject* go) {
    const qv::Label* label = go ? go->get_component<qv::Label>() : nullptr;
    return label ? label->text : std::string();
}

void set_text(qv::GameObject* go, std::string_view text, std::string_view who) {
    if (!go) return;  // a missing object was reported when it was looked up
    if (auto* label = go->get_component<qv::Label>())
        label->text = std::string(text);
    else
        qv::log::error("HUD: \"{}\" has no Label to show \"{}\"", who, text);
}

bool int_text(const qv::GameObject* go, int32_t& out) {
    const std::string s = text(go);
    int32_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character that does not fit, so "90s" gives 90 with `end`
    // short of the end and is refused, as are an empty text and a number beyond int32_t. `out` is
    // written only past this test.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return false;
    out = v;
    return true;
}

float fill(const qv::GameObject* go) {
    const qv::Sprite* sprite = go ? go->get_component<qv::Sprite>() : nullptr;
    return sprite ? sprite->fill_amount() : 0.0f;
}

void set_fill(qv::GameObject* go, float amount) {
    if (auto* sprite = go ? go->get_component<qv::Sprite>() : nullptr) sprite->set_fill_amount(amount);
}

void set_animation(qv::GameObject* go, bool on) {
    if (auto* anim = go ? go->get_component<qv::Animator>() : nullptr) anim->set_enabled(on);
}

bool animation_on(const qv::GameObject* go) {
    const qv::Animator* anim = go ? go->get_component<qv::Animator>() : nullptr;
    return anim && anim->enabled();
}

}  // namespace hud_ui
