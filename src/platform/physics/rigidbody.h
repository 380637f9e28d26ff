// Rigidbody: makes an object and the colliders below it one moving body.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_info.h"

namespace qv {

/// A moving body made of the colliders on its object and its children. A kinematic body goes
/// wherever its transform is set and pushes nothing back; a non-kinematic (solid) body is moved
/// by its transform and its velocity, then pushed out of walls (static solid colliders and
/// kinematic bodies) after each physics step, and its transform is written back.
class Rigidbody final : public Component {
public:
    static constexpr const char* type_name = "Rigidbody";
    static void describe(TypeBuilder<Rigidbody>& t);

    /// Follows its transform and is never pushed; counts as a wall for solid bodies.
    bool isKinematic = false;
    /// Levels are seen from above and nothing falls: off by default, and gravity pulls along −y
    /// only for the bodies that ask for it.
    bool useGravity = false;
    /// World units per second, applied each physics step to a non-kinematic body; the part
    /// heading into a wall it touches is removed.
    Vec3 velocity{0, 0, 0};

    bool is_kinematic() const { return isKinematic; }
    void set_kinematic(bool kinematic) { isKinematic = kinematic; }

    void on_enable() override;
    void on_disable() override;
};

}  // namespace qv
