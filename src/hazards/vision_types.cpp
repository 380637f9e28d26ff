/*
 * Enters the camera and patrol components in the type registry, one explicit line per type, for
 * templates to name.
 */
#include "hazards/vision_types.h"

#include "hazards/cc_cam.h"
#include "hazards/draw_paths_in_editor.h"
#include "hazards/police_path_manager.h"
#include "platform/core/type_info.h"

void register_vision_types() {
    qv::TypeRegistry::add<CcCam>();
    qv::TypeRegistry::add<CcCamFan>();
    qv::TypeRegistry::add<PolicePathManager>();
    qv::TypeRegistry::add<DrawPathsInEditor>();
}
