// DrawPathsInEditor: shows an officer's route to whoever lays out a level. It keeps its own list of
// waypoints and offers the green segments between them to an editor view; it draws nothing in play.
#pragma once

#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

/// A layout aid beside a PolicePathManager; no per-frame work.
class DrawPathsInEditor : public qv::Component {
  public:
    static constexpr const char* type_name = "DrawPathsInEditor";
    static void describe(qv::TypeBuilder<DrawPathsInEditor>& t);

    std::vector<qv::Ref<qv::GameObject>> waypoints;  // the route to show, in order
    qv::Color color{0, 1, 0, 1};                     // green lines

    /// The segments between consecutive waypoints that still exist, in world space.
    std::vector<std::pair<qv::Vec3, qv::Vec3>> path_segments() const;
};
