/*
 * Publishes followCamera by name, the one setting LevelView carries.
 */
#include "level/level_view.h"

#include "platform/core/fields.h"

void LevelView::describe(qv::TypeBuilder<LevelView>& t) {
    t.field("followCamera", &LevelView::followCamera);
}
