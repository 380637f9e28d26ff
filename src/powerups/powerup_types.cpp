/*
 * Hands the component types to the type registry, and separately resets statics, which live as
 * long as the process and would otherwise carry old values into whatever is played next.
 */
#include "powerups/powerup_types.h"

#include "hazards/dollar_animation.h"
#include "hazards/key_rotator.h"
#include "hazards/money_found.h"
#include "hazards/score_effect.h"
#include "platform/core/type_info.h"
#include "powerups/hud_script.h"
#include "powerups/password_key.h"

void register_powerup_types() {
    qv::TypeRegistry::add<HUDScript>();
    qv::TypeRegistry::add<PasswordKey>();
    qv::TypeRegistry::add<money_found>();
    qv::TypeRegistry::add<dollarAnimation>();
    qv::TypeRegistry::add<KeyRotator>();
    qv::TypeRegistry::add<ScoreEffect>();
}

void reset_powerup_statics() {
    HUDScript::ResetStatics();
    money_found::isMoneyTook = false;
}
