// Label: a line of text on the canvas.
#pragma once

#include "platform/ui/widget.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace qv {

class FieldReader;

/// Horizontal placement of a label's text within its width.
enum class TextAlignment { Left, Center, Right };

/// Text in one font size and tint. Game code reads and writes `text` freely; what shows may be
/// only its first characters while a typewriter reveals it.
class Label final : public Widget {
public:
    static constexpr const char* type_name = "Label";
    static void describe(TypeBuilder<Label>& t);

    /// The whole text, UTF-8.
    std::string text;
    /// Glyph height in canvas units.
    int fontSize = 20;
    TextAlignment alignment = TextAlignment::Center;

    /// How many characters of `text` show; −1 (or any count past the end) shows all of it.
    int visible_characters() const { return visible_; }
    void set_visible_characters(int count) { visible_ = count < 0 ? -1 : count; }
    /// Number of characters (UTF-8 code points) in `text`.
    int character_count() const;
    /// The part of `text` that shows, cut on a character boundary.
    std::string visible_text() const;

private:
    int visible_ = -1;
};

/// An alignment in template data is "left", "center" or "right".
bool read_value(const nlohmann::json& j, TextAlignment& out, FieldReader& r);

}  // namespace qv
