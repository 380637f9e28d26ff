/*
 * Registers the widget kit's component types one by one, so that templates can name them.
 */
#include "platform/ui/ui_types.h"

#include "platform/core/type_info.h"
#include "platform/ui/anchor.h"
#include "platform/ui/animator.h"
#include "platform/ui/button_message.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"
#include "platform/ui/typewriter_effect.h"
#include "platform/ui/ui_focus.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_root.h"

namespace qv {

void register_ui_types() {
    // A component added to the kit needs its own line here, and its header above, for this call to
    // register it.
    TypeRegistry::add<UiRoot>();
    TypeRegistry::add<Label>();
    TypeRegistry::add<Sprite>();
    TypeRegistry::add<ProgressBar>();
    TypeRegistry::add<Slider>();
    TypeRegistry::add<UiPanel>();
    TypeRegistry::add<ScrollView>();
    TypeRegistry::add<Animator>();
    TypeRegistry::add<Anchor>();
    TypeRegistry::add<TypewriterEffect>();
    TypeRegistry::add<ButtonMessage>();
    TypeRegistry::add<InputField>();
    TypeRegistry::add<DefaultFocus>();
}

// The argument goes unused because the add calls are static and need no registry object; both
// overloads therefore have the same effect.
void register_ui_types(TypeRegistry&) {
    register_ui_types();
}

}  // namespace qv
