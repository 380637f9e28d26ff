// Reading component fields from template data. Each settable type has a `read_value` overload;
// modules add overloads for their own types (sound clips, pictures) next to those types.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv {

class World;

/// What a field reader may do while one template is being built.
class FieldReader {
public:
    /// Records a fault with this field; the template is then refused.
    virtual void fail(std::string message) = 0;
    /// Resolves a path (a string, relative to the template's root; "." is the root itself) once the
    /// whole template is built; `bind` gets the object found, or reports a fault and returns false.
    virtual void defer_path(const nlohmann::json& path, std::function<bool(GameObject*)> bind) = 0;
    /// The world the template is built in.
    virtual World& world() = 0;

protected:
    ~FieldReader() = default;
};

bool read_value(const nlohmann::json& j, bool& out, FieldReader& r);
bool read_value(const nlohmann::json& j, int32_t& out, FieldReader& r);
bool read_value(const nlohmann::json& j, float& out, FieldReader& r);
bool read_value(const nlohmann::json& j, double& out, FieldReader& r);
bool read_value(const nlohmann::json& j, std::string& out, FieldReader& r);
bool read_value(const nlohmann::json& j, Vec2& out, FieldReader& r);
bool read_value(const nlohmann::json& j, Vec3& out, FieldReader& r);
bool read_value(const nlohmann::json& j, Vec4& out, FieldReader& r);
/// A rotation is written as Euler angles in degrees, [x, y, z].
bool read_value(const nlohmann::json& j, Quat& out, FieldReader& r);
/// A colour is [r, g, b] or [r, g, b, a], 0 to 1, or "#rrggbb" / "#rrggbbaa".
bool read_value(const nlohmann::json& j, Color& out, FieldReader& r);

/// The number of entries of a JSON array, or −1 (with a fault) if `j` is not one.
int array_size(const nlohmann::json& j, FieldReader& r);
/// Entry `i` of a JSON array.
const nlohmann::json& array_at(const nlohmann::json& j, int i);

template <typename V>
bool read_value(const nlohmann::json& j, std::vector<V>& out, FieldReader& r) {
    int n = array_size(j, r);
    if (n < 0) return false;
    out.assign(static_cast<size_t>(n), V{});
    for (int i = 0; i < n; ++i)
        if (!read_value(array_at(j, i), out[static_cast<size_t>(i)], r)) return false;
    return true;
}

/// A reference to an object is its path inside the template.
inline bool read_value(const nlohmann::json& j, Ref<GameObject>& out, FieldReader& r) {
    r.defer_path(j, [&out](GameObject* g) {
        out = g;
        return true;
    });
    return true;
}

/// A reference to a component is the path of the object that carries it.
template <typename T>
bool read_value(const nlohmann::json& j, Ref<T>& out, FieldReader& r) {
    r.defer_path(j, [&out, &r](GameObject* g) {
        T* c = g->get_component<T>();
        if (!c) {
            r.fail(std::string("object \"") + g->name() + "\" has no " + type_of<T>().name());
            return false;
        }
        out = c;
        return true;
    });
    return true;
}

}  // namespace qv
