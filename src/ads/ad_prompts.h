// The surviving objects that put the ad engine in front of the player: the loading panels, the
// "sorry" panel, the reward buttons' component and the reward prompt.
#pragma once

namespace qv {
class GameObject;
class World;
}  // namespace qv

/// Registers AdLoading, LoadingAd and AdCoVideoAdCalling with the type registry.
void register_ad_prompt_types();

/// Clears the prompts' run-wide state (a new game in the same process starts from scratch).
void reset_ad_prompt_statics();

/// Builds the surviving prompt objects and their hidden panels unless they exist already.
void ensure_ad_prompts(qv::World& world);

/// Makes `panel` stop clicks on the whole canvas at `depth` while it shows, so that nothing beneath a
/// prompt takes them; the canvas centre, where the level's physics lives, is left open.
void shield_clicks(qv::World& world, qv::GameObject& panel, int depth);
