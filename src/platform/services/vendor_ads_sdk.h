// The vendor ad network's SDK as the game sees it: initialise, load and show full-screen
// placements, and one banner. This build carries a stand-in that serves test ads only: its answers
// come from the [vendor_ads] settings (or a test's script), and every callback arrives on a later
// frame, on the main thread, counted in unscaled time, as the real SDK delivers them.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/system.h"

namespace qv {

class World;
class Settings;

/// Where the SDK puts its banner.
enum class VendorBannerPosition {
    TopLeft,
    TopCenter,
    TopRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
    Center
};

/// Why a load failed, as the SDK reports it.
enum class VendorLoadError { NotInitialized, NoFill, Internal };
/// Why a show failed, as the SDK reports it.
enum class VendorShowError { NotReady, NotInitialized, Internal };

/// A listener the SDK may outlive: the SDK watches its token and drops callbacks for one that is gone.
class VendorListener {
  public:
    virtual ~VendorListener() = default;
    /// Dies with the listener; the SDK holds it weakly.
    std::weak_ptr<void> listener_token() const { return token_; }

  private:
    std::shared_ptr<char> token_ = std::make_shared<char>(0);
};

/// Told once how an `initialise` ended.
class VendorInitListener : public virtual VendorListener {
  public:
    virtual void on_initialization_complete() = 0;
    virtual void on_initialization_failed(std::string_view message) = 0;
};

/// Told how a `load` of a placement ended.
class VendorLoadListener : public virtual VendorListener {
  public:
    virtual void on_load_completed(std::string_view placement) = 0;
    virtual void on_load_failed(std::string_view placement, VendorLoadError error,
                                std::string_view message) = 0;
};

/// Told how a `show` of a placement goes: failed, or started, maybe clicked, then completed.
class VendorShowListener : public virtual VendorListener {
  public:
    virtual void on_show_failed(std::string_view placement, VendorShowError error,
                                std::string_view message) = 0;
    virtual void on_show_started(std::string_view placement) = 0;
    virtual void on_show_clicked(std::string_view placement) = 0;
    /// `state` is "COMPLETED" (watched to the end), "SKIPPED" (closed early) or "UNKNOWN".
    virtual void on_show_completed(std::string_view placement, std::string_view state) = 0;
};

/// The SDK of one run, installed in the World as a System on first use (see `vendor_ads_sdk`).
class VendorAdsSdk : public System {
  public:
    /// The test-mode answers. Filled from the [vendor_ads] settings; tests change them freely.
    struct Script {
        double init_seconds = 0.5;  // from initialise to its callback
        bool init_succeeds = true;
        double load_seconds = 0.5;  // from load to its callback (banners too)
        bool fill = true;           // placements not named in `fill_by_placement`
        std::map<std::string, bool, std::less<>> fill_by_placement;
        double show_seconds = 5;                              // length of a test ad when nobody presents it
        std::string show_state = "COMPLETED";                 // how a show ends without a presenter
        std::set<std::string, std::less<>> show_fails;        // placements whose show fails
        std::set<std::string, std::less<>> video_placements;  // shown as videos by the presenter
        bool banner_fill = true;
        bool click = false;  // the player taps each full-screen ad once
    };

    /// One call the game made, kept for tests: op is "initialise", "load", "show", "banner_load",
    /// "banner_show", "banner_hide", "banner_destroy" or "banner_position".
    struct Call {
        std::string op;
        std::string argument;  // game id, placement id or position name
    };

    VendorAdsSdk() = default;
    explicit VendorAdsSdk(Script script) : script_(std::move(script)) {}

    // ---- Full-screen placements ----
    /// Starts the SDK with `game_id`; `listener` hears the outcome on a later frame. Calling it
    /// again before the outcome starts again.
    void initialise(std::string_view game_id, bool test_mode, VendorInitListener* listener);
    /// Loads `placement`; `listener` hears on a later frame whether it filled.
    void load(std::string_view placement, VendorLoadListener* listener);
    /// Shows a loaded `placement` (through the AdPresenter when one is installed); `listener` hears
    /// the start at once on the next frame and the completion when the ad is over.
    void show(std::string_view placement, VendorShowListener* listener);
    /// True once an `initialise` has completed.
    bool initialised() const { return initialised_; }

