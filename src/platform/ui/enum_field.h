// Reading an enumeration from template data by its name. Only the widget kit's sources include this.
#pragma once

#include "platform/core/fields.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>

namespace qv::ui_detail {

/// Sets `out` to the value named by the string `j`; any other value is a fault listing the names.
template <typename E, size_t N>
bool read_enum(const nlohmann::json& j, E& out, FieldReader& r, const std::pair<const char*, E> (&names)[N]) {
    if (j.is_string())
        for (const auto& [name, value] : names)
            if (j.get<std::string>() == name) {
                out = value;
                return true;
            }
    std::string wanted;
    for (const auto& entry : names)
        wanted += (wanted.empty() ? "\"" : ", \"") + std::string(entry.first) + "\"";
    r.fail("expected one of " + wanted + ", found " + j.dump());
    return false;
}

}  // namespace qv::ui_detail
