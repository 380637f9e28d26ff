/*
 * Reporting comes before the SDK call, so callback reports follow it.
 */
#include "ads/reward_vendor_ads.h"

void RewardVendorAds::LoadRewarded() {
    report(_rewardedId, " :Load ");
    sdk().load(_rewardedId, this);
}

void RewardVendorAds::ShowRewarded() {
    report(_rewardedId, " :Show ");
    sdk().show(_rewardedId, this);
}
