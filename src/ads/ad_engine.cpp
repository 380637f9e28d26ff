/*
 * Brings the ad engine to life and takes it down again. Creation reads the settings, launches the
 * probe request, starts a sign-in and collects the device identity; the first update then sends
 * the three configuration requests, which carry that identity. Destruction removes the engine's
 * handlers from the AdColony service. Answers from the games service can come late, so they reach
 * the engine through a reference that is checked first.
 */
#include "ads/ad_engine.h"

#include <exception>

#include "ads/ad_co_video_ad_calling.h"
#include "ads/ad_prompts.h"
#include "ads/ads_manager.h"
#include "ads/constants.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/device/device_facts.h"
#include "platform/services/adcolony_sdk.h"
#include "platform/services/games_service.h"

namespace {
// The game's own name and version, as the configuration server knows it.
constexpr const char* kProductName = "Quorvik";
constexpr const char* kVersionName = "0.1.0";
}  // namespace

void AdEngine::describe(qv::TypeBuilder<AdEngine>& t) {
    // UnHide_Ads has two overloads, so the cast is needed to pick the one without arguments. awake
    // starts TestUrl by name alone, and that name is registered here.
    t.op("Hide_Ads", &AdEngine::Hide_Ads)
        .op("UnHide_Ads", static_cast<void (AdEngine::*)()>(&AdEngine::UnHide_Ads))
        .op("showBanner", &AdEngine::showBanner)
        .op("fullAd", &AdEngine::fullAd)
        .op("videoAd", &AdEngine::videoAd)
        .op("TestUrl", &AdEngine::TestUrl)
        .op("Configure_play_service", &AdEngine::Configure_play_service);
}

void AdEngine::ResetStatics() {
    is_ADC_Configured = false;
    startappReward = false;
}

void AdEngine::awake() {
    const qv::Settings* settings = world().find_service<qv::Settings>();
    if (settings) {
        server = settings->get("ads.server");
        appid = settings->get("ads.appid");
        // Switching the fetch off works by emptying the server: url then stays empty, TestUrl ends
        // at once and post_config returns requests already marked as failed.
        if (settings->get("ads.fetch", "true") == "false") server.clear();
    }
    url = server.empty() ? std::string() : server + "/android/jsads1.aspx";
    Constants::load(settings);
    // A query installed before awake is kept; the device's own is only the default.
    if (!internet_reachable) internet_reachable = [] { return qv::internet_reachable(); };

    // The routine reads url, so url has to be built before this call.
    start_routine("TestUrl");
    instance = this;
    Configure_play_service();
    gather_identity();
}

void AdEngine::gather_identity() {
    // One guard for the whole step: whatever was read before a failure stays, the rest stays empty.
    try {
        const qv::DeviceFacts facts = qv::read_device_facts(kProductName, kVersionName);
        versionName = facts.version_name;
        language = facts.language;
        osVersion = facts.os_version;
        model = facts.model;
        deviceId = facts.device_id;
        appname = facts.product_name;
    } catch (const std::exception& e) {
        qv::log::debug("ads: device identity incomplete: {}", e.what());
    }
}

void AdEngine::update() {
    if (!first_frame_done_) {
        first_frame_done_ = true;
        first_frame();
    }
    AdCoVideoAdCalling::is_reward_btn = true;
}

void AdEngine::first_frame() {
    // The window keeps the system screensaver off for the whole run; on the device this is where
    // the display's sleep time-out is set to never.
    screen_never_sleeps = true;
    // None of the three waits for another, so their answers may arrive in any order and each
    // format is initialised on its own.
    FetchBannerDetail();
    FetchIntertetialDetail();
    FetchVideoAddDetail();
}

void AdEngine::on_destroy() {
    if (auto* sdk = world().find_service<qv::AdColonySdk>()) {
        // Handlers hold this engine; none may run once it is gone.
        const void* me = this;
        // Each event that ConfigureAds or RequestvideoAd subscribes to has its line here. A new
        // subscription there needs one too, because handlers capture the raw this pointer.
        sdk->OnConfigurationChanged.unsubscribe_all(me);
        sdk->OnRequestInterstitial.unsubscribe_all(me);
        sdk->OnRequestInterstitialFailedWithZone.unsubscribe_all(me);
        sdk->OnAdViewLoaded.unsubscribe_all(me);
        sdk->OnAdViewFailedToLoad.unsubscribe_all(me);
        sdk->OnRewardGranted.unsubscribe_all(me);
        sdk->OnOpened.unsubscribe_all(me);
        sdk->OnClosed.unsubscribe_all(me);
        sdk->OnExpiring.unsubscribe_all(me);
        sdk->OnIAPOpportunity.unsubscribe_all(me);
        sdk->OnCustomMessageReceived.unsubscribe_all(me);
        sdk->OnAdViewOpened.unsubscribe_all(me);
        sdk->OnAdViewClosed.unsubscribe_all(me);
        sdk->OnAdViewClicked.unsubscribe_all(me);
        sdk->OnAdViewLeftApplication.unsubscribe_all(me);
    }
}

bool AdEngine::online() const {
    try {
        // An empty function counts as online too.
        return !internet_reachable || internet_reachable();
    } catch (...) {
        return true;  // a reachability query that fails counts as online
    }
}

void AdEngine::Configure_play_service() {
    try {
        qv::GamesService& service = qv::games_service(world());
        service.disable_debug_log();
        service.activate();
        qv::Ref<AdEngine> self = this;
        service.authenticate([self](bool success) {
            // Only a success is recorded here; a failed sign-in leaves is_login as it was. The
            // callback in Login stores either result.
            if (AdEngine* engine = self.get(); engine && success) engine->is_login = true;
        });
    } catch (const std::exception& e) {
        qv::log::debug("ads: games service unavailable: {}", e.what());
    }
}

bool AdEngine::Login() {
    try {
        qv::Ref<AdEngine> self = this;
        qv::games_service(world()).authenticate([self](bool success) {
            if (AdEngine* engine = self.get()) engine->is_login = success;
        });
    } catch (const std::exception& e) {
        qv::log::debug("ads: games service unavailable: {}", e.what());
    }
    return is_login;
}

AdEngine& ensure_ad_engine(qv::World& world) {
    if (AdEngine* existing = AdEngine::instance.get()) return *existing;
    AdEngine::ResetStatics();
    // The manager is made before the engine, because the engine's vendor steps look it up through
    // AdsManager::instance and skip their work when that is null.
    ensure_ads_manager(world);
    qv::GameObject& go = world.create("AdEngine");
    go.set_survives_scene_loads(true);
    AdEngine& engine = go.add_component<AdEngine>();
    // Set here as well as in awake: an engine made inside a scene build wakes only when the build ends.
    AdEngine::instance = &engine;
    ensure_ad_prompts(world);
    return engine;
}
