// Registration of the head-up display's and the pick-ups' component types for templates.
#pragma once

/// Makes HUDScript, PasswordKey, money_found, dollarAnimation, KeyRotator and ScoreEffect known to
/// templates by name (harmless to call again).
void register_powerup_types();

/// Puts the statics of those types back to how a fresh process starts.
void reset_powerup_statics();
