// Slider: a bar the player drags; every change of its value is reported as a message.
#pragma once

#include "platform/ui/event_delegate.h"
#include "platform/ui/progress_bar.h"

namespace qv {

/// A progress bar that the pointer sets while it is held on it (its object needs a BoxCollider to
/// be pressed). Any change of the value, by code or by dragging, sends `onChange` after the new
/// value is in place, so the handler reads it from the slider.
class Slider final : public ProgressBar {
public:
    static constexpr const char* type_name = "Slider";
    static void describe(TypeBuilder<Slider>& t);

    /// The change message; in templates its fields are "target" and "functionName".
    EventDelegate onChange;

    /// Sets the value from a canvas point: its x across the slider's width, left edge 0 and
    /// right edge 1 (clamped), in the slider's own space, so its scale and turn apply.
    void drag_to(Vec2 canvas_point);

protected:
    void on_value_changed() override;
};

}  // namespace qv
