// GunReach: draws how far a machine gun sees, on the floor round it.
#pragma once

#include "platform/core/component.h"

/// On a machine gun, beside its MachineGun: sizes the gun's child "reach" (a ring round the gun)
/// and "sight" (its line of fire from the muzzle) to the gun's detectionRange when it starts, so a
/// level that changes the range is drawn as it plays. Drawing only.
class GunReach : public qv::Component {
  public:
    static constexpr const char* type_name = "GunReach";
    static void describe(qv::TypeBuilder<GunReach>& t);

    void start() override;
};
