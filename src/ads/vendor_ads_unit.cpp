/*
 * Turns the SDK's load and show callbacks into analytics events and, for some, into ad engine
 * actions. A callback first sorts its placement with which() and drops one that matches neither
 * id. Load results are reported and then passed to the engine as true or false, through the call
 * for that kind of ad. Show callbacks end at the report, except that a completed rewarded video
 * first settles its reward with the engine. A missing engine skips only the engine's part, not the
 * report.
 */
#include "ads/vendor_ads_unit.h"

#include <string>

#include "ads/ad_engine.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/services/analytics.h"

namespace {

// Used only when the World has no settings (bare test worlds); the game's comes from [analytics].
constexpr std::string_view kDefaultEventName = "vendor_ad_step";
// The parameter name the analytics dashboards were set up with, on every platform.
constexpr std::string_view kUnitParameter = "AdUnitID_ANDROID";

// Gives " :on_load_failed " for "on_load_failed", the same shape as the " :Load " and " :Show "
// steps of the derived units.
std::string callback_step(std::string_view callback) {
    return " :" + std::string(callback) + " ";
}

}  // namespace

VendorAdsUnit::VendorAdsUnit(qv::World& world, std::string interstitialId, std::string rewardedId, Own own)
    : _interstitialId(std::move(interstitialId)),
      _rewardedId(std::move(rewardedId)),
      world_(&world),
      own_(own) {}

qv::VendorAdsSdk& VendorAdsUnit::sdk() const {
    return qv::vendor_ads_sdk(*world_);
}

// Placement and step travel as one value: placement "abc" with step " :Load " is sent as "abc
// :Load ".
void VendorAdsUnit::report(std::string_view placement, std::string_view step) const {
    const qv::Settings* settings = world_->find_service<qv::Settings>();
    const std::string name =
        settings ? settings->get("analytics.event_name", kDefaultEventName) : std::string(kDefaultEventName);
    qv::analytics(*world_).custom_event(
        name, {{std::string(kUnitParameter), std::string(placement) + std::string(step)}});
}

// If both ids were the same string, the unit's own kind would win: a rewarded unit would answer
// Rewarded.
VendorAdsUnit::Which VendorAdsUnit::which(std::string_view placement) const {
    // Each unit tries its own placement first; with distinct ids the order never matters.
    if (own_ == Own::Interstitial) {
        if (placement == _interstitialId) return Which::Interstitial;
        if (placement == _rewardedId) return Which::Rewarded;
    } else {
        if (placement == _rewardedId) return Which::Rewarded;
        if (placement == _interstitialId) return Which::Interstitial;
    }
    return Which::Neither;
}

void VendorAdsUnit::on_load_completed(std::string_view placement) {
    const Which w = which(placement);
    if (w == Which::Neither) return;
    report(placement, callback_step("on_load_completed"));
    AdEngine* engine = AdEngine::instance.get();
    // The event has already gone out by here, so a load is counted even when no engine exists to
    // act on it.
    if (!engine) return;
    if (w == Which::Interstitial)
        engine->showAfterResponse(true);
    else
        engine->showVideoAfterResponse(true);
}

void VendorAdsUnit::on_load_failed(std::string_view placement, qv::VendorLoadError,
                                   std::string_view message) {
    const Which w = which(placement);
    if (w == Which::Neither) return;
    qv::log::debug("vendor ads: {} failed to load: {}", placement, message);
    report(placement, callback_step("on_load_failed"));
    AdEngine* engine = AdEngine::instance.get();
    if (!engine) return;
    // The failure goes to the engine through the same call as a success, so the walk gets an
    // answer either way.
    if (w == Which::Interstitial)
        engine->showAfterResponse(false);
    else
        engine->showVideoAfterResponse(false);
}

// A failed show is only logged and reported; the engine is not told, and a pending rewardedAd
// stays set.
void VendorAdsUnit::on_show_failed(std::string_view placement, qv::VendorShowError,
                                   std::string_view message) {
    if (which(placement) == Which::Neither) return;
    qv::log::debug("vendor ads: {} failed to show: {}", placement, message);
    report(placement, callback_step("on_show_failed"));
}

void VendorAdsUnit::on_show_started(std::string_view placement) {
    if (which(placement) == Which::Neither) return;
    report(placement, callback_step("on_show_started"));
}

void VendorAdsUnit::on_show_clicked(std::string_view placement) {
    if (which(placement) == Which::Neither) return;
    report(placement, callback_step("on_show_clicked"));
}

void VendorAdsUnit::on_show_completed(std::string_view placement, std::string_view state) {
    const Which w = which(placement);
    // Only a video watched to its end counts; a skipped or unknown ending is not even reported.
    if (w == Which::Neither || state != "COMPLETED") return;
    if (w == Which::Rewarded) {
        AdEngine* engine = AdEngine::instance.get();
        // rewardedAd marks a reward as pending. Clearing it as the reward is granted means a
        // repeated completion pays nothing until it is set again.
        if (engine && engine->rewardedAd) {
            engine->rewardedAd = false;
            AdEngine::startappReward = true;
        }
    }
    // Reached by completed interstitials too, and by rewarded videos that had no reward pending.
    report(placement, callback_step("on_show_completed"));
}
