/*
 * Adds six component classes to the type registry, two from the thief's own headers and four from
 * the hazards headers, through static calls that need no world.
 */
#include "thief/thief_types.h"

#include "hazards/animated_atlas.h"
#include "hazards/camera_movement.h"
#include "hazards/fade_plane.h"
#include "hazards/touch_camera.h"
#include "platform/core/type_info.h"
#include "thief/player_key_control.h"
#include "thief/player_manager.h"

void register_thief_types() {
    qv::TypeRegistry::add<PlayerManager>();
    qv::TypeRegistry::add<player_keyControl>();
    qv::TypeRegistry::add<cameraMovement>();
    qv::TypeRegistry::add<TouchCamera>();
    qv::TypeRegistry::add<FadePlane>();
    qv::TypeRegistry::add<AnimatedAtlas>();
}
