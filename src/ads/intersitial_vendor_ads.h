// The vendor network's interstitial unit: loads and shows the interstitial placement, reports each
// step to analytics and hands load results to the ad engine's interstitial walk.
#pragma once

#include "ads/vendor_ads_unit.h"

/// Made by AdsManager, one per manager; listens to the SDK for the loads and shows it starts.
class IntersitialVendorAds : public VendorAdsUnit {
  public:
    IntersitialVendorAds(qv::World& world, std::string interstitialId, std::string rewardedId)
        : VendorAdsUnit(world, std::move(interstitialId), std::move(rewardedId), Own::Interstitial) {}

    /// Reports " :Load " and asks the SDK for the interstitial placement.
    void LoadInterstitial();
    /// Reports " :Show " and shows the interstitial placement.
    void ShowInterstitial();
};
