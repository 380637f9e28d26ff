/*
 * Simulates an ad network whose answers come from a script of delays and outcomes. The public
 * calls record what was asked and queue a closure through later(); pump() runs the closures that
 * have come due, and these raise the events the game subscribed to. A full-screen show ends by the
 * presenter's answer or, without a presenter, by a scripted delay, and both paths meet in
 * finish_show(). OnOpened is the exception to the queue, since show() raises it directly.
 */
#include "platform/services/adcolony_sdk.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/services/ad_presenter.h"

namespace qv {
namespace {

constexpr const char* kNetwork = "AdColony";

// A duration setting; a negative one keeps the default.
double read_seconds(const Settings& s, std::string_view key, double fallback) {
    const double v = s.get_number(key, fallback);
    return v >= 0 ? v : fallback;
}

// Each field's own default is passed as the fallback. The reward's name, amount and success flag,
// the reported zones and show_completes are not read from settings, so only code can change them.
AdColonySdk::Script script_from(const Settings* settings) {
    AdColonySdk::Script script;
    if (!settings) return script;
    const Settings& s = *settings;
    script.configure_delay = read_seconds(s, "adcolony.test_configure_delay", script.configure_delay);
    script.request_delay = read_seconds(s, "adcolony.test_request_delay", script.request_delay);
    script.show_seconds = read_seconds(s, "adcolony.test_show_seconds", script.show_seconds);
    script.fill_default = s.get_bool("adcolony.test_fill", script.fill_default);
    // A listed zone gets its own entry, which request_interstitial() prefers over fill_default.
    for (const std::string& zone : s.get_list("adcolony.test_unfilled_zones"))
        script.fill[zone] = false;
    script.reward_reports =
        static_cast<int>(s.get_int("adcolony.test_reward_reports", script.reward_reports));
    script.banner_loads = s.get_bool("adcolony.test_banner_loads", script.banner_loads);
    return script;
}

}  // namespace

AdColonySdk::AdColonySdk(World& world) : world_(world) {}

void AdColonySdk::later(double delay, std::function<void()> fn) {
    // At least one frame later: a callback never runs inside the call that asked for it.
    queue_.push_back({world_.time().unscaled_time() + delay, next_order_++, std::move(fn)});
}

void AdColonySdk::pump(World& world) {
    // The epsilon lets a callback run this frame when rounding alone puts its due time just past
    // now.
    const double now = world.time().unscaled_time() + kTimeEpsilon;
    std::vector<Pending> due;
    // Callbacks that must still wait go to the front, leaving the due ones as a tail that can be
    // moved out in one piece.
    auto split =
        std::stable_partition(queue_.begin(), queue_.end(), [now](const Pending& p) { return p.due > now; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(queue_.end()));
    // The queue is trimmed before any callback runs, because callbacks may call later() and push
    // onto it. What they add waits for the next pump, even with a delay of 0.
    queue_.erase(split, queue_.end());
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        // Equal due times fall back to the order of asking, so two requests made in one frame with
        // the same delay are answered first come, first served.
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Pending& p : due) p.fn();
}

void AdColonySdk::configure(const std::string& app_id, const AdColonyAppOptions& options,
                            const std::vector<std::string>& zones) {
    configurations_.push_back({app_id, options, metadata_, zones});
    log::debug("adcolony: configure {} with {} zones", app_id, zones.size());
    // The zones are copied now, so a script changed during the delay does not alter this answer.
    std::vector<std::string> reported = script.configured_zones.value_or(zones);
    later(script.configure_delay, [this, reported] { OnConfigurationChanged.raise(reported); });
}

void AdColonySdk::request_interstitial(const std::string& zone, std::optional<AdColonyAdOptions>) {
    if (requested_zones_.size() == kKept) requested_zones_.pop_front();
    requested_zones_.push_back(zone);
    auto it = script.fill.find(zone);
    const bool fills = it != script.fill.end() ? it->second : script.fill_default;
    if (fills) {
        // Ads and banner views draw from one counter, so their ids never coincide within a run.
        AdColonyAd ad{next_id_++, zone};
        later(script.request_delay, [this, ad] { OnRequestInterstitial.raise(ad); });
    } else {
        later(script.request_delay, [this, zone] { OnRequestInterstitialFailedWithZone.raise(zone); });
    }
}

void AdColonySdk::show(const AdColonyAd& ad) {
    if (shown_.size() == kKept) shown_.pop_front();
    shown_.push_back(ad);
    OnOpened.raise(ad);
    if (auto* presenter = world_.find_service<AdPresenter>()) {
        const bool video = true;  // both zones serve video creatives in test mode
        presenter->show_fullscreen(kNetwork, ad.zone_id, video, static_cast<float>(script.show_seconds),
                                   [this, ad](std::string_view state) {
                                       // The presenter may answer from inside its own frame step;
                                       // the SDK's callbacks still come from its pump.
                                       const bool completed = state == "COMPLETED";
                                       // A delay of 0 still goes through the queue, which keeps
                                       // the reward and close events inside pump().
                                       later(0, [this, ad, completed] { finish_show(ad, completed); });
                                   });
        return;
    }
    const bool completed = script.show_completes;
    later(script.show_seconds, [this, ad, completed] { finish_show(ad, completed); });
}

// Rewards come before OnClosed. With reward_reports at 2, a completed show raises two rewards and
// then one close; a skipped show raises only the close. The reward fields are read at this point,
// not when the show began.
void AdColonySdk::finish_show(const AdColonyAd& ad, bool completed) {
    if (completed)
        for (int i = 0; i < script.reward_reports; ++i)
            OnRewardGranted.raise(ad.zone_id, script.reward_success, script.reward_name,
                                  script.reward_amount);
    OnClosed.raise(ad);
}

void AdColonySdk::request_ad_view(const std::string& zone, AdColonyBannerSize, bool top,
                                  std::optional<AdColonyAdOptions>) {
    ++view_requests_;
    AdColonyAdView view{next_id_++, zone, top};
    const bool loads = script.banner_loads;
    later(script.request_delay, [this, view, loads] {
        if (!loads) {
            OnAdViewFailedToLoad.raise(view);
            return;
        }
        // The view and its strip are recorded before OnAdViewLoaded, so a handler may destroy the
        // view straight away.
        live_views_.push_back(view);
        if (auto* presenter = world_.find_service<AdPresenter>())
            presenter_banner_[view.id] = presenter->show_banner(kNetwork, view.zone_id, view.top);
        OnAdViewLoaded.raise(view);
    });
}

void AdColonySdk::destroy_ad_view(const AdColonyAdView& view) {
    std::erase_if(live_views_, [&](const AdColonyAdView& v) { return v.id == view.id; });
    // Only views that loaded while a presenter was installed have a strip to remove.
    if (auto it = presenter_banner_.find(view.id); it != presenter_banner_.end()) {
        if (auto* presenter = world_.find_service<AdPresenter>()) presenter->hide_banner(it->second);
        presenter_banner_.erase(it);
    }
}

AdColonySdk& adcolony_sdk(World& world) {
    // Settings are read only when the service is created; later calls return the same instance
    // with its script as it stands.
    if (auto* existing = world.find_service<AdColonySdk>()) return *existing;
    auto sdk = std::make_shared<AdColonySdk>(world);
    sdk->script = script_from(world.find_service<Settings>());
    return world.install<AdColonySdk>(sdk);
}

}  // namespace qv
