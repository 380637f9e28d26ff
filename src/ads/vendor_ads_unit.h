// What the vendor network's two full-screen units share: the two placement ids, the SDK callbacks
// (told apart by placement, so either unit handles either placement alike) and the analytics report.
#pragma once

#include <string>
#include <string_view>

#include "platform/services/vendor_ads_sdk.h"

namespace qv {
class World;
}

/// Base of IntersitialVendorAds and RewardVendorAds; never made on its own.
class VendorAdsUnit : public qv::VendorLoadListener, public qv::VendorShowListener {
  public:
    /// The interstitial placement id in use.
    std::string _interstitialId;
    /// The rewarded placement id in use.
    std::string _rewardedId;

    void on_load_completed(std::string_view placement) override;
    void on_load_failed(std::string_view placement, qv::VendorLoadError error,
                        std::string_view message) override;
    void on_show_failed(std::string_view placement, qv::VendorShowError error,
                        std::string_view message) override;
    void on_show_started(std::string_view placement) override;
    void on_show_clicked(std::string_view placement) override;
    void on_show_completed(std::string_view placement, std::string_view state) override;

  protected:
    enum class Own { Interstitial, Rewarded };
    VendorAdsUnit(qv::World& world, std::string interstitialId, std::string rewardedId, Own own);

    /// Sends the analytics event with "AdUnitID_ANDROID" = `placement` + `step`.
    void report(std::string_view placement, std::string_view step) const;
    qv::VendorAdsSdk& sdk() const;

  private:
    enum class Which { Interstitial, Rewarded, Neither };
    Which which(std::string_view placement) const;

    // The world outlives the manager that owns this unit, so the pointer never dangles.
    qv::World* world_;
    Own own_;
};
