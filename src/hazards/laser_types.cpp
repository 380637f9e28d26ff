/*
 * Adds the three laser components to the type registry, which has to happen before a template
 * names one of them.
 */
#include "hazards/laser_types.h"

#include "hazards/moving_laser.h"
#include "hazards/rotary_laser.h"
#include "hazards/static_laser.h"
#include "platform/core/type_info.h"

void register_laser_types() {
    qv::TypeRegistry::add<StaticLaser>();
    qv::TypeRegistry::add<MovingLaser>();
    qv::TypeRegistry::add<RotaryLaser>();
}
