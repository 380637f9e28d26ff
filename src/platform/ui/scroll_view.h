// ScrollView: content that slides inside a UiPanel's window, dragged by the pointer or moved by code.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace qv {

/// Sits beside a UiPanel. Pressing on any collider in the view and dragging further than the
/// input's drag threshold scrolls it instead of clicking.
class ScrollView final : public Component {
public:
    static constexpr const char* type_name = "ScrollView";
    static void describe(TypeBuilder<ScrollView>& t);

    /// The axes the content may move along.
    bool horizontal = true;
    bool vertical = false;
    /// Range of the panel's clip offset on each axis, kept where max > min (else unbounded).
    Vec2 offsetMin{0, 0};
    Vec2 offsetMax{0, 0};

    /// Slides the content by `delta` canvas units along the allowed axes, within the range: the
    /// object moves by it and the panel's clip offset moves back, so the window stays still.
    /// Returns the movement made.
    Vec2 scroll_by(Vec2 delta);
};

}  // namespace qv
