// The window build's stand-in for an ad network's own screens: a full-screen test ad with a
// countdown and a close button, and thin banner strips, all drawn with the widget kit.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/services/ad_presenter.h"

namespace qv {
class GameObject;
class Label;
class World;
}  // namespace qv

/// The running full-screen test ad: counts unscaled time down and reports how the show ended.
class TestAdView : public qv::Component {
  public:
    static constexpr const char* type_name = "TestAdView";
    static void describe(qv::TypeBuilder<TestAdView>& t);

    /// The countdown text ("Closes in 3").
    qv::Ref<qv::Label> countdown;
    /// The network / placement line.
    qv::Ref<qv::Label> source;

    /// Opens the screen for `seconds` of real time; a show still running ends as "SKIPPED" first.
    void begin(std::string_view network, std::string_view placement, bool video, float seconds,
               qv::AdPresenter::ShowDone done);
    /// The close button: ends the show early ("SKIPPED").
    void close_btn();
    /// A show is on screen.
    bool showing() const { return static_cast<bool>(done_); }
    /// Whole seconds left on the countdown, rounded up.
    int seconds_left() const;

    void update() override;

  private:
    void finish(std::string_view state);

    double left_ = 0;
    qv::AdPresenter::ShowDone done_;
};

/// Draws test ads on a surviving object of `world`; install it as the World's AdPresenter.
class TestAdScreen final : public qv::AdPresenter {
  public:
    /// Builds the hidden screen object; `world` must outlive this presenter.
    explicit TestAdScreen(qv::World& world);

    void show_fullscreen(std::string_view network, std::string_view placement, bool video, float seconds,
                         ShowDone done) override;
    int show_banner(std::string_view network, std::string_view placement, bool top) override;
    void hide_banner(int id) override;

    /// The full-screen ad's object (hidden between shows).
    qv::GameObject* screen() const;
    /// The banner strip `id`, or null once removed.
    qv::GameObject* banner(int id) const;

  private:
    qv::World& world_;
    qv::Ref<qv::GameObject> root_;
    qv::Ref<TestAdView> view_;
    std::map<int, qv::Ref<qv::GameObject>> banners_;
    int next_id_ = 1;
};

/// Makes a TestAdScreen and installs it as `world`'s AdPresenter.
TestAdScreen& install_test_ad_screen(qv::World& world);
