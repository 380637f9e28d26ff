/*
 * Small null-tolerant helpers that look up one component on a game object at each call, then read
 * or change it. Nothing is cached, so callers keep no component pointers. Readers answer a missing
 * object or component with a neutral value, and of the setters only those for text and pictures
 * log a missing component.
 */
#include "level/level_widgets.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/colliders.h"
#include "platform/ui/animator.h"
#include "platform/ui/btn_name.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"

namespace level_ui {

// Post_FB_Share treats this empty result like an untouched input field and fills in the default
// message.
std::string text(const qv::GameObject* go) {
    const qv::Label* label = go ? go->get_component<qv::Label>() : nullptr;
    return label ? label->text : std::string();
}

void set_text(qv::GameObject* go, std::string_view text) {
    if (!go) return;  // already logged when it was looked up
    if (auto* label = go->get_component<qv::Label>())
        label->text = std::string(text);
    else
        qv::log::error("level_controller: \"{}\" has no Label", go->name());
}

void set_animation(qv::GameObject* go, bool on) {
    if (auto* anim = go ? go->get_component<qv::Animator>() : nullptr) anim->set_enabled(on);
}

// False covers both a missing controller and one switched off.
bool animation_on(const qv::GameObject* go) {
    const qv::Animator* anim = go ? go->get_component<qv::Animator>() : nullptr;
    return anim && anim->enabled();
}

// The flag stays set afterwards, so a panel that opens again must have it cleared first, as
// pause_btn does.
void set_exit(qv::Animator* anim) {
    if (anim) anim->set_bool("exit", true);
}

// Only the sprite's name changes, not its size, so the share prompt fits the size in a separate
// step.
void set_picture(qv::GameObject* go, std::string_view sprite) {
    if (!go) return;
    if (auto* s = go->get_component<qv::Sprite>())
        s->spriteName = std::string(sprite);
    else
        qv::log::error("level_controller: \"{}\" has no Sprite", go->name());
}

std::string picture(const qv::GameObject* go) {
    const qv::Sprite* s = go ? go->get_component<qv::Sprite>() : nullptr;
    return s ? s->spriteName : std::string();
}

void set_slider(qv::GameObject* go, float value) {
    if (auto* slider = go ? go->get_component<qv::Slider>() : nullptr) slider->set_value(value);
}

// The music slider passes the current volume as fallback: with 0.7 set and no slider component,
// 0.7 is kept.
float slider_value(const qv::GameObject* go, float fallback) {
    const qv::Slider* slider = go ? go->get_component<qv::Slider>() : nullptr;
    return slider ? slider->value() : fallback;
}

void set_collider(qv::GameObject* go, bool on) {
    if (auto* box = go ? go->get_component<qv::BoxCollider>() : nullptr) box->set_enabled(on);
}

bool collider_on(const qv::GameObject* go) {
    const qv::BoxCollider* box = go ? go->get_component<qv::BoxCollider>() : nullptr;
    return box && box->enabled();
}

std::string last_button() {
    return qv::ui::BtnName;
}

}  // namespace level_ui
