// AdsManager: the vendor ad network's settings and banner, and the owner of its two full-screen
// units. The ad engine reaches all of it through `instance`.
#pragma once

#include <memory>
#include <string>

#include "ads/intersitial_vendor_ads.h"
#include "ads/reward_vendor_ads.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/services/vendor_ads_sdk.h"

namespace qv {
class World;
}

/// Where the engine asks for the banner.
enum class BannerPos { Top_Center = 0, Bottom_Center = 1 };

/// The vendor network adapter. Settings are filled before it wakes; on waking it picks the
/// placement ids for the platform and makes its two units.
class AdsManager : public qv::Component, public qv::VendorInitListener {
  public:
    static constexpr const char* type_name = "AdsManager";
    static void describe(qv::TypeBuilder<AdsManager>& t);

    /// The first manager made; later ones leave it alone.
    inline static qv::Ref<AdsManager> instance;
    /// The SDK has reported that initialisation completed.
    inline static bool isInitializeAds = false;

    // ---- Settings (issued by the vendor network; development values come from [vendor_ads]) ----
    std::string _androidGameId;
    std::string _iOsGameId;
    bool _testMode = true;
    bool _enablePerPlacementMode = true;  // kept with the settings; nothing reads it
    std::string _androidBannerUnitId = "Banner_Android";
    std::string _iOsBannerUnitId = "Banner_iOS";
    std::string _androidInterUnitId = "Interstitial_Android";
    std::string _iOsInterUnitId = "Interstitial_iOS";
    std::string _androidRewardUnitId = "Rewarded_Android";
    std::string _iOsRewardUnitId = "Rewarded_iOS";
    /// The position last given to the SDK.
    qv::VendorBannerPosition _bannerPosition = qv::VendorBannerPosition::BottomCenter;

    // ---- Run-time ----
    std::string _gameId;
    std::string _bannerId;
    std::string _interstitialId;
    std::string _rewardedId;
    /// The placement asked for last.
    BannerPos banner_pos = BannerPos::Bottom_Center;
    std::unique_ptr<IntersitialVendorAds> intersitialVendorAds;
    std::unique_ptr<RewardVendorAds> rewardVendorAds;

    /// Forgets the manager and the SDK's initialisation (a new run in the same process).
    static void ResetStatics();

    /// Picks the ids for the platform and makes the units.
    void awake() override;

    /// Initialises the SDK unless it has already completed; each call before completion tries again.
    void InitializeAds();
    /// Initialises first, then loads, then shows: the banner is never shown by the call that loads it.
    void ShowBanner(BannerPos position);
    /// Takes a loaded banner off screen, keeping it loaded.
    void HideBanner();
    /// Gives the SDK the banner position and loads a banner; a failure moves the engine's banner choice on.
    void LoadBanner();
    /// Stores the SDK position for `position` (other values keep the last one) and hands it to the SDK.
    void SetBannerPosition(BannerPos position);

    void on_initialization_complete() override;
    void on_initialization_failed(std::string_view message) override;

  private:
    qv::VendorAdsSdk& sdk();
};

/// Makes the surviving "AdsManager" object, its settings from [vendor_ads], unless a manager exists.
AdsManager& ensure_ads_manager(qv::World& world);
