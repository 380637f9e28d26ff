/*
 * Binds the sprite's template fields, with the shared widget fields described first, and
 * translates the fill direction from its name.
 */
#include "platform/ui/sprite.h"

#include "platform/ui/enum_field.h"

namespace qv {

bool read_value(const nlohmann::json& j, FillDirection& out, FieldReader& r) {
    static const std::pair<const char*, FillDirection> names[] = {{"horizontal", FillDirection::Horizontal},
                                                                  {"vertical", FillDirection::Vertical},
                                                                  {"radial", FillDirection::Radial}};
    // The name lookup is left to read_enum, so a new direction needs only a row in the table.
    return ui_detail::read_enum(j, out, r, names);
}

void Sprite::describe(TypeBuilder<Sprite>& t) {
    describe_widget(t);
    // The fill is bound to the private Fraction itself, so loading a template does not go through
    // set_fill_amount.
    t.field("spriteName", &Sprite::spriteName)
        .field("fillAmount", &Sprite::fill_)
        .field("fillDirection", &Sprite::fillDirection)
        .field("invertFill", &Sprite::invertFill);
}

}  // namespace qv
