/*
 * Reads a plain number and lets Fraction::set clamp it; a failed read leaves `out` untouched.
 */
#include "platform/ui/fraction.h"

#include "platform/core/fields.h"

namespace qv {

bool read_value(const nlohmann::json& j, Fraction& out, FieldReader& r) {
    float v = 0;
    if (!read_value(j, v, r)) return false;
    out.set(v);
    return true;
}

}  // namespace qv
