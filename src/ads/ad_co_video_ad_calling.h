// AdCoVideoAdCalling: the reward buttons and the reward prompt. One surviving object serves the
// home screen and the level scene, so it looks the current scene's buttons up after every load.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace qv {
class GameObject;
}  // namespace qv

/// Offers the rewarded video on the reward buttons and pays 50 coins once the player confirms.
class AdCoVideoAdCalling : public qv::Component {
  public:
    static constexpr const char* type_name = "AdCoVideoAdCalling";
    static void describe(qv::TypeBuilder<AdCoVideoAdCalling>& t);

    /// The coins one watched video pays.
    static constexpr int32_t kRewardCoins = 50;

    /// The reward buttons are offered; the ad engine sets it every frame.
    inline static bool is_reward_btn = false;
    /// The reward prompt has just opened (the home screen reads and clears it).
    inline static bool isVideoPromptTrue = false;
    /// The reward prompt has just been confirmed (the home screen reads and clears it).
    inline static bool isVideoPromptfalse = false;

    /// An optional reward button of this object's own scene.
    qv::Ref<qv::GameObject> AdCoButton;
    /// The home screen's reward button, found at run time.
    qv::Ref<qv::GameObject> AdCoButton2;
    /// The level scene's reward button, found at run time.
    qv::Ref<qv::GameObject> AdCoButton3;
    /// Coins waiting for confirmation: 50 while the prompt is open, 0 after.
    int32_t amountForVideo = 0;
    /// The reward prompt; its label at "videoBg/videoAmount" shows the amount.
    qv::Ref<qv::GameObject> VideoAddCongoPrompt;
    /// The coin label refreshed after payment (the level's, once one was found).
    qv::Ref<qv::GameObject> homeCoinsLbl;

    /// The reward buttons' click handler: asks the engine for a rewarded video.
    void onVideoAddCalling();
    /// The reward prompt's confirm button: stores the coins and closes the prompt.
    void videoOkyBtn();
    /// Shows every reward button that exists and points its click here.
    void ShowButton();
    /// Hides every reward button that exists.
    void HideButton();
    /// Opens the reward prompt with the reward amount.
    void onRewardRecieved();

    void awake() override;
    void update() override;

  private:
    void find_home_button();
    void find_level_buttons();
    void direct_here(qv::GameObject* button);
};
