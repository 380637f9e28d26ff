/*
 * Each step is reported before its SDK call, so callbacks report after it.
 */
#include "ads/intersitial_vendor_ads.h"

void IntersitialVendorAds::LoadInterstitial() {
    report(_interstitialId, " :Load ");
    sdk().load(_interstitialId, this);
}

void IntersitialVendorAds::ShowInterstitial() {
    report(_interstitialId, " :Show ");
    sdk().show(_interstitialId, this);
}
