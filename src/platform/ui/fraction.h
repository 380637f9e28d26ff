// Fraction: a number that stays within [0, 1] whoever writes it, code or template data.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace qv {

class FieldReader;

/// A value within [0, 1], clamped on every write; NaN is taken as 0. Fill amounts and bar values
/// hold one, so no caller can leave a bar overfull.
class Fraction {
public:
    Fraction() = default;
    // Implicit both ways, so a fraction reads and is assigned like the float it holds.
    Fraction(float v) { set(v); }
    float get() const { return v_; }
    void set(float v) { v_ = v > 0 ? (v < 1 ? v : 1) : 0; }  // NaN fails `v > 0`
    operator float() const { return v_; }

private:
    float v_ = 0;
};

/// A fraction in template data is a number; values outside [0, 1] are clamped, not refused.
bool read_value(const nlohmann::json& j, Fraction& out, FieldReader& r);

}  // namespace qv
