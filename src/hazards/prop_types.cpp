/*
 * Enters the door, exit-arrow, prop and sample components in the type registry with a single call,
 * so that object templates can name them. Types are listed one by one as template arguments, so a
 * new component of this group needs a line of its own here.
 */
#include "hazards/prop_types.h"

#include "hazards/change_random_bg_sound.h"
#include "hazards/closed_door_change_to_open.h"
#include "hazards/demo_components.h"
#include "hazards/door_gate.h"
#include "hazards/exit_arrow_helper.h"
#include "hazards/props.h"
#include "platform/core/type_info.h"

void register_prop_types() {
    qv::TypeRegistry::add<door_gate>();
    qv::TypeRegistry::add<ClosedDoorChangeToOpen>();
    qv::TypeRegistry::add<ExitArrowHelper>();
    qv::TypeRegistry::add<Rotate>();
    qv::TypeRegistry::add<roller_rotation>();
    qv::TypeRegistry::add<MatAlphaRandomizer>();
    qv::TypeRegistry::add<FastParticleDestroyer>();
    qv::TypeRegistry::add<changeRandomBGSOUND>();
    qv::TypeRegistry::add<HomePageScript>();
    qv::TypeRegistry::add<BackToButton>();
    qv::TypeRegistry::add<TestEffect>();
    qv::TypeRegistry::add<testJagg>();
    qv::TypeRegistry::add<Test>();
    qv::TypeRegistry::add<Images>();
}
