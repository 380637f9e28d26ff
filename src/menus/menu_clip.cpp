/*
 * Each frame late_update takes the state time of the nearest controller and pose() turns it into
 * an offset from the rest pose that start() recorded. Poses are computed from time, not added up,
 * so frame rate doesn't alter them and a clip can be entered at any time. The rest pose and
 * exit_at_ are the only values kept between frames. A clip name without a branch in pose() leaves
 * the object alone.
 */
#include "menus/menu_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/ui/animator.h"
#include "platform/ui/widget.h"

namespace {

constexpr float kPi = 3.14159265f;

float ease(float t) {
    // The clamp lets callers pass times before or after the motion: it rests at 0 or 1 there. In
    // between, 0.25 gives about 0.16 and 0.5 gives 0.5.
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

void MenuClip::describe(qv::TypeBuilder<MenuClip>& t) {
    t.field("clip", &MenuClip::clip).field("side", &MenuClip::side);
}

qv::Animator* MenuClip::controller() const {
    // Begins at the object itself, so its own controller wins over one further up.
    for (const qv::Transform* t = &transform(); t; t = t->parent())
        if (auto* anim = t->game_object().get_component<qv::Animator>()) return anim;
    return nullptr;
}

void MenuClip::on_enable() {
    // A panel shown again opens afresh, as a controller does when its object comes back.
    exit_at_ = -1;
    if (qv::Animator* anim = clip == "panel_pop" ? controller() : nullptr) anim->set_bool("exit", false);
}

void MenuClip::start() {
    rest_position_ = transform().local_position();
    rest_scale_ = transform().local_scale();
    rest_turn_ = transform().local_euler_angles().z;
    if (const auto* w = game_object().get_component<qv::Widget>()) rest_alpha_ = w->alpha();
}

void MenuClip::set_alpha(float a) {
    if (auto* w = game_object().get_component<qv::Widget>())
        w->set_alpha(rest_alpha_ * std::clamp(a, 0.0f, 1.0f));
}

void MenuClip::late_update() {
    const qv::Animator* anim = controller();
    if (!anim || !anim->is_active_and_enabled()) return;  // a stopped controller holds its pose
    pose(static_cast<float>(anim->state_time()), *anim);
}

void MenuClip::pose(float t, const qv::Animator& anim) {
    qv::Transform& tr = transform();
    if (clip == "title_exit") {
        tr.set_local_position(rest_position_ + qv::Vec3(0, 240 * ease(t / 0.5f), 0));
        set_alpha(1 - t / 0.4f);
    } else if (clip == "figure_run") {
        const float run = ease(t / 1.2f);
        const float bob = run < 1 ? 10 * std::abs(std::sin(t * 14)) : 0;
        tr.set_local_position(rest_position_ + qv::Vec3(190 * run, bob, 0));
    } else if (clip == "wheel_spin") {
        tr.set_local_euler_angles({0, 0, rest_turn_ - 540 * t});
    } else if (clip == "cloud_pass") {
        const float away = 1100 * side;
        // With side -1 the cloud starts at -1100, is in place by 0.7 s, sways by up to 18 units,
        // and goes back out to -1100 between 4 and 5 s.
        const float x =
            t < 4 ? away * (1 - ease(t / 0.7f)) + 18 * side * std::sin(t * 1.7f) : away * ease(t - 4);
        tr.set_local_position(rest_position_ + qv::Vec3(x, 0, 0));
    } else if (clip == "cloud_haze") {
        set_alpha(t < 4 ? t / 0.7f : 1 - (t - 4) / 0.8f);
    } else if (clip == "button_press") {
        // Half a sine wave: scale 0.88 at 0.15 s, full size again from 0.3 s on.
        tr.set_local_scale(rest_scale_ * (1 - 0.12f * std::sin(kPi * std::min(t / 0.3f, 1.0f))));
    } else if (clip == "panel_pop") {
        // Only the first frame that sees "exit" is recorded, so the closing has a fixed beginning.
        // With exit_at_ at 2, the panel is down to 0.6 of its size at 2.25.
        if (anim.get_bool("exit") && exit_at_ < 0) exit_at_ = t;
        const float open = 0.85f + 0.15f * ease(t / 0.15f);
        const float close = exit_at_ < 0 ? 1 : 1 - 0.4f * ease((t - exit_at_) / 0.25f);
        tr.set_local_scale(rest_scale_ * (open * close));
    }
}
