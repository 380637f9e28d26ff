/*
 * Registers each clip name with its length in the shared ClipLibrary, which the one-argument
 * make_sound later asks for the length of the sound it builds. Until a name can be found there,
 * that call returns an empty sound.
 */
#include "state/sound_clips.h"

#include "platform/audio/audio_clip.h"

namespace quorvik {

void register_sound_clips() {
    using namespace clips;
    // A new sound needs its constant in the header, a length here and an entry in the recipe table
    // under the same constant.
    struct Entry {
        const char* name;
        float seconds;
    };
    // Lengths are those of the synthesised sounds; a player counts as busy for this long.
    static constexpr Entry kClips[] = {
        {kStar, 0.4f},          {kLevelCompleted, 1.6f}, {kButton, 0.12f},      {kCoinIncrease, 0.2f},
        {kClick, 0.08f},        {kNotCompatible, 0.5f},  {kPromptCome, 0.3f},   {kPromptExit, 0.25f},
        {kLevelFail, 1.4f},     {kCoinCollect, 0.3f},    {kDeathGun, 0.9f},     {kDeathLaser, 0.9f},
        {kDeathPolice, 0.9f},   {kPowerUpCollect, 0.5f}, {kWheelSpin, 1.0f},    {kWheelOpen, 0.6f},
        {kSiren, 1.2f},         {kAlert, 0.6f},          {kHit, 0.3f},          {kKeyPickup1, 0.35f},
        {kKeyPickup2, 0.35f},   {kHackDone1, 0.5f},      {kHackDone2, 0.5f},    {kLaserOff, 0.6f},
        {kGunFire, 0.4f},       {kPoliceTalk1, 1.5f},    {kPoliceTalk2, 1.5f},  {kMenuMusic, 16.0f},
        {kLevelMusic, 16.0f},   {kLevelMusic2, 16.0f},
    };
    for (const Entry& e : kClips) qv::ClipLibrary::add(e.name, e.seconds);
}

}  // namespace quorvik
