// Sound clips: named sounds of a known length. The sounds themselves are made by the synthesiser
// of the window build; headless runs need only names and lengths.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace qv {

class FieldReader;

/// A sound by name; an empty name is "no clip".
struct AudioClip {
    std::string name;
    float length = 0.0f;  // seconds

    explicit operator bool() const { return !name.empty(); }
    bool operator==(const AudioClip& o) const { return name == o.name; }
};

/// The process-wide table of known clips, filled at start-up by the game's sound list.
class ClipLibrary {
public:
    /// Adds or replaces a clip.
    static void add(std::string name, float length_seconds);
    /// The clip of that name, or an empty clip.
    static AudioClip find(std::string_view name);
};

/// A clip field in a template is the clip's name; an unknown name refuses the template.
bool read_value(const nlohmann::json& j, AudioClip& out, FieldReader& r);

}  // namespace qv
