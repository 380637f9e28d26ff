// AdLoading: opens and closes the loading and "sorry" panels as the ad engine reports its walk.
#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace qv {
class GameObject;
}  // namespace qv

/// Follows the engine's five events while enabled; its object survives scene loads.
class AdLoading : public qv::Component {
  public:
    static constexpr const char* type_name = "AdLoading";
    static void describe(qv::TypeBuilder<AdLoading>& t);

    /// The first AdLoading made; later ones leave it in place.
    inline static qv::Ref<AdLoading> instance;

    /// The video loading panel.
    qv::Ref<qv::GameObject> LoadingPrompt;
    /// The "sorry, no video" panel.
    qv::Ref<qv::GameObject> SorryPrompt;
    /// The interstitial loading panel.
    qv::Ref<qv::GameObject> InterLoadingPrompt;
    /// The engine has the video loading panel open.
    bool loadingpromtenable = false;

    /// Whether the device can reach the internet. Empty: the engine's own query when there is an
    /// engine, else the device facts. Tests replace it.
    std::function<bool()> internet_reachable;

    /// OnLoadingAd: opens the video loading panel.
    void EnableAdPrompt();
    /// OnAdLoaded: closes the video loading panel.
    void DisableAdPrompt();
    /// OnSorryPrompt: opens the "sorry" panel.
    void EnableSorryPrompt();
    /// OnInterLoadingAd: opens the interstitial loading panel, only when online.
    void EnableInterAdPrompt();
    /// OnInterAdLoaded: closes the interstitial loading panel.
    void DisableInterAdPrompt();
    /// The "sorry" panel's button: closes it.
    void SorryOk();

    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

  private:
    bool online() const;
};
