#include "hazards/dollar_animation.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace {

// The far-left start: a dollar leaving from exactly here flies faster and stays longer.
constexpr float kFarLeftX = -4.52f;
constexpr float kHomeSpeed = 18.0f;
constexpr float kFarLeftSpeed = 9.0f;
constexpr float kSpeed = 7.0f;
constexpr double kShown = 0.7;
constexpr double kShownFarLeft = 1.2;
constexpr double kGoneAfterHidden = 0.5;

}  // namespace

void dollarAnimation::describe(qv::TypeBuilder<dollarAnimation>& t) {
    t.op("generate_customer3", &dollarAnimation::generate_customer3);
}

void dollarAnimation::start() {
    initialPosition = transform().position();
    target = world().find("dollar");
    if (!target) qv::log::error("dollarAnimation: no \"dollar\" icon to fly to");
    // The bundle is removed when its count ends, before the dollar has had its time; the dollar
    // outlives it in place.
    transform().set_parent(nullptr, true);
    start_routine("generate_customer3");
}

float dollarAnimation::speed() const {
    if (world().scenes().current() == "home") return kHomeSpeed;
    return transform().position().x == kFarLeftX ? kFarLeftSpeed : kSpeed;
}

void dollarAnimation::update() {
    qv::GameObject* goal = target.get();
    if (!goal) return;
    const qv::Vec3 to = goal->transform().position();
    const qv::Vec3 at = transform().position();
    if (at == to) return;
    initialPosition = at;
    transform().set_position(qv::move_towards(at, to, speed() * time().delta_time()));
}

qv::Routine dollarAnimation::generate_customer3() {
    co_await qv::wait_seconds(initialPosition.x == kFarLeftX ? kShownFarLeft : kShown);
    game_object().set_active(false);
    world().destroy(game_object(), kGoneAfterHidden);
}
