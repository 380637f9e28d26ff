// dollarAnimation: the dollar that flies from a taken money bundle towards the head-up money icon.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace qv {
class GameObject;
}

/// On the bundle's child "img"; runs by itself once its object is shown.
class dollarAnimation : public qv::Component {
  public:
    static constexpr const char* type_name = "dollarAnimation";
    static void describe(qv::TypeBuilder<dollarAnimation>& t);

    qv::Vec3 initialPosition{0, 0, 0};  // where it was at the start of this frame's move
    qv::Ref<qv::GameObject> target;     // "dollar", the head-up money icon

    void start() override;
    void update() override;
    /// Hides the dollar 0.7 s after it starts (1.2 s from the far-left start) and removes it 0.5 s later.
    qv::Routine generate_customer3();

    /// Units per second towards the target from the current x: faster from the far-left start.
    float speed() const;
};
