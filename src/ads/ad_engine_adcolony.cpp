// AdColony, network code 4: configuration, full-screen requests, banner views, and its events
// turned into the engine's walk results.
#include "ads/ad_engine.h"
#include "ads/constants.h"
#include "platform/core/world.h"
#include "platform/services/adcolony_sdk.h"

namespace {

qv::AdColonyAppOptions app_options() {
    qv::AdColonyAppOptions options;
    options.gdpr_required = true;
    options.gdpr_consent = "1";
    options.user_id = "foo";
    options.orientation = qv::AdColonyOrientation::All;
    options.custom = {{"test_key", "Happy Fun Time!"}};
    return options;
}

qv::AdColonyUserMetadata user_metadata() {
    qv::AdColonyUserMetadata m;
    m.age = 35;
    m.gender = "Male";
    m.interests = {"gaming", "hiking"};
    m.latitude = 47.6469425;
    m.longitude = -122.2004281;
    m.zip_code = "98033";
    m.household_income = 75000;
    m.marital_status = "Single";
    m.education = "Bachelors";
    m.custom = {{"test_key_02", "Happy Meta Time?"}};
    return m;
}

}  // namespace

// The handlers go in before configure is called, so a result that comes back immediately still
// finds them. Callers test is_ADC_Configured first, which stops further configurations once one
// has succeeded.
void AdEngine::ConfigureAds() {
    qv::AdColonySdk& sdk = qv::adcolony_sdk(world());
    // Subscribed on every call: a second configuration before the first completes runs each
    // handler twice, which the handlers below are written to survive.
    const void* me = this;
    sdk.OnConfigurationChanged.subscribe(
        me, "OnConfigurationChanged",
        [this](const std::vector<std::string>& zones) { on_adc_configured(zones); });
    sdk.OnRequestInterstitial.subscribe(me, "OnRequestInterstitial",
                                        [this](const qv::AdColonyAd& ad) { on_adc_filled(ad); });
    sdk.OnRequestInterstitialFailedWithZone.subscribe(
        me, "OnRequestInterstitialFailedWithZone", [this](const std::string& zone) { on_adc_failed(zone); });
    sdk.OnAdViewLoaded.subscribe(me, "OnAdViewLoaded",
                                 [this](const qv::AdColonyAdView& v) { on_adc_view_loaded(v); });
    sdk.OnAdViewFailedToLoad.subscribe(me, "OnAdViewFailedToLoad",
                                       [this](const qv::AdColonyAdView& v) { on_adc_view_failed(v); });
    sdk.OnOpened.subscribe(me, "OnOpened", [](const qv::AdColonyAd&) {});
    sdk.OnClosed.subscribe(me, "OnClosed", [](const qv::AdColonyAd&) {});
    sdk.OnExpiring.subscribe(me, "OnExpiring", [](const qv::AdColonyAd&) {});
    sdk.OnIAPOpportunity.subscribe(me, "OnIAPOpportunity",
                                   [](const qv::AdColonyAd&, const std::string&, int) {});
    sdk.OnCustomMessageReceived.subscribe(me, "OnCustomMessageReceived",
                                          [](const std::string&, const std::string&) {});
    sdk.OnAdViewOpened.subscribe(me, "OnAdViewOpened", [](const qv::AdColonyAdView&) {});
    sdk.OnAdViewClosed.subscribe(me, "OnAdViewClosed", [](const qv::AdColonyAdView&) {});
    sdk.OnAdViewClicked.subscribe(me, "OnAdViewClicked", [](const qv::AdColonyAdView&) {});
    sdk.OnAdViewLeftApplication.subscribe(me, "OnAdViewLeftApplication", [](const qv::AdColonyAdView&) {});

    sdk.set_user_metadata(user_metadata());
    sdk.configure(Constants::AppID, app_options(),
                  {Constants::InterstitialZoneID, Constants::AdViewZoneID, Constants::CurrencyZoneID});
}

void AdEngine::on_adc_configured(const std::vector<std::string>& zones) {
    // An empty zone list leaves the flag false, so the next format that needs AdColony configures
    // it again. The second test makes a repeated report, or a handler subscribed twice, do
    // nothing.
    if (zones.empty() || is_ADC_Configured) return;
    is_ADC_Configured = true;
    // UnHide_Ads skips the AdColony request while the network is unconfigured but still sets
    // is_banner, so the banner is asked for again here. The call goes to whichever network
    // bannerId names by now, which may be the vendor.
    if (is_banner) UnHide_Ads();
}

