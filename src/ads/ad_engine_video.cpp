// The rewarded video: walks its list once per request and pays at most once per video.
#include <exception>

#include "ads/ad_engine.h"
#include "ads/ads_manager.h"
#include "platform/core/log.h"

// A press is counted even when it leads to no request.
void AdEngine::videoAd() {
    ++video_calls;
    if (!online()) {
        // Offline, only the sorry event is raised, as no loading event has gone out that would
        // need closing.
        OnSorryPrompt.raise();
        return;
    }
    if (videoadPriority.empty()) return;
    try {
        // Must be true before the request goes out, because grant_reward pays only while it is
        // set. The unpaid video shares this index and network id but runs with it false.
        rewardedAd = true;
        videoAdPriorityIndex = 0;
        rewardAdId = videoadPriority.front();
        OnLoadingAd.raise();
        CheckRequestVideoad();
    } catch (const std::exception& e) {
        qv::log::debug("ads: rewarded request stopped: {}", e.what());
    }
}

void AdEngine::CheckRequestVideoad() {
    if (rewardAdId == kVendorCode) {
        AdsManager* vendor = AdsManager::instance.get();
        if (vendor && vendor->rewardVendorAds) vendor->rewardVendorAds->LoadRewarded();
    } else if (rewardAdId == kAdColonyCode) {
        RequestvideoAd();
    }
}

// Takes the answer for the network in rewardAdId. With two networks, a failure at index 0 gives 0
// + 1 < 2, so index 1 is requested; a failure there gives 1 + 1 < 2, which is false, and the walk
// ends.
void AdEngine::showVideoAfterResponse(bool show) {
    if (show) {
        OnAdLoaded.raise();
        if (rewardAdId == kVendorCode) {
            AdsManager* vendor = AdsManager::instance.get();
            if (vendor && vendor->rewardVendorAds) vendor->rewardVendorAds->ShowRewarded();
        } else if (rewardAdId == kAdColonyCode) {
            show_adcolony(Ad);
            adcolonyvideoad = false;
        }
        return;
    }
    // An empty list or an index outside it ends here without raising an event.
    if (videoAdPriorityIndex < 0 || static_cast<size_t>(videoAdPriorityIndex) >= videoadPriority.size())
        return;
    if (static_cast<size_t>(videoAdPriorityIndex) + 1 < videoadPriority.size()) {
        ++videoAdPriorityIndex;
        rewardAdId = videoadPriority[static_cast<size_t>(videoAdPriorityIndex)];
        CheckRequestVideoad();
    } else {
        OnAdLoaded.raise();
        OnSorryPrompt.raise();
    }
}

void AdEngine::grant_reward() {
    // Cleared here, so a repeated report for the same video pays nothing more.
    if (!rewardedAd) return;
    rewardedAd = false;
    startappReward = true;
}
