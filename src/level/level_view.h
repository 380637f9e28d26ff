// LevelView: what a level tells the gameplay scene about how it is shown.
#pragma once

#include "platform/core/component.h"

/// On a level's root object. A level larger than the view sets `followCamera`, and the gameplay
/// camera "Camera1" then tracks the thief; without this component (or with the flag clear) the
/// camera stays where the scene put it, over the middle of the level.
class LevelView : public qv::Component {
  public:
    static constexpr const char* type_name = "LevelView";
    static void describe(qv::TypeBuilder<LevelView>& t);

    bool followCamera = false;  // the camera follows the thief over this level
};
