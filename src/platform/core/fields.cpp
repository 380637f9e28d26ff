/*
 * Converts JSON values into typed field values, with an overload for each type. A value of the
 * wrong shape goes to fail_type, which reports what was wanted beside an excerpt of what was
 * found. These overloads assign `out` only once the whole value has been accepted, so a refused
 * field keeps what it had. The vector types share read_floats, and a rotation is first read as a
 * vector.
 */
#include "platform/core/fields.h"

#include <nlohmann/json.hpp>

#include "platform/core/json_limits.h"

#include <cstdio>

namespace qv {
namespace {

// Returns false in every case, so a reader can report and leave in one statement.
bool fail_type(const nlohmann::json& j, FieldReader& r, const char* wanted) {
    r.fail(std::string("expected ") + wanted + ", found " + json_excerpt(j));
    return false;
}

template <size_t N>
bool read_floats(const nlohmann::json& j, float (&out)[N], size_t min_count, FieldReader& r, const char* what) {
    // N comes from the caller's array and is the upper bound. Entries beyond the JSON array's end
    // are not written, so the caller's initial values act as defaults.
    if (!j.is_array() || j.size() < min_count || j.size() > N) return fail_type(j, r, what);
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return fail_type(j, r, what);
        out[i] = j[i].get<float>();
    }
    return true;
}

}  // namespace

bool read_value(const nlohmann::json& j, bool& out, FieldReader& r) {
    if (!j.is_boolean()) return fail_type(j, r, "true or false");
    out = j.get<bool>();
    return true;
}

bool read_value(const nlohmann::json& j, int32_t& out, FieldReader& r) {
    // The test is on how the number is stored, so 3 passes but 3.0, which parses as a
    // floating-point value, is refused.
    if (!j.is_number_integer()) return fail_type(j, r, "a whole number");
    out = j.get<int32_t>();
    return true;
}

bool read_value(const nlohmann::json& j, float& out, FieldReader& r) {
    if (!j.is_number()) return fail_type(j, r, "a number");
    out = j.get<float>();
    return true;
}

bool read_value(const nlohmann::json& j, double& out, FieldReader& r) {
    if (!j.is_number()) return fail_type(j, r, "a number");
    out = j.get<double>();
    return true;
}

bool read_value(const nlohmann::json& j, std::string& out, FieldReader& r) {
    if (!j.is_string()) return fail_type(j, r, "a string");
    out = j.get<std::string>();
    return true;
}

bool read_value(const nlohmann::json& j, Vec2& out, FieldReader& r) {
    float v[2] = {0, 0};
    if (!read_floats(j, v, 2, r, "[x, y]")) return false;
    out = Vec2(v[0], v[1]);
    return true;
}

bool read_value(const nlohmann::json& j, Vec3& out, FieldReader& r) {
    float v[3] = {0, 0, 0};
    if (!read_floats(j, v, 3, r, "[x, y, z]")) return false;
    out = Vec3(v[0], v[1], v[2]);
    return true;
}

bool read_value(const nlohmann::json& j, Vec4& out, FieldReader& r) {
    float v[4] = {0, 0, 0, 0};
    if (!read_floats(j, v, 4, r, "[x, y, z, w]")) return false;
    out = Vec4(v[0], v[1], v[2], v[3]);
    return true;
}

bool read_value(const nlohmann::json& j, Quat& out, FieldReader& r) {
    Vec3 e;
    // All three angles are required, since the Vec3 overload demands three entries.
    if (!read_value(j, e, r)) return false;
    out = euler(e);
    return true;
}

bool read_value(const nlohmann::json& j, Color& out, FieldReader& r) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // Alpha starts at 255, so the seven-character form is opaque: "#ff8000" fills 255, 128 and
        // 0 and gives roughly (1, 0.502, 0, 1).
        unsigned c[4] = {0, 0, 0, 255};
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
        // Each step reads two digits after the '#': i is 0, 2, 4 for seven characters, and also 6
        // for nine.
        for (size_t i = 0; ok && i + 1 < s.size(); i += 2) {
            unsigned v;
            ok = std::sscanf(s.c_str() + 1 + i, "%2x", &v) == 1;
            c[i / 2] = v;
        }
        if (!ok) return fail_type(j, r, "a colour \"#rrggbb\"");
        out = {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f};
        return true;
    }
    // With a minimum of three entries, [0.2, 0.4, 0.6] leaves the fourth at 1, fully opaque.
    float v[4] = {1, 1, 1, 1};
    if (!read_floats(j, v, 3, r, "[r, g, b] or [r, g, b, a]")) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

int array_size(const nlohmann::json& j, FieldReader& r) {
    if (!j.is_array()) {
        fail_type(j, r, "a list");
        // An empty list gives 0, so a negative result is what tells callers the value was no list.
        return -1;
    }
    return static_cast<int>(j.size());
}

// The index is not checked; it must be at least 0 and below the count from array_size. Together
// the two let the vector template in the header work with only a forward declaration of the JSON
// type.
const nlohmann::json& array_at(const nlohmann::json& j, int i) { return j[static_cast<size_t>(i)]; }

}  // namespace qv
