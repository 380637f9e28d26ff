// The interstitial at the end of a level attempt: walks its list once per request, or fills the
// slot with an unpaid video when the server says so.
#include "ads/ad_engine.h"
#include "ads/ads_manager.h"

namespace {

IntersitialVendorAds* vendor_interstitial() {
    AdsManager* vendor = AdsManager::instance.get();
    return vendor ? vendor->intersitialVendorAds.get() : nullptr;
}

RewardVendorAds* vendor_rewarded() {
    AdsManager* vendor = AdsManager::instance.get();
    return vendor ? vendor->rewardVendorAds.get() : nullptr;
}

}  // namespace

void AdEngine::fullAd() {
    ++full_calls;
    if (!online()) return;
    OnInterLoadingAd.raise();
    fullAd_Inter();
}

void AdEngine::fullAd_Inter() {
    if (fulladPriority.empty()) return;  // both modes need the interstitial list
    if (fulladType == 2) {
        rewardedAd = false;
        intertetialvideoAd();
    } else if (fulladType == 1) {
        showIntertetialAd();
    }
}

void AdEngine::showIntertetialAd() {
    rewardedAd = false;  // a rewarded video still pending will no longer pay
    fullAdPriorityIndex = 0;
    fullAdId = fulladPriority.front();
    CheckRequestFullad();
}

void AdEngine::CheckRequestFullad() {
    if (fullAdId == kVendorCode) {
        if (auto* unit = vendor_interstitial()) unit->LoadInterstitial();
    } else if (fullAdId == kAdColonyCode) {
        RequestFullad();
    }
}

void AdEngine::showAfterResponse(bool show) {
    if (show) {
        OnInterAdLoaded.raise();
        if (fullAdId == kVendorCode) {
            if (auto* unit = vendor_interstitial()) unit->ShowInterstitial();
        } else if (fullAdId == kAdColonyCode) {
            show_adcolony(Ad_interstitial);
        }
        return;
    }
    if (fullAdPriorityIndex >= 0 && static_cast<size_t>(fullAdPriorityIndex) + 1 < fulladPriority.size()) {
        ++fullAdPriorityIndex;
        fullAdId = fulladPriority[static_cast<size_t>(fullAdPriorityIndex)];
        CheckRequestFullad();
    } else {
        OnInterAdLoaded.raise();  // the last network failed: the walk ends without an ad
    }
}

void AdEngine::intertetialvideoAd() {
    if (!online()) return;
    if (videoadPriority.size() < 2) return;
    rewardedAd = false;
    videoAdPriorityIndex = 0;
    rewardAdId = videoadPriority.front();
    OnLoadingAd.raise();
    CheckfulladRequestVideoad();
}

void AdEngine::CheckfulladRequestVideoad() {
    if (rewardAdId == kVendorCode) {
        if (auto* unit = vendor_rewarded()) unit->LoadRewarded();
    } else if (rewardAdId == kAdColonyCode) {
        RequestvideoAd();
    }
}
