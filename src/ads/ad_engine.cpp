#include "ads/ad_engine.h"

#include "platform/core/log.h"
#include "platform/core/world.h"

void AdEngine::describe(qv::TypeBuilder<AdEngine>& t) {
    t.op("Hide_Ads", &AdEngine::Hide_Ads)
        .op("UnHide_Ads", &AdEngine::UnHide_Ads)
        .op("fullAd", &AdEngine::fullAd)
        .op("videoAd", &AdEngine::videoAd);
}

void AdEngine::Hide_Ads() {
    ++hide_calls;
    qv::log::debug("ads: banner hidden");
}

void AdEngine::UnHide_Ads() {
    ++unhide_calls;
    qv::log::debug("ads: banner shown");
}

void AdEngine::fullAd() {
    ++full_calls;
    qv::log::debug("ads: full-screen ad requested");
}

void AdEngine::videoAd() {
    ++video_calls;
    qv::log::debug("ads: rewarded video requested");
}

AdEngine& ensure_ad_engine(qv::World& world) {
    if (AdEngine* existing = AdEngine::instance.get()) return *existing;
    qv::GameObject& go = world.create("AdEngine");
    go.set_survives_scene_loads(true);
    AdEngine& engine = go.add_component<AdEngine>();
    // Set here as well as in awake: an engine made inside a scene build wakes only when the build ends.
    AdEngine::instance = &engine;
    return engine;
}