void AdEngine::on_adc_filled(const qv::AdColonyAd& ad) {
    // Rewarded videos and interstitials arrive through the same event, and the zone id is what
    // tells them apart. The ad is stored before the walk is told, since the walk shows the stored
    // one. An ad from another zone is ignored.
    if (ad.zone_id == Constants::CurrencyZoneID) {
        Ad = ad;
        adcolonyvideoad = true;
        showVideoAfterResponse(true);
    } else if (ad.zone_id == Constants::InterstitialZoneID) {
        Ad_interstitial = ad;
        showAfterResponse(true);
    }
}

void AdEngine::on_adc_failed(const std::string& zone) {
    // The flag is shared by both full-screen formats, and RequestFullad and RequestvideoAd clear
    // it. With the handler subscribed twice, the second run for the same failure stops here
    // instead of skipping a network.
    if (AdcolReqFail) return;  // one failure per request moves the walk
    if (zone == Constants::CurrencyZoneID)
        showVideoAfterResponse(false);
    else if (zone == Constants::InterstitialZoneID)
        showAfterResponse(false);
    AdcolReqFail = true;
}

void AdEngine::on_adc_view_loaded(const qv::AdColonyAdView& view) {
    // Every loaded view is kept, because several can exist by the time the banner is hidden and
    // Destroy_adview has to remove them all. ADC_adView holds the latest one; Hide_Ads tests it to
    // see whether any view was ever loaded.
    arrayList.push_back(view);
    ADC_adView = view;
}

void AdEngine::on_adc_view_failed(const qv::AdColonyAdView&) {
    // This only moves on and prepares the next network. With the list 4, 3 and index 0, the index
    // becomes 1 and the vendor is initialised, but its banner waits for the next UnHide_Ads or
    // showBanner.
    bannerId = change_bannerPriority();
    init_banner(bannerId);
}

void AdEngine::RequestFullad() {
    // Cleared before the request goes out, so that a failure reported during the call is still
    // counted.
    AdcolReqFail = false;
    qv::adcolony_sdk(world()).request_interstitial(Constants::InterstitialZoneID, std::nullopt);
}

void AdEngine::RequestvideoAd() {
    AdcolReqFail = false;
    qv::AdColonySdk& sdk = qv::adcolony_sdk(world());
    sdk.request_interstitial(Constants::CurrencyZoneID, qv::AdColonyAdOptions{});
    // Added on every request, as the reward is paid through rewardedAd once whatever the count.
    const void* me = this;
    sdk.OnRewardGranted.subscribe(
        me, "OnRewardGranted", [this](const std::string&, bool, const std::string&, int) { grant_reward(); });
    sdk.OnOpened.subscribe(me, "OnVideoOpened", [](const qv::AdColonyAd&) {});
}

void AdEngine::RequestBannerAd(bool top) {
    // Both UnHide_Ads overloads check is_ADC_Configured before coming here. The outcome arrives
    // later in on_adc_view_loaded or on_adc_view_failed.
    qv::adcolony_sdk(world()).request_ad_view(Constants::AdViewZoneID, qv::AdColonyBannerSize::Banner, top,
                                              qv::AdColonyAdOptions{});
}

void AdEngine::Destroy_adview() {
    qv::AdColonySdk& sdk = qv::adcolony_sdk(world());
    for (const qv::AdColonyAdView& view : arrayList) sdk.destroy_ad_view(view);
    // Emptying the list keeps a later call from destroying the same views twice. ADC_adView stays
    // set, so a further Hide_Ads comes here again and finds nothing to do.
    arrayList.clear();
}

void AdEngine::show_adcolony(std::optional<qv::AdColonyAd>& held) {
    if (!held) return;
    const qv::AdColonyAd ad = *held;
    // The slot is emptied before show, so one ad is shown at most once and a new ad stored by an
    // event during show is not wiped afterwards.
    held.reset();
    qv::adcolony_sdk(world()).show(ad);
}
