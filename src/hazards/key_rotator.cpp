/*
 * Spins its object about its own y axis, scaled by frame time: at 90 degrees per second a 1/60 s
 * frame turns it 1.5 degrees.
 */
#include "hazards/key_rotator.h"

#include "platform/core/fields.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

void KeyRotator::describe(qv::TypeBuilder<KeyRotator>& t) {
    t.field("rotationSpeed", &KeyRotator::rotationSpeed);
}

void KeyRotator::update() {
    transform().rotate(qv::Vec3(0, rotationSpeed * time().delta_time(), 0), qv::Space::Self);
}
