// FadePlane: the plane over the level that fades it in from white, and that a capture turns red.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace qv {
class Collider;
class Renderer;
}  // namespace qv

/// On start, covers the view at height 3 (taking touches) and fades from opaque white to clear over
/// one second of game time, then drops to height −3 with its collider off.
class FadePlane : public qv::Component {
  public:
    static constexpr const char* type_name = "FadePlane";
    static void describe(qv::TypeBuilder<FadePlane>& t);

    qv::Ref<qv::Renderer> mat;  // the plane's renderer, whose own material is faded

    void awake() override;
    void start() override;
    /// The fade-in: held while the time scale is 0.
    qv::Routine fadeOut();

  private:
    void set_alpha(float alpha);
    void set_height(float y);
    void set_collider(bool on);
};
