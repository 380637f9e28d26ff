/*
 * Simulates an ad network: calls are recorded, and their outcomes follow a script instead of a
 * server. Nearly all answers go through one queue: later() stores a callback with a due time, and
 * pump(), meant to run once per frame, calls those that are due, so listeners hear back after the
 * call that caused the answer has returned. A full-screen ad needs a finished initialise, then a
 * load, then a show that uses the load up. The banner has its own loaded and shown state, and a
 * generation number that makes outdated loads drop out. An AdPresenter, where the World has one,
 * puts the ads on screen.
 */
#include "platform/services/vendor_ads_sdk.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/services/ad_presenter.h"

namespace qv {
namespace {

// The name the presenter shows on this network's test ads.
constexpr std::string_view kNetworkName = "vendor";

bool is_top(VendorBannerPosition p) {
    // The other positions, Center among them, give false, so the presenter is not asked for the
    // top.
    return p == VendorBannerPosition::TopLeft || p == VendorBannerPosition::TopCenter ||
           p == VendorBannerPosition::TopRight;
}

// A duration setting; a negative one keeps the default.
double read_seconds(const Settings& s, std::string_view key, double fallback) {
    const double value = s.get_number(key, fallback);
    // Zero is kept and means the next pump; a NaN fails the comparison and so falls back as well.
    return value >= 0 ? value : fallback;
}

}  // namespace

const char* to_string(VendorBannerPosition position) {
    switch (position) {
        case VendorBannerPosition::TopLeft:
            return "top_left";
        case VendorBannerPosition::TopCenter:
            return "top_center";
        case VendorBannerPosition::TopRight:
            return "top_right";
        case VendorBannerPosition::BottomLeft:
            return "bottom_left";
        case VendorBannerPosition::BottomCenter:
            return "bottom_center";
        case VendorBannerPosition::BottomRight:
            return "bottom_right";
        case VendorBannerPosition::Center:
            return "center";
    }
    // Reached only by a value that is no enumerator. Leaving out a default case lets compilers
    // warn when a new position is not handled above.
    return "unknown";
}

// ---- Delivery ----

void VendorAdsSdk::later(double delay, std::weak_ptr<void> alive, bool watch,
                         std::function<void(World&)> run) {
    // With now_ at 2.0 a delay of 0.5 is due at 2.5. `watch` is stored separately because an empty
    // token also reads as expired, and pump would otherwise skip callbacks that have no listener.
    pending_.push_back({now_ + delay, std::move(alive), watch, std::move(run)});
}

void VendorAdsSdk::pump(World& world) {
    // Step 1 runs before the clock moves: count from the time this frame is about to reach, so
    // a call made after frame N at time N/60 with a delay d answers in the first frame at N/60 + d.
    now_ = world.time().unscaled_time() + kFrameSeconds;
    // Take the due ones out first: what they start while they run waits for a later frame.
    std::vector<Pending> due;
    // Entries still waiting move to the front and the due ones to the back, both in the order they
    // were queued. Due callbacks therefore run in call order, not by due time: one queued first
    // and due at 1.4 runs before one due at 1.2 if the same pump takes both. The epsilon absorbs
    // rounding in the summed times.
    auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                       [this](const Pending& p) { return p.due > now_ + kTimeEpsilon; });
    std::move(split, pending_.end(), std::back_inserter(due));
    pending_.erase(split, pending_.end());
    for (Pending& p : due) {
        // Tested just before each run, since an earlier callback of the same batch may have
        // destroyed this listener.
        if (p.watch && p.alive.expired()) continue;  // its listener is gone
        p.run(world);
    }
}

void VendorAdsSdk::record(std::string op, std::string argument) {
    log::debug("vendor ads sdk: {} {}", op, argument);
    // Counted before `op` is moved from below.
    ++counts_[op];
    // Only the list of calls is bounded, dropping its oldest entry; the counts go on covering
    // every call.
    if (calls_.size() == kKeptCalls) calls_.pop_front();
    calls_.push_back({std::move(op), std::move(argument)});
}

int VendorAdsSdk::count(std::string_view op) const {
    auto it = counts_.find(op);
    return it == counts_.end() ? 0 : it->second;
}

// An entry for the placement beats the general setting: with fill true and "a" mapped to false,
// only "a" goes unfilled.
bool VendorAdsSdk::fills(std::string_view placement) const {
    auto it = script_.fill_by_placement.find(placement);
    return it != script_.fill_by_placement.end() ? it->second : script_.fill;
}

// ---- Full-screen placements ----

