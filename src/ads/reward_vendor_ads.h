// The vendor network's rewarded unit: loads and shows the rewarded placement, reports each step to
// analytics, hands load results to the ad engine's video walk and pays a watched video.
#pragma once

#include "ads/vendor_ads_unit.h"

/// Made by AdsManager, one per manager; listens to the SDK for the loads and shows it starts.
class RewardVendorAds : public VendorAdsUnit {
  public:
    RewardVendorAds(qv::World& world, std::string interstitialId, std::string rewardedId)
        : VendorAdsUnit(world, std::move(interstitialId), std::move(rewardedId), Own::Rewarded) {}

    /// Reports " :Load " and asks the SDK for the rewarded placement.
    void LoadRewarded();
    /// Reports " :Show " and shows the rewarded placement.
    void ShowRewarded();
};
