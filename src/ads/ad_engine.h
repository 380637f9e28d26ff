// AdEngine: the game's own ad mediation. It asks the configuration server which networks serve
// each format and in which order, then walks those lists for banners, interstitials and rewarded
// videos. It never draws: screens follow it through its five events.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/ad_event.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/services/adcolony_sdk.h"

namespace qv {
class World;
}  // namespace qv

/// The ad engine that lives for the whole run. Callers reach it through `instance`, which is null
/// until an engine exists: every caller checks it.
class AdEngine : public qv::Component {
  public:
    static constexpr const char* type_name = "AdEngine";
    static void describe(qv::TypeBuilder<AdEngine>& t);

    // ---- Run-wide state ----
    /// The engine callers use; set when one is made (a later one takes it over).
    inline static qv::Ref<AdEngine> instance;
    /// AdColony has reported its configuration complete with at least one zone.
    inline static bool is_ADC_Configured = false;
    /// A rewarded video was watched to its end and its reward is due; the reward prompt clears it.
    inline static bool startappReward = false;

    // ---- Events (raised on the main thread) ----
    /// A video (rewarded, or one filling an interstitial slot) starts to load.
    inline static AdEvent OnLoadingAd;
    /// That video is about to show, or its walk ended without one.
    inline static AdEvent OnAdLoaded;
    /// No video can be had: offline at a rewarded request, or every video network failed.
    inline static AdEvent OnSorryPrompt;
    /// An interstitial was requested.
    inline static AdEvent OnInterLoadingAd;
    /// The interstitial is about to show, or its walk ended without one.
    inline static AdEvent OnInterAdLoaded;

    // ---- Network codes ----
    static constexpr int32_t kVendorCode = 3;
    static constexpr int32_t kAdColonyCode = 4;

    // ---- Device identity, sent with every configuration request (empty when unknown) ----
    std::string deviceId, versionName, osVersion, model, language, appname, appid, url;

    // ---- Mediation state per format ----
    std::vector<int32_t> bannerPriority, fulladPriority, videoadPriority;
    int32_t bannerPriorityIndex = 0, fullAdPriorityIndex = 0, videoAdPriorityIndex = 0;
    int bannerId = 3, fullAdId = 1, rewardAdId = 1;
    std::vector<int32_t> BannersdkArray{3, 4}, FullsdkArray{3, 4}, RewardedsdkArray{3, 4};
    int32_t fulladType = 1;

    // ---- Run-time flags ----
    bool is_banner = false;
    bool rewardedAd = false;
    bool AdcolReqFail = false;
    bool adCol = false;
    bool vendorad = false;
    bool is_login = false;
    /// The display was told never to sleep (first frame).
    bool screen_never_sleeps = false;
    /// The configuration server ("http://host:port"); empty means no fetch at all.
    std::string server;

    // How often each public operation was asked for since the engine was built.
    int hide_calls = 0;
    int unhide_calls = 0;
    int full_calls = 0;
    int video_calls = 0;

    // ---- AdColony adapter state ----
    std::optional<qv::AdColonyAd> Ad;
    std::optional<qv::AdColonyAd> Ad_interstitial;
    bool adcolonyvideoad = false;
    std::vector<qv::AdColonyAdView> arrayList;
    std::optional<qv::AdColonyAdView> ADC_adView;

    /// Whether the device can reach the internet; defaults to the device facts. Tests replace it.
    /// A query that throws counts as online.
    std::function<bool()> internet_reachable;

    // ---- Public operations (return at once; the ad arrives later) ----
    /// Wants a banner at the bottom and asks the current banner network for it.
    void UnHide_Ads();
    /// The same, placed at the top (the vendor network always takes the top here).
    void UnHide_Ads(bool top);
    /// UnHide_Ads() when a banner is currently wanted.
    void showBanner();
    /// Removes every banner of every network and stops wanting one.
    void Hide_Ads();
    /// Requests and shows one interstitial (or a video in its place, by the server's mode).
    void fullAd();
    /// Requests and shows one rewarded video.
    void videoAd();

    // ---- Games-service sign-in ----
    /// Prepares the games-service client (debug logging off, activated).
    void Configure_play_service();
    /// Starts a sign-in unless already signed in; returns whether the player was signed in already.
    bool Login();

    // ---- Configuration fetch ----
    /// The probe request routine launched on creation.
    qv::Routine TestUrl();
    /// One configuration request in flight; filled when its answer (or error) arrives.
    struct ConfigRequest {
        bool done = false;
        bool failed = false;  // no usable answer: no connection, refused, a server error
        std::string body;
    };
    /// Send one configuration request each and start its answer routine.
    void FetchBannerDetail();
    void FetchIntertetialDetail();
    void FetchVideoAddDetail();
    /// Wait for the request, read its answer into the format's list, then initialise the format.
    qv::Routine WaitForRequestBanner(std::shared_ptr<ConfigRequest> request);
    qv::Routine WaitForRequestIntertetial(std::shared_ptr<ConfigRequest> request);
    qv::Routine WaitForRequestVideo(std::shared_ptr<ConfigRequest> request);
    /// Filter a list, initialise the networks it names and set the current code.
    void initializebannerSdk();
    void initializefulladSdk();
    void initializevideoadSdk();
    /// Drop the codes the format does not support, keeping the order.
    void removeExtraBanId();
    void removeExtraFullId();
    void removeExtraVideoId();
    /// Initialises the SDK of one banner network (3 vendor, 4 AdColony, others nothing).
    void init_banner(int code);

    // ---- Banner walk ----
    /// Moves to the next banner network and initialises it (no banner is requested here).
    void Banner_load_failed();
    /// Moves the banner position on (wrapping) and returns the code there.
    int change_bannerPriority();

    // ---- Interstitial walk ----
    void fullAd_Inter();
    void showIntertetialAd();
    void CheckRequestFullad();
    /// A network's answer to the interstitial request: true = ready (shown now), false = failed.
    void showAfterResponse(bool show);
    void intertetialvideoAd();
    void CheckfulladRequestVideoad();

    // ---- Video walk ----
    void CheckRequestVideoad();
    /// A network's answer to the video request: true = ready (shown now), false = failed.
    void showVideoAfterResponse(bool show);
    /// A network reports the rewarded video watched to its end: pays once while `rewardedAd`.
    void grant_reward();

    // ---- AdColony adapter ----
    void ConfigureAds();
    void RequestFullad();
    void RequestvideoAd();
    void RequestBannerAd(bool top);
    void Destroy_adview();

    /// Clears the run-wide flags; a new engine in a fresh world starts a new run.
    static void ResetStatics();

    void awake() override;
    void update() override;
    void on_destroy() override;

  private:
    void gather_identity();
    void first_frame();
    bool online() const;
    std::shared_ptr<ConfigRequest> post_config(const char* path);
    void show_adcolony(std::optional<qv::AdColonyAd>& held);
    void on_adc_configured(const std::vector<std::string>& zones);
    void on_adc_filled(const qv::AdColonyAd& ad);
    void on_adc_failed(const std::string& zone);
    void on_adc_view_loaded(const qv::AdColonyAdView& view);
    void on_adc_view_failed(const qv::AdColonyAdView& view);

    bool first_frame_done_ = false;
};

/// Builds the surviving ad objects (vendor manager, engine, prompts) unless an engine exists.
AdEngine& ensure_ad_engine(qv::World& world);
