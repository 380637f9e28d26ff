#include "hazards/props.h"

#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/renderers.h"

void Rotate::start() {
    const qv::Vec3 e = transform().euler_angles();
    angle_x = e.x;
    angle_y = e.y;
    angle_z = e.z;
}

void Rotate::update() {
    // Set from the kept angles rather than turned step by step, so the tilt never drifts.
    angle_y += kTurnSpeed * time().delta_time();
    transform().set_euler_angles(qv::Vec3(angle_x, angle_y, angle_z));
}

void roller_rotation::update() {
    transform().rotate(qv::Vec3(0, 0, kTurnSpeed * time().delta_time()), qv::Space::Self);
}

void MatAlphaRandomizer::describe(qv::TypeBuilder<MatAlphaRandomizer>& t) {
    t.field("flickPowerBase", &MatAlphaRandomizer::flickPowerBase)
        .field("flickDelay", &MatAlphaRandomizer::flickDelay)
        .field("startTime", &MatAlphaRandomizer::startTime);
}

void MatAlphaRandomizer::update() {
    // One change per frame at most: after a long frame the light catches up over the next ones.
    if (time().time_since_level_load() <= startTime + qv::kTimeEpsilon) return;
    const float r = world().random().value();
    if (qv::Renderer* renderer = game_object().get_component<qv::Renderer>())
        renderer->material().color.a = flickPowerBase + r / 1.2f;
    startTime += flickDelay;
}

void FastParticleDestroyer::start() {
    world().destroy(game_object(), kLifetime);
}
