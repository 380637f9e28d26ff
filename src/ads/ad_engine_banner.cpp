// The banner: shown on menus and result screens, moved to the next network when one fails.
#include <exception>

#include "ads/ad_engine.h"
#include "ads/ads_manager.h"
#include "platform/core/log.h"

void AdEngine::UnHide_Ads() {
    ++unhide_calls;
    if (bannerPriority.empty()) return;
    is_banner = true;
    if (bannerId == kVendorCode) {
        try {
            if (AdsManager* vendor = AdsManager::instance.get()) vendor->ShowBanner(BannerPos::Bottom_Center);
        } catch (const std::exception& e) {
            qv::log::error("Exception {}", e.what());
        }
    } else if (bannerId == kAdColonyCode) {
        // Not configured yet: the configuration handler asks again while a banner is still wanted.
        if (is_ADC_Configured) RequestBannerAd(false);
    }
}

void AdEngine::UnHide_Ads(bool top) {
    ++unhide_calls;
    if (bannerPriority.empty()) return;
    is_banner = true;
    if (bannerId == kVendorCode) {
        try {
            // The vendor banner goes to the top whatever was asked: it is the only other place it has.
            if (AdsManager* vendor = AdsManager::instance.get()) vendor->ShowBanner(BannerPos::Top_Center);
        } catch (const std::exception& e) {
            qv::log::error("Exception {}", e.what());
        }
    } else if (bannerId == kAdColonyCode) {
        if (is_ADC_Configured) RequestBannerAd(top);
    }
}

void AdEngine::showBanner() {
    if (is_banner) UnHide_Ads();
}

void AdEngine::Hide_Ads() {
    ++hide_calls;
    is_banner = false;
    // Both networks, whichever is current: a banner of the one before must go as well.
    if (ADC_adView) Destroy_adview();
    if (AdsManager::isInitializeAds)
        if (AdsManager* vendor = AdsManager::instance.get()) vendor->HideBanner();
}

void AdEngine::Banner_load_failed() {
    bannerId = change_bannerPriority();
    init_banner(bannerId);
}

int AdEngine::change_bannerPriority() {
    if (bannerPriority.empty()) return bannerId;  // nothing to move through
    if (bannerPriorityIndex >= 0 && static_cast<size_t>(bannerPriorityIndex) + 1 < bannerPriority.size())
        ++bannerPriorityIndex;
    else
        bannerPriorityIndex = 0;
    bannerId = bannerPriority[static_cast<size_t>(bannerPriorityIndex)];
    return bannerId;
}
