/*
 * Keeps one process-wide table of clip lengths by name and resolves clip names read from JSON
 * against it, so a clip must be added before a template naming it is read.
 */
#include "platform/audio/audio_clip.h"

#include "platform/core/fields.h"

#include <nlohmann/json.hpp>

#include <map>

namespace qv {

namespace {
// Created on first use, so add() does not depend on the initialisation order of other globals. The
// transparent std::less<> lets find() search by string_view without building a string.
std::map<std::string, float, std::less<>>& clips() {
    static std::map<std::string, float, std::less<>> table;
    return table;
}
}  // namespace

void ClipLibrary::add(std::string name, float length_seconds) { clips()[std::move(name)] = length_seconds; }

AudioClip ClipLibrary::find(std::string_view name) {
    auto it = clips().find(name);
    if (it == clips().end()) return {};
    return {it->first, it->second};
}

bool read_value(const nlohmann::json& j, AudioClip& out, FieldReader& r) {
    std::string name;
    if (!read_value(j, name, r)) return false;
    out = ClipLibrary::find(name);
    if (!out) {
        r.fail("unknown sound clip \"" + name + "\"");
        return false;
    }
    return true;
}

}  // namespace qv
