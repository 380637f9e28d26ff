// AdEngine: the game's ad mediation. Until the networks are wired in, each format only logs and
// counts its requests, so scenes can ask for ads and tests can see that they did.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace qv {
class World;
}

/// The ad engine that lives for the whole run. Callers reach it through `instance`, which is null
/// until an engine exists: every caller checks it.
class AdEngine : public qv::Component {
  public:
    static constexpr const char* type_name = "AdEngine";
    static void describe(qv::TypeBuilder<AdEngine>& t);

    /// The engine callers use; set when one is made (a later one replaces it).
    inline static qv::Ref<AdEngine> instance;

    /// Hides the banner.
    void Hide_Ads();
    /// Shows the banner again.
    void UnHide_Ads();
    /// Asks for a full-screen (interstitial) ad.
    void fullAd();
    /// Asks for a rewarded video.
    void videoAd();

    // How often each request was made since the engine was built.
    int hide_calls = 0;
    int unhide_calls = 0;
    int full_calls = 0;
    int video_calls = 0;

    void awake() override { instance = this; }
};

/// Builds the ad engine's object (which survives scene loads) unless one exists already.
AdEngine& ensure_ad_engine(qv::World& world);
