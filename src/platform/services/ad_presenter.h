// How the test-mode ad networks put their ads in front of the player. The window build installs
// one that draws a full-screen test ad and banner strips; without one (headless runs and most
// tests) the networks finish their shows from their scripted answers alone.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace qv {

/// Installed in the World as a service (world.install<AdPresenter>(...)); at most one.
class AdPresenter {
  public:
    /// How a full-screen show ended: "COMPLETED" when it ran its time, "SKIPPED" when closed early.
    using ShowDone = std::function<void(std::string_view state)>;

    virtual ~AdPresenter() = default;
    /// Covers the screen with a test ad of `network` for `placement` (a video when `video`), with
    /// a countdown of `seconds` and a close button; `done` runs once, on the main thread.
    virtual void show_fullscreen(std::string_view network, std::string_view placement, bool video,
                                 float seconds, ShowDone done) = 0;
    /// Shows a banner strip at the top or the bottom of the screen; returns its id (never 0).
    virtual int show_banner(std::string_view network, std::string_view placement, bool top) = 0;
    /// Removes the banner strip `id`; an unknown id does nothing.
    virtual void hide_banner(int id) = 0;
};

}  // namespace qv
