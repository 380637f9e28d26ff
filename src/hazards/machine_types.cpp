/*
 * Adds the gun, its bullet, GunReach, the press and the noise detector to the type registry, one
 * template call per class.
 */
#include "hazards/machine_types.h"

#include "hazards/bullet.h"
#include "hazards/gun_reach.h"
#include "hazards/machine_gun.h"
#include "hazards/noise_detector.h"
#include "hazards/press_machine.h"
#include "platform/core/type_info.h"

void register_machine_types() {
    qv::TypeRegistry::add<MachineGun>();
    qv::TypeRegistry::add<Bullet>();
    qv::TypeRegistry::add<GunReach>();
    qv::TypeRegistry::add<PressMachine>();
    qv::TypeRegistry::add<NoiseDetector>();
}
