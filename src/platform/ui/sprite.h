// Sprite: a picture from the interface art set, which can show only part of itself (a draining bar).
#pragma once

#include "platform/ui/fraction.h"
#include "platform/ui/widget.h"

#include <string>

namespace qv {

/// Which way a partly filled sprite fills.
enum class FillDirection { Horizontal, Vertical, Radial };

/// A named picture stretched over the widget's size. The fill amount shows the part of it from
/// its left (bottom, or twelve o'clock for radial) edge; `invertFill` fills from the other end.
class Sprite final : public Widget {
public:
    static constexpr const char* type_name = "Sprite";
    static void describe(TypeBuilder<Sprite>& t);

    /// The picture's name in the art set.
    std::string spriteName;
    FillDirection fillDirection = FillDirection::Horizontal;
    bool invertFill = false;

    /// The shown part, 0 to 1.
    float fill_amount() const { return fill_; }
    /// Sets the shown part; values outside [0, 1] are clamped.
    void set_fill_amount(float amount) { fill_.set(amount); }

private:
    Fraction fill_{1};
};

/// A fill direction in template data is "horizontal", "vertical" or "radial".
bool read_value(const nlohmann::json& j, FillDirection& out, FieldReader& r);

}  // namespace qv
