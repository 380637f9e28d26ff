/*
 * Turns the gate at a steady rate once an object tagged "Player" has collided with it; the
 * collision only sets a flag, and the update does the turning.
 */
#include "hazards/door_gate.h"

#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/colliders.h"

void door_gate::describe(qv::TypeBuilder<door_gate>& t) {
    t.field("isRotate", &door_gate::isRotate);
}

void door_gate::start() {
    // Every attempt starts with a still gate, whatever the level data says.
    isRotate = false;
}

void door_gate::on_collision_enter(qv::Collider& other) {
    if (other.game_object().compare_tag("Player")) isRotate = true;
}

void door_gate::update() {
    if (!isRotate) return;
    // The pivot is the gate's own position, so only its orientation changes; 100 degrees per
    // second makes a full turn in 3.6 s.
    transform().rotate_around(transform().position(), qv::Vec3(0, -1, 0), kTurnSpeed * time().delta_time());
}
