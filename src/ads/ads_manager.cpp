/*
 * Connects the ad engine to the vendor SDK: it creates the surviving manager, fills in its
 * settings, chooses its placement ids and drives the banner. Settings must be in place before
 * awake, which copies the chosen ids and builds the two full-screen units from them. Banner calls
 * move forward one stage at a time, depending on whether the SDK is initialised and a banner is
 * loaded. Initialisation results come back through the listener methods, while a failed banner
 * load goes to the engine, which picks another network.
 */
#include "ads/ads_manager.h"

#include "ads/ad_engine.h"
#include "platform/core/fields.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"

namespace {

// The desktop and Android builds both count as "not iOS": only an iOS build would take the iOS ids.
constexpr bool kIosBuild = false;

// The vendor's banner error: move the engine's banner choice on and initialise that network.
void banner_failed(std::string_view message) {
    qv::log::debug("vendor ads: banner failed to load: {}", message);
    AdEngine* engine = AdEngine::instance.get();
    if (!engine) return;
    // The new choice is stored before that network is initialised, so the engine's bannerId
    // already names it during the call.
    engine->bannerId = engine->change_bannerPriority();
    engine->init_banner(engine->bannerId);
}

// A missing key keeps the field's built-in default; a key that is present replaces it, even with
// empty text.
void read_text(const qv::Settings& s, std::string_view key, std::string& field) {
    if (s.has(key)) field = s.get(key);
}

// Only the exact words "true" and "false" change the field. Other text, such as "True" or "1",
// keeps the default.
void read_flag(const qv::Settings& s, std::string_view key, bool& field) {
    const std::string text = s.get(key);
    if (text == "true") field = true;
    if (text == "false") field = false;
}

void apply_settings(AdsManager& m, const qv::Settings& s) {
    read_text(s, "vendor_ads.android_game_id", m._androidGameId);
    read_text(s, "vendor_ads.ios_game_id", m._iOsGameId);
    read_flag(s, "vendor_ads.test_mode", m._testMode);
    read_flag(s, "vendor_ads.enable_per_placement_mode", m._enablePerPlacementMode);
    read_text(s, "vendor_ads.android_banner_unit_id", m._androidBannerUnitId);
    read_text(s, "vendor_ads.ios_banner_unit_id", m._iOsBannerUnitId);
    read_text(s, "vendor_ads.android_inter_unit_id", m._androidInterUnitId);
    read_text(s, "vendor_ads.ios_inter_unit_id", m._iOsInterUnitId);
    read_text(s, "vendor_ads.android_reward_unit_id", m._androidRewardUnitId);
    read_text(s, "vendor_ads.ios_reward_unit_id", m._iOsRewardUnitId);
}

}  // namespace

void AdsManager::describe(qv::TypeBuilder<AdsManager>& t) {
    t.field("_androidGameId", &AdsManager::_androidGameId)
        .field("_iOsGameId", &AdsManager::_iOsGameId)
        .field("_testMode", &AdsManager::_testMode)
        .field("_enablePerPlacementMode", &AdsManager::_enablePerPlacementMode)
        .field("_androidBannerUnitId", &AdsManager::_androidBannerUnitId)
        .field("_iOsBannerUnitId", &AdsManager::_iOsBannerUnitId)
        .field("_androidInterUnitId", &AdsManager::_androidInterUnitId)
        .field("_iOsInterUnitId", &AdsManager::_iOsInterUnitId)
        .field("_androidRewardUnitId", &AdsManager::_androidRewardUnitId)
        .field("_iOsRewardUnitId", &AdsManager::_iOsRewardUnitId)
        .op("InitializeAds", &AdsManager::InitializeAds)
        .op("HideBanner", &AdsManager::HideBanner)
        .op("LoadBanner", &AdsManager::LoadBanner);
}

// Clears only the handle and the flag; the manager object itself is not destroyed here.
void AdsManager::ResetStatics() {
    instance = {};
    isInitializeAds = false;
}

qv::VendorAdsSdk& AdsManager::sdk() {
    return qv::vendor_ads_sdk(world());
}

