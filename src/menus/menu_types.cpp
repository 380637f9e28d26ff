/*
 * Registers the four menu components with the type registry, and passes the reset on to
 * velmora_engine, leaving load_levels' statics untouched.
 */
#include "menus/menu_types.h"

#include "menus/home.h"
#include "menus/load_levels.h"
#include "menus/menu_clip.h"
#include "menus/velmora_engine.h"

void register_menu_types() {
    qv::TypeRegistry::add<load_levels>();
    qv::TypeRegistry::add<home>();
    qv::TypeRegistry::add<velmora_engine>();
    qv::TypeRegistry::add<MenuClip>();
}

void reset_menu_statics() {
    velmora_engine::ResetStatics();
}
