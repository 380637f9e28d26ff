// Stand-in for the AdColony SDK. It answers from its test script (filled from settings, changed
// by tests), delivers every callback on a later frame from the frame's pump on the main thread,
// counting unscaled time, and shows its ads through the AdPresenter when one is installed.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/system.h"

namespace qv {

class World;

/// One delivered full-screen ad (interstitial or video) for a zone.
struct AdColonyAd {
    int id = 0;
    std::string zone_id;
};

/// One banner view.
struct AdColonyAdView {
    int id = 0;
    std::string zone_id;
    bool top = false;
};

enum class AdColonyOrientation { Portrait, Landscape, All };

/// App-wide options passed to configure.
struct AdColonyAppOptions {
    bool gdpr_required = false;
    std::string gdpr_consent;
    std::string user_id;
    AdColonyOrientation orientation = AdColonyOrientation::All;
    std::vector<std::pair<std::string, std::string>> custom;
};

/// What the app tells the network about its player.
struct AdColonyUserMetadata {
    int age = 0;
    std::string gender;
    std::vector<std::string> interests;
    double latitude = 0;
    double longitude = 0;
    std::string zip_code;
    int household_income = 0;
    std::string marital_status;
    std::string education;
    std::vector<std::pair<std::string, std::string>> custom;
};

/// Per-request options.
struct AdColonyAdOptions {
    bool show_pre_popup = false;
    bool show_post_popup = false;
};

enum class AdColonyBannerSize { Banner, MediumRectangle, Leaderboard, Skyscraper };

/// A list of handlers, run in subscription order. The same handler subscribed twice runs twice;
/// each unsubscribe removes the latest one of that (owner, name).
template <class... Args>
class AdColonyEvent {
  public:
    using Handler = std::function<void(const Args&...)>;
    /// Adds one subscription.
    void subscribe(const void* owner, std::string_view name, Handler handler) {
        list_.push_back({owner, std::string(name), std::move(handler)});
    }
    /// Removes the latest subscription of (owner, name); nothing when there is none.
    void unsubscribe(const void* owner, std::string_view name) {
        for (auto it = list_.rbegin(); it != list_.rend(); ++it)
            if (it->owner == owner && it->name == name) {
                list_.erase(std::next(it).base());
                return;
            }
    }
    /// Removes every subscription of `owner`.
    void unsubscribe_all(const void* owner) {
        std::erase_if(list_, [owner](const Entry& e) { return e.owner == owner; });
    }
    /// Runs every handler on a copy of the list, so handlers may change it for the next raise.
    void raise(const Args&... args) const {
        auto copy = list_;
        for (const Entry& e : copy) e.handler(args...);
    }
    /// Number of subscriptions.
    size_t size() const { return list_.size(); }

  private:
    struct Entry {
        const void* owner;
        std::string name;
        Handler handler;
    };
    std::vector<Entry> list_;
};

/// The SDK stand-in of one run, installed in the World as a System (see adcolony_sdk(world)).
class AdColonySdk final : public System {
  public:
    /// How the test-mode network answers. Delays are unscaled seconds counted from the call.
    struct Script {
        double configure_delay = 0.5;
        /// Zones the configuration reports; unset = every zone that was configured.
        std::optional<std::vector<std::string>> configured_zones;
        double request_delay = 0.5;
        /// Whether a zone fills; zones not named here use `fill_default`.
        std::map<std::string, bool> fill;
        bool fill_default = true;
        /// How many reward reports a watched video sends (0 = none, 2 = a duplicated report).
        int reward_reports = 1;
        bool reward_success = true;
        std::string reward_name = "coins";
        int reward_amount = 50;
        /// How a show without a presenter ends: watched to the end (reward) or closed early.
        bool show_completes = true;
        double show_seconds = 5;
        bool banner_loads = true;
    };

    /// What the game asked for, kept for tests.
    struct Configuration {
        std::string app_id;
        AdColonyAppOptions options;
        std::optional<AdColonyUserMetadata> metadata;
        std::vector<std::string> zones;
    };

