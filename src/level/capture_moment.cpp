/*
 * Shows who was caught and by what before the failure screen appears. begin() takes the capture
 * record, remembers the colours it will change, creates the ring markers, and collects the failure
 * screen's widgets with their alphas before hiding them. late_update() flashes and beats until
 * kShown has passed, then puts the colours back and raises the widgets over kFade. finish() ends
 * the run with the widgets at their recorded alphas.
 */
#include "level/capture_moment.h"

#include <cmath>
#include <limits>

#include "hazards/machine_gun.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/renderers.h"
#include "platform/ui/label.h"
#include "platform/ui/widget.h"
#include "state/texts.h"

namespace {

// The alarm's flash: hot and bright, so it reads by its lightness as well as by its hue.
constexpr qv::Color kFlash{1.0f, 0.32f, 0.18f, 1};
constexpr double kFlashPeriod = 0.1;  // seconds per flash phase
constexpr float kThiefRing = 1.7f, kHazardRing = 2.2f;

// Visits the object itself first, then its descendants depth first. The callable is handed down as
// an lvalue, so one instance serves the whole tree and can gather results.
template <typename F>
void each_below(qv::GameObject& go, F&& f) {
    f(go);
    for (qv::Transform* child : go.transform().children()) each_below(child->game_object(), f);
}

// The gun a bullet came from: the nearest gun to where it hit.
qv::GameObject* nearest_gun(qv::World& world, const qv::Vec3& at) {
    qv::GameObject* best = nullptr;
    float best_distance = std::numeric_limits<float>::max();
    for (const auto& o : world.objects()) {
        // Inactive guns are passed over, so a hidden one that happens to be closer is not marked.
        if (!o->active_in_hierarchy() || !o->get_component<MachineGun>()) continue;
        const float d = glm::length(o->transform().position() - at);
        // The strict comparison keeps the earlier gun in world order when two are equally far.
        // With no gun at all the result stays null.
        if (d < best_distance) best = o.get(), best_distance = d;
    }
    return best;
}

qv::Color tint(qv::GameObject* go) {
    auto* r = go ? go->get_component<qv::Renderer>() : nullptr;
    // White is a placeholder for an object without a renderer; set_tint() does nothing in that
    // case.
    return r ? r->material().color : qv::Color{1, 1, 1, 1};
}

void set_tint(qv::GameObject* go, qv::Color c) {
    if (auto* r = go ? go->get_component<qv::Renderer>() : nullptr) r->material().color = c;
}

}  // namespace

std::string_view capture_cause_text(CaptureCause cause) {
    using texts::Text;
    // There is no default label, so a compiler can warn about a cause added later without a text.
    // None leaves the switch and gets the general text below.
    switch (cause) {
        case CaptureCause::Camera:
            return texts::text(Text::CaughtByCamera);
        case CaptureCause::Laser:
            return texts::text(Text::CaughtByLaser);
        case CaptureCause::Police:
            return texts::text(Text::CaughtByPolice);
        case CaptureCause::Gun:
            return texts::text(Text::ShotByGun);
        case CaptureCause::Press:
            return texts::text(Text::CrushedByPress);
        case CaptureCause::NoiseDetector:
            return texts::text(Text::HeardByDetector);
        case CaptureCause::TimeUp:
            return texts::text(Text::TimesUp);
        case CaptureCause::None:
            break;
    }
    return texts::text(Text::CaughtAnyway);
}

void CaptureMoment::describe(qv::TypeBuilder<CaptureMoment>&) {}

qv::GameObject& CaptureMoment::marker(std::string_view name, const qv::Vec3& at, float size) {
    qv::GameObject& ring = world().create(std::string(name));
    // Keeps the ring out of ray tests that skip this layer, since it lies right on the thief or
    // the hazard.
    ring.set_layer(qv::kIgnoreRaycastLayer);
    // Takes x and z from the marked place but fixes the height, so rings lie level with each other
    // whatever the height of their objects.
    ring.transform().set_position(qv::Vec3(at.x, 0.9f, at.z));
    ring.transform().set_local_scale(qv::Vec3(size, 1, size));
    auto& look = ring.add_component<qv::SpriteRenderer>();
    look.material().texture = "capture_ring";
    look.sortingOrder = 40;  // over every hazard's picture, under the fade
    return ring;
}