    // ---- Banner ----
    /// The banner callbacks; each may be empty.
    struct BannerLoadCallbacks {
        std::function<void()> on_load;
        std::function<void(std::string_view message)> on_error;
    };
    struct BannerShowCallbacks {
        std::function<void()> on_show;
        std::function<void()> on_hide;
        std::function<void()> on_click;
    };
    /// True while a banner is loaded (shown or not).
    bool banner_is_loaded() const { return banner_loaded_; }
    /// True while the loaded banner is on screen.
    bool banner_is_shown() const { return banner_shown_; }
    /// Where the next banner goes (a loaded one stays where it was loaded).
    void banner_set_position(VendorBannerPosition position);
    VendorBannerPosition banner_position() const { return banner_position_; }
    /// Loads a banner for `placement`; the outcome arrives on a later frame.
    void banner_load(std::string_view placement, BannerLoadCallbacks callbacks);
    /// Puts the loaded banner on screen; nothing when none is loaded.
    void banner_show(std::string_view placement, BannerShowCallbacks callbacks);
    /// Takes the banner off screen; `destroy` also unloads it.
    void banner_hide(bool destroy);

    // ---- For tests ----
    Script& script() { return script_; }
    /// Calls kept in order: at most this many, the latest (a long run makes millions).
    static constexpr size_t kKeptCalls = 256;
    /// The latest calls (at most kKeptCalls), oldest first.
    const std::deque<Call>& calls() const { return calls_; }
    /// How many calls of `op` were made, all of them.
    int count(std::string_view op) const;
    /// Callbacks waiting for their time.
    size_t pending() const { return pending_.size(); }

    /// Frame step 1: delivers the callbacks that are due.
    void pump(World& world) override;

  private:
    struct Pending {
        double due = 0;             // unscaled seconds
        std::weak_ptr<void> alive;  // the listener's token, when `watch`
        bool watch = false;         // dropped once the listener is gone
        std::function<void(World&)> run;
    };
    void later(double delay, std::weak_ptr<void> alive, bool watch, std::function<void(World&)> run);
    void later(double delay, std::function<void(World&)> run) { later(delay, {}, false, std::move(run)); }
    void record(std::string op, std::string argument);
    bool fills(std::string_view placement) const;
    void finish_show(std::string placement, std::weak_ptr<void> alive, VendorShowListener* listener,
                     std::string state);
    void take_banner_off(World& world);

    Script script_;
    std::deque<Call> calls_;
    std::map<std::string, int, std::less<>> counts_;  // per op
    std::vector<Pending> pending_;
    double now_ = 0;  // unscaled time of the frame stepped last
    bool initialised_ = false;
    unsigned init_generation_ = 0;               // a newer initialise supersedes an answer still on its way
    std::set<std::string, std::less<>> loaded_;  // placements ready to show
    bool banner_loaded_ = false;
    bool banner_shown_ = false;
    unsigned banner_generation_ = 0;  // a destroy or a newer load drops an answer on its way
    VendorBannerPosition banner_position_ = VendorBannerPosition::BottomCenter;
    VendorBannerPosition loaded_position_ = VendorBannerPosition::BottomCenter;
    std::string loaded_banner_;             // placement of the loaded banner
    BannerShowCallbacks banner_callbacks_;  // of the banner on screen
    int presented_banner_ = 0;              // the presenter's strip id, 0 when none
};

/// The test-mode answers the settings give ([vendor_ads] sim_* keys); defaults without settings.
VendorAdsSdk::Script vendor_script_from(const Settings* settings);

/// The world's vendor SDK; installed (with answers from the settings) on first use.
VendorAdsSdk& vendor_ads_sdk(World& world);

/// The position's name as logs and tests show it ("top_center" ...).
const char* to_string(VendorBannerPosition position);

}  // namespace qv
