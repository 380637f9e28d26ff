#include "hazards/gun_reach.h"

#include "hazards/machine_gun.h"
#include "platform/core/game_object.h"

namespace {
// The marks lie just above the floor, under the thief and the gun.
constexpr float kFloorMark = -0.45f;
}  // namespace

void GunReach::describe(qv::TypeBuilder<GunReach>&) {}

void GunReach::start() {
    const MachineGun* gun = game_object().get_component<MachineGun>();
    if (!gun) return;
    const float range = gun->detectionRange;
    if (qv::GameObject* ring = game_object().find_child("reach"))
        ring->transform().set_local_scale(qv::Vec3(2 * range, 1, 2 * range));
    if (qv::GameObject* sight = game_object().find_child("sight")) {
        // From the muzzle (the sight ray's start) as far as the ray reaches, along the gun's +z; the
        // mark's own x runs along the line.
        const qv::GameObject* muzzle = game_object().find_child("muzzle");
        const float from = muzzle ? muzzle->transform().local_position().z : 0;
        sight->transform().set_local_position(qv::Vec3(0, kFloorMark, from + range * 0.5f));
        const qv::Vec3 s = sight->transform().local_scale();
        sight->transform().set_local_scale(qv::Vec3(range, s.y, s.z));
    }
}
