/*
 * Finds the head-up display that a pressed keypad key belongs to and passes the key on to it.
 */
#include "powerups/password_key.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "powerups/hud_script.h"

void PasswordKey::describe(qv::TypeBuilder<PasswordKey>& t) {
    t.op("OnPasswordClick", &PasswordKey::OnPasswordClick);
}

void PasswordKey::OnPasswordClick() {
    HUDScript* hud = nullptr;
    // Climbs from the parent, so the nearest display above wins; "UI Root" is tried only when none
    // is found.
    for (qv::Transform* t = transform().parent(); t && !hud; t = t->parent())
        hud = t->game_object().get_component<HUDScript>();
    if (!hud)
        if (qv::GameObject* root = world().find("UI Root")) hud = root->get_component<HUDScript>();
    if (!hud) {
        qv::log::error("PasswordKey: \"{}\" finds no HUDScript to enter its character", game_object().name());
        return;
    }
    hud->OnPasswordClick(game_object());
}