void CaptureMoment::begin(const CaptureRecord& caught) {
    // Must come before the widgets are collected: if an earlier run is still fading, its alphas
    // are lowered, and they would be recorded as the full values.
    finish();
    running_ = true;
    elapsed_ = 0;
    cause_ = caught.cause;
    thief_ = world().find_with_tag("Player");
    thief_colour_ = tint(thief_.get());
    if (qv::GameObject* thief = thief_.get())
        thief_marker_ = &marker("capture_thief_marker", thief->transform().position(), kThiefRing);
    qv::GameObject* by = caught.by.get();
    qv::Vec3 at = by ? by->transform().position() : caught.at;
    // A shot is marked at the gun instead of at the point of impact. If no active gun is found,
    // the recorded object or place is kept.
    if (cause_ == CaptureCause::Gun)
        if (qv::GameObject* gun = nearest_gun(world(), caught.at)) by = gun, at = gun->transform().position();
    hazard_ = by;
    // Time running out and an unknown cause have no hazard to ring. Without an object, a place of
    // exactly zero counts as not given.
    if (cause_ != CaptureCause::TimeUp && cause_ != CaptureCause::None && (by || caught.at != qv::Vec3(0)))
        hazard_marker_ = &marker("capture_hazard_marker", at, kHazardRing);
    // Left null for other causes, which makes the label steps in late_update() pass over the
    // timer.
    timer_ = cause_ == CaptureCause::TimeUp ? world().find("TimerLabel") : nullptr;
    if (auto* l = timer_ ? timer_->get_component<qv::Label>() : nullptr) timer_colour_ = l->color;

    // Everything the failure shows over the level: the dimming, the coin balance and the panel,
    // whichever of its parts are shown yet.
    faded_.clear();
    for (const char* name : {"bg_black", "total_money_bg", "Panel_failPrompt"}) {
        qv::GameObject* root = game_object().find_child(name);
        if (!root) continue;
        each_below(*root, [this](qv::GameObject& go) {
            // Keeps the alpha as designed beside the widget, so a half-transparent backdrop fades
            // back to its own value and not to 1.
            for (qv::Widget* w : go.get_components<qv::Widget>()) faded_.emplace_back(w, w->color.a);
        });
    }
    fade(0);
}

void CaptureMoment::fade(float k) {
    // Scales from the recorded alpha, not the current one, so repeated calls do not build up: 0.8
    // at k = 0.5 gives 0.4 each time.
    for (auto& [widget, alpha] : faded_)
        if (qv::Widget* w = widget.get()) w->color.a = alpha * k;
}

void CaptureMoment::late_update() {
    if (!running_) return;
    elapsed_ += time().delta_time();
    // Even phases are lit: 0.05 s falls in phase 0 and flashes, 0.15 s in phase 1 and shows the
    // own colour, 0.25 s in phase 2 and flashes again.
    const bool lit = static_cast<int>(elapsed_ / kFlashPeriod) % 2 == 0;
    if (elapsed_ < kShown) {
        set_tint(thief_.get(), lit ? kFlash : thief_colour_);
        if (auto* l = timer_ ? timer_->get_component<qv::Label>() : nullptr)
            l->color = lit ? kFlash : timer_colour_;
        // The rings follow what they mark and beat, so the eye finds them.
        const float beat = 1.0f + 0.12f * std::sin(static_cast<float>(elapsed_) * 6.2831853f * 3);
        // The beat swings between 0.88 and 1.12 three times a second, taking this ring from about
        // 1.5 to 1.9. It stops if the thief is gone.
        if (qv::GameObject* ring = thief_marker_.get(); ring && thief_)
            ring->transform().set_local_scale(qv::Vec3(kThiefRing * beat, 1, kThiefRing * beat));
        if (qv::GameObject* ring = hazard_marker_.get())
            ring->transform().set_local_scale(qv::Vec3(kHazardRing * beat, 1, kHazardRing * beat));
        // Repeated each frame of the showing, so an alpha changed elsewhere meanwhile does not
        // uncover the panel early.
        fade(0);
        return;
    }
    // The last frame of the showing may have been a lit one, so the own colours are put back
    // before the fade.
    set_tint(thief_.get(), thief_colour_);
    if (auto* l = timer_ ? timer_->get_component<qv::Label>() : nullptr) l->color = timer_colour_;
    const double k = (elapsed_ - kShown) / kFade;
    if (k < 1) {
        fade(static_cast<float>(k));
        return;
    }
    // A long frame can carry k past 1; finish() sets the factor to exactly 1, so no alpha
    // overshoots its recorded value.
    finish();
}

void CaptureMoment::finish() {
    if (!running_) return;
    fade(1);
    running_ = false;
}
