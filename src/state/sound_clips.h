// The game's sound clips by name. The window build synthesises each one under the same name.
#pragma once

namespace quorvik::clips {

// Effects of the sound controller.
inline constexpr const char* kStar = "star";
inline constexpr const char* kLevelCompleted = "level_completed";
inline constexpr const char* kButton = "button";
inline constexpr const char* kCoinIncrease = "coin_increase";
inline constexpr const char* kClick = "click";
inline constexpr const char* kNotCompatible = "not_compatible";
inline constexpr const char* kPromptCome = "prompt_come";
inline constexpr const char* kPromptExit = "prompt_exit";
inline constexpr const char* kLevelFail = "level_fail";
inline constexpr const char* kCoinCollect = "coin_collect";
inline constexpr const char* kDeathGun = "death_gun";
inline constexpr const char* kDeathLaser = "death_laser";
inline constexpr const char* kDeathPolice = "death_police";
inline constexpr const char* kPowerUpCollect = "power_up_collect";
inline constexpr const char* kWheelSpin = "wheel_spin";
inline constexpr const char* kWheelOpen = "wheel_open";

// Effects of level objects (set in their templates by these names).
inline constexpr const char* kSiren = "siren";
inline constexpr const char* kAlert = "alert";
inline constexpr const char* kHit = "hit";
inline constexpr const char* kKeyPickup1 = "key_pickup_1";
inline constexpr const char* kKeyPickup2 = "key_pickup_2";
inline constexpr const char* kHackDone1 = "hack_done_1";
inline constexpr const char* kHackDone2 = "hack_done_2";
inline constexpr const char* kLaserOff = "laser_off";
inline constexpr const char* kGunFire = "gun_fire";
inline constexpr const char* kPoliceTalk1 = "police_talk_1";
inline constexpr const char* kPoliceTalk2 = "police_talk_2";

// Music.
inline constexpr const char* kMenuMusic = "menu_music";
inline constexpr const char* kLevelMusic = "level_music";
inline constexpr const char* kLevelMusic2 = "level_music_2";

}  // namespace quorvik::clips

namespace quorvik {
/// Makes every clip above known, with its length, so templates and players can name them.
void register_sound_clips();
}  // namespace quorvik