void AdsManager::awake() {
    if (!instance) instance = this;
    // The ids are copied once, here, so a later change to the unit id fields reaches neither the
    // banner calls nor the units.
    _bannerId = kIosBuild ? _iOsBannerUnitId : _androidBannerUnitId;
    _interstitialId = kIosBuild ? _iOsInterUnitId : _androidInterUnitId;
    _rewardedId = kIosBuild ? _iOsRewardUnitId : _androidRewardUnitId;
    intersitialVendorAds = std::make_unique<IntersitialVendorAds>(world(), _interstitialId, _rewardedId);
    rewardVendorAds = std::make_unique<RewardVendorAds>(world(), _interstitialId, _rewardedId);
}

void AdsManager::InitializeAds() {
    if (isInitializeAds) return;
    _gameId = kIosBuild ? _iOsGameId : _androidGameId;
    // The manager passes itself as the listener, and isInitializeAds turns true only when
    // completion is reported, not when this call returns.
    sdk().initialise(_gameId, _testMode, this);
}

void AdsManager::on_initialization_complete() {
    qv::log::debug("vendor ads: initialisation complete");
    isInitializeAds = true;
}

void AdsManager::on_initialization_failed(std::string_view message) {
    // Left unset: the next banner call initialises again.
    qv::log::debug("vendor ads: initialisation failed: {}", message);
}

// Does one stage per call, so the caller has to ask again. From a fresh start with Bottom_Center,
// the first call initialises, the second loads once initialisation has completed, and the third
// shows once the banner has loaded.
void AdsManager::ShowBanner(BannerPos position) {
    if (!isInitializeAds) {
        InitializeAds();
        return;
    }
    qv::VendorAdsSdk& s = sdk();
    if (position == banner_pos) {
        if (s.banner_is_loaded())
            s.banner_show(_bannerId, {});
        else
            LoadBanner();
        return;
    }
    // Stored before LoadBanner, which reads it to set the position. A banner already loaded
    // belongs to the old placement, so it is hidden and a new one requested.
    banner_pos = position;
    if (s.banner_is_loaded()) s.banner_hide(true);
    LoadBanner();
}

void AdsManager::LoadBanner() {
    // The position goes to the SDK before the load, so the banner is requested with its placement
    // already set.
    SetBannerPosition(banner_pos);
    sdk().banner_load(_bannerId, {.on_load = {}, .on_error = banner_failed});
}

void AdsManager::SetBannerPosition(BannerPos position) {
    switch (position) {
        case BannerPos::Top_Center:
            _bannerPosition = qv::VendorBannerPosition::TopCenter;
            break;
        case BannerPos::Bottom_Center:
            _bannerPosition = qv::VendorBannerPosition::BottomCenter;
            break;
        default:
            break;  // an unknown placement keeps the last position
    }
    sdk().banner_set_position(_bannerPosition);
}

// Leaves banner_pos alone, so a later ShowBanner for the same placement can show the loaded banner
// without another load.
void AdsManager::HideBanner() {
    qv::VendorAdsSdk& s = sdk();
    if (s.banner_is_loaded()) s.banner_hide(false);
}

// Can be called repeatedly: an existing manager is returned as it is, and the settings are not
// applied to it again.
AdsManager& ensure_ads_manager(qv::World& world) {
    if (AdsManager* existing = AdsManager::instance.get()) return *existing;
    AdsManager* manager = nullptr;
    {
        // Settings go in before it wakes, so its first choice of ids sees them.
        qv::World::BuildBatch batch(world);
        qv::GameObject& go = world.create("AdsManager");
        go.set_survives_scene_loads(true);
        manager = &go.add_component<AdsManager>();
        // Without a settings service the manager keeps the defaults declared in its class.
        if (const qv::Settings* settings = world.find_service<qv::Settings>())
            apply_settings(*manager, *settings);
    }
    // Set here as well as in awake: made inside a scene build, it wakes only when the build ends.
    if (!AdsManager::instance) AdsManager::instance = manager;
    // The flag is process-wide but the SDK belongs to this world: a fresh world starts uninitialised.
    AdsManager::isInitializeAds = qv::vendor_ads_sdk(world).initialised();
    return *manager;
}
