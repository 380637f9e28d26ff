/*
 * Puts the interface root on the UI layer when it wakes and builds its canvas afresh on each call,
 * so changed reference sizes take effect at once.
 */
#include "platform/ui/ui_root.h"

#include "platform/core/fields.h"
#include "platform/core/world.h"

namespace qv {

void UiRoot::describe(TypeBuilder<UiRoot>& t) {
    t.field("referenceWidth", &UiRoot::referenceWidth)
        .field("referenceHeight", &UiRoot::referenceHeight)
        .field("focusFromDepth", &UiRoot::focusFromDepth);
}

void UiRoot::awake() {
    game_object().set_layer(kUiLayer);
}

Canvas UiRoot::canvas() const {
    // The height is passed before the width.
    return Canvas::on_screen(world(), static_cast<float>(referenceHeight), static_cast<float>(referenceWidth));
}

}  // namespace qv