void VendorAdsSdk::initialise(std::string_view game_id, bool test_mode, VendorInitListener* listener) {
    record("initialise", std::string(game_id));
    // Each call takes a new number and its answer compares it: after two quick calls the first
    // finds 2 instead of its own 1 and stays silent, so only the second is answered.
    const unsigned generation = ++init_generation_;
    auto run = [this, generation, test_mode, listener](World&) {
        if (generation != init_generation_) return;  // a later initialise answers instead
        if (!test_mode) {
            // No live ads are served by this build, only the test ones.
            if (listener) listener->on_initialization_failed("live ads are not available in this build");
            return;
        }
        if (!script_.init_succeeds) {
            if (listener) listener->on_initialization_failed("initialisation failed");
            return;
        }
        initialised_ = true;
        if (listener) listener->on_initialization_complete();
    };
    // Without a listener the callback is queued unwatched, so the SDK still becomes initialised.
    // With one, the whole answer hangs on its token: if the listener is gone by then, initialised_
    // is not set either.
    if (listener)
        later(script_.init_seconds, listener->listener_token(), true, std::move(run));
    else
        later(script_.init_seconds, std::move(run));
}

void VendorAdsSdk::load(std::string_view placement, VendorLoadListener* listener) {
    record("load", std::string(placement));
    // Without a listener the call is only recorded, and the placement does not become loaded.
    if (!listener) return;
    // The outcome is judged when the answer is due, not when load is called, so a load made too
    // early still succeeds if initialisation finishes first. The placement is copied because the
    // view may not outlive the call.
    later(script_.load_seconds, listener->listener_token(), true,
          [this, id = std::string(placement), listener](World&) {
              if (!initialised_) {
                  listener->on_load_failed(id, VendorLoadError::NotInitialized, "the SDK is not initialised");
              } else if (!fills(id)) {
                  listener->on_load_failed(id, VendorLoadError::NoFill, "no ad to fill " + id);
              } else {
                  loaded_.insert(id);
                  listener->on_load_completed(id);
              }
          });
}

void VendorAdsSdk::show(std::string_view placement, VendorShowListener* listener) {
    record("show", std::string(placement));
    if (!listener) return;
    std::weak_ptr<void> alive = listener->listener_token();
    // Even with no delay this waits for a later pump, so no callback runs inside show itself. The
    // token is captured as well, for the checks between the callbacks below.
    later(0, alive, true, [this, id = std::string(placement), listener, alive](World& world) {
        if (!initialised_) {
            listener->on_show_failed(id, VendorShowError::NotInitialized, "the SDK is not initialised");
            return;
        }
        // Tested before the load is used up, so a scripted failure leaves the placement loaded.
        if (script_.show_fails.contains(id)) {
            listener->on_show_failed(id, VendorShowError::Internal, "the ad could not be shown");
            return;
        }
        // The erase is both the test and the use: one load pays for one show, and a second show
        // without a new load ends here as NotReady.
        if (loaded_.erase(id) == 0) {
            listener->on_show_failed(id, VendorShowError::NotReady, id + " is not loaded");
            return;
        }
        listener->on_show_started(id);
        // Any callback may destroy its own listener, so the token is checked again before the
        // listener is next touched.
        if (alive.expired()) return;
        if (script_.click) listener->on_show_clicked(id);
        if (alive.expired()) return;
        // With a presenter the show ends when it calls back, and the state comes from there.
        // Otherwise a timer ends it after show_seconds with the scripted state.
        if (AdPresenter* presenter = world.find_service<AdPresenter>()) {
            presenter->show_fullscreen(kNetworkName, id, script_.video_placements.contains(id),
                                       static_cast<float>(script_.show_seconds),
                                       [this, id, alive, listener](std::string_view state) {
                                           finish_show(id, alive, listener, std::string(state));
                                       });
        } else {
            later(script_.show_seconds, alive, true, [this, id, alive, listener](World&) {
                finish_show(id, alive, listener, script_.show_state);
            });
        }
    });
}

void VendorAdsSdk::finish_show(std::string placement, std::weak_ptr<void> alive, VendorShowListener* listener,
                               std::string state) {
    // The presenter's callback does not pass through pump's check, so the listener is tested here
    // for both routes.
    if (alive.expired()) return;
    listener->on_show_completed(placement, state);
}

// ---- Banner ----

void VendorAdsSdk::banner_set_position(VendorBannerPosition position) {
    record("banner_position", to_string(position));
    // Takes effect at the next banner_load, which copies it; a banner already loaded keeps the
    // position it was loaded with.
    banner_position_ = position;
}

