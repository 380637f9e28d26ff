// Anchor: keeps an interface object at its distance from an edge or corner of the visible canvas,
// so a layout made for the reference canvas follows the window's edges on any screen.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace qv {

/// On a widget object directly under the interface root. `side` names the edge or corner it keeps
/// to: x −1 left, 0 centre, 1 right; y −1 bottom, 0 middle, 1 top. The distance kept is the one the
/// object's position had on the reference canvas (the root's reference size) when the anchor first
/// ran; on the reference canvas it stays exactly where it was laid out.
class Anchor final : public Component {
  public:
    static constexpr const char* type_name = "Anchor";
    static void describe(TypeBuilder<Anchor>& t);

    Vec2 side{0, 0};

    void start() override { apply(); }
    /// After the frame's updates, so the interface pass and the next frame's clicks see the place.
    void late_update() override { apply(); }
    /// Places the object for the canvas as it is now.
    void apply();

  private:
    bool measured_ = false;
    Vec2 offset_{0, 0};  // from the anchored edge point, canvas units
};

}  // namespace qv