    explicit AdColonySdk(World& world);

    Script script;

    /// Configures the SDK; OnConfigurationChanged follows after the configure delay.
    void configure(const std::string& app_id, const AdColonyAppOptions& options,
                   const std::vector<std::string>& zones);
    /// Attaches the player's metadata to the next configure (and keeps it).
    void set_user_metadata(const AdColonyUserMetadata& metadata) { metadata_ = metadata; }
    /// Requests a full-screen ad for `zone`: OnRequestInterstitial or
    /// OnRequestInterstitialFailedWithZone follows after the request delay.
    void request_interstitial(const std::string& zone, std::optional<AdColonyAdOptions> options);
    /// Shows a delivered ad once: OnOpened at once, then the reward reports and OnClosed when it ends.
    void show(const AdColonyAd& ad);
    /// Requests a banner view: OnAdViewLoaded (it is then on screen) or OnAdViewFailedToLoad follows.
    void request_ad_view(const std::string& zone, AdColonyBannerSize size, bool top,
                         std::optional<AdColonyAdOptions> options);
    /// Removes a banner view; an unknown one does nothing.
    void destroy_ad_view(const AdColonyAdView& view);

    // ---- Events ----
    AdColonyEvent<std::vector<std::string>> OnConfigurationChanged;
    AdColonyEvent<AdColonyAd> OnRequestInterstitial;
    AdColonyEvent<std::string> OnRequestInterstitialFailedWithZone;
    AdColonyEvent<AdColonyAdView> OnAdViewLoaded;
    AdColonyEvent<AdColonyAdView> OnAdViewFailedToLoad;
    /// zone, success, name, amount
    AdColonyEvent<std::string, bool, std::string, int> OnRewardGranted;
    AdColonyEvent<AdColonyAd> OnOpened;
    AdColonyEvent<AdColonyAd> OnClosed;
    AdColonyEvent<AdColonyAd> OnExpiring;
    AdColonyEvent<AdColonyAd, std::string, int> OnIAPOpportunity;
    AdColonyEvent<std::string, std::string> OnCustomMessageReceived;
    AdColonyEvent<AdColonyAdView> OnAdViewOpened;
    AdColonyEvent<AdColonyAdView> OnAdViewClosed;
    AdColonyEvent<AdColonyAdView> OnAdViewClicked;
    AdColonyEvent<AdColonyAdView> OnAdViewLeftApplication;

    // ---- Record for tests ----
    const std::vector<Configuration>& configurations() const { return configurations_; }
    /// The latest requests and shows, at most kKept each: a long run makes millions.
    static constexpr size_t kKept = 256;
    const std::deque<std::string>& requested_zones() const { return requested_zones_; }
    const std::deque<AdColonyAd>& shown_ads() const { return shown_; }
    /// Banner views requested so far (loaded or not).
    int ad_view_requests() const { return view_requests_; }
    /// Banner views currently on screen.
    const std::vector<AdColonyAdView>& live_ad_views() const { return live_views_; }
    /// Callbacks scheduled and not yet delivered.
    size_t pending() const { return queue_.size(); }

    /// Delivers the callbacks that are due.
    void pump(World& world) override;

  private:
    void later(double delay, std::function<void()> fn);
    void finish_show(const AdColonyAd& ad, bool completed);

    World& world_;
    struct Pending {
        double due;
        uint64_t order;
        std::function<void()> fn;
    };
    std::vector<Pending> queue_;
    uint64_t next_order_ = 0;
    int next_id_ = 1;
    std::optional<AdColonyUserMetadata> metadata_;
    std::vector<Configuration> configurations_;
    std::deque<std::string> requested_zones_;
    std::deque<AdColonyAd> shown_;
    std::vector<AdColonyAdView> live_views_;
    std::map<int, int> presenter_banner_;  // view id -> presenter strip id
    int view_requests_ = 0;
};

/// The world's AdColony stand-in, installed on first use with its script read from settings.
AdColonySdk& adcolony_sdk(World& world);

}  // namespace qv