void VendorAdsSdk::banner_load(std::string_view placement, BannerLoadCallbacks callbacks) {
    record("banner_load", std::string(placement));
    // Replaces any load still under way: the older callback finds a different number and returns
    // without calling either of its callbacks.
    const unsigned generation = ++banner_generation_;
    const VendorBannerPosition position = banner_position_;
    later(script_.load_seconds,
          [this, generation, position, id = std::string(placement), cb = std::move(callbacks)](World& world) {
              if (generation != banner_generation_) return;  // destroyed, or a newer load replaced it
              if (!initialised_ || !script_.banner_fill) {
                  if (cb.on_error)
                      cb.on_error(initialised_ ? "no banner to fill " + id : "the SDK is not initialised");
                  return;
              }
              // A banner on screen is taken down before the new one replaces its data. Its on_hide
              // is not called, and the new banner needs a banner_show of its own.
              if (banner_shown_) take_banner_off(world);
              banner_loaded_ = true;
              loaded_position_ = position;
              loaded_banner_ = id;
              if (cb.on_load) cb.on_load();
          });
}

void VendorAdsSdk::banner_show(std::string_view placement, BannerShowCallbacks callbacks) {
    record("banner_show", std::string(placement));
    // Ignored without a callback when nothing is loaded or a banner is already up. The placement
    // only goes into the record; what appears is the banner loaded last.
    if (!banner_loaded_ || banner_shown_) return;
    // Set at once and not in the queued step, so a second call in the same frame is ignored.
    banner_shown_ = true;
    banner_callbacks_ = std::move(callbacks);
    later(0, [this](World& world) {
        // The banner was hidden again before this step came up.
        if (!banner_shown_) return;
        if (AdPresenter* presenter = world.find_service<AdPresenter>())
            presented_banner_ =
                presenter->show_banner(kNetworkName, loaded_banner_, is_top(loaded_position_));
        if (banner_callbacks_.on_show) banner_callbacks_.on_show();
    });
}

void VendorAdsSdk::banner_hide(bool destroy) {
    record(destroy ? "banner_destroy" : "banner_hide", loaded_banner_);
    if (banner_shown_) {
        banner_shown_ = false;
        // Copied now, because another banner_show could replace the stored callbacks before the
        // queued step runs.
        auto on_hide = banner_callbacks_.on_hide;
        later(0, [this, on_hide](World& world) {
            take_banner_off(world);
            if (on_hide) on_hide();
        });
    }
    // A plain hide keeps the banner loaded, so it can be shown again without a new load; after a
    // destroy it must be loaded first.
    if (destroy) {
        banner_loaded_ = false;
        ++banner_generation_;  // a load still on its way is dropped with it
    }
}

void VendorAdsSdk::take_banner_off(World& world) {
    banner_shown_ = false;
    // Zero means the presenter holds no banner of ours, as in a run without a presenter, so
    // calling this twice does no harm.
    if (presented_banner_ == 0) return;
    if (AdPresenter* presenter = world.find_service<AdPresenter>()) presenter->hide_banner(presented_banner_);
    presented_banner_ = 0;
}

// ---- Settings and installation ----

VendorAdsSdk::Script vendor_script_from(const Settings* settings) {
    // Each default comes from Script itself, so a missing setting, or no settings at all, leaves
    // its field as declared there.
    VendorAdsSdk::Script script;
    if (!settings) return script;
    const Settings& s = *settings;
    script.init_seconds = read_seconds(s, "vendor_ads.sim_init_seconds", script.init_seconds);
    script.init_succeeds = s.get_bool("vendor_ads.sim_init_succeeds", script.init_succeeds);
    script.load_seconds = read_seconds(s, "vendor_ads.sim_load_seconds", script.load_seconds);
    script.fill = s.get_bool("vendor_ads.sim_fill", script.fill);
    // Listed placements are marked as unfilled one by one, which overrides sim_fill for them
    // alone.
    for (const std::string& id : s.get_list("vendor_ads.sim_no_fill")) script.fill_by_placement[id] = false;
    script.show_seconds = read_seconds(s, "vendor_ads.sim_show_seconds", script.show_seconds);
    if (std::string state = s.get("vendor_ads.sim_show_state"); !state.empty())
        script.show_state = std::move(state);
    for (std::string& id : s.get_list("vendor_ads.sim_show_fails")) script.show_fails.insert(std::move(id));
    script.banner_fill = s.get_bool("vendor_ads.sim_banner_fill", script.banner_fill);
    script.click = s.get_bool("vendor_ads.sim_click", script.click);
    // The reward placements of both platforms are shown as video, whichever platform is running.
    for (const char* key : {"vendor_ads.android_reward_unit_id", "vendor_ads.ios_reward_unit_id"})
        if (std::string id = s.get(key); !id.empty()) script.video_placements.insert(std::move(id));
    return script;
}

// The settings are read only when the service is first installed; changing them afterwards does
// not alter its script.
VendorAdsSdk& vendor_ads_sdk(World& world) {
    if (auto* existing = world.find_service<VendorAdsSdk>()) return *existing;
    return world.install<VendorAdsSdk>(
        std::make_shared<VendorAdsSdk>(vendor_script_from(world.find_service<Settings>())));
}

}  // namespace qv
