// Everything here sits above the game's own interface (the ad prompts top out near depth 210),
// as a network's screen covers the app. The close button stays in a corner, away from the canvas
// centre where the level's physics lives.
#include "ads/test_ad_screen.h"

#include <cmath>
#include <memory>
#include <string>

#include "ads/ad_prompts.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "scenes/ui_build.h"

namespace {

using namespace quorvik::ui_build;
using qv::GameObject;

// The full-screen ad uses depths 1000 to 1002 and the banners 990 and 991, so a full-screen ad
// covers any strip still up.
constexpr int kDepth = 1000;
constexpr float kBannerHeight = 50;

std::string source_line(std::string_view network, std::string_view placement) {
    return std::string(network) + " - " + std::string(placement);
}

}  // namespace

// ---------------------------------------------------------------- TestAdView

void TestAdView::describe(qv::TypeBuilder<TestAdView>& t) {
    // The constructor wires the close button by this same string, so the two must change together.
    t.op("close_btn", &TestAdView::close_btn);
}

// `done` must hold a callback: showing() tests nothing else, so with an empty one the screen would
// open but neither count down nor close.
void TestAdView::begin(std::string_view network, std::string_view placement, bool video, float seconds,
                       qv::AdPresenter::ShowDone done) {
    // The old show must end before left_ and done_ are overwritten, or its caller would never hear
    // how it ended.
    if (showing()) finish("SKIPPED");
    left_ = seconds;
    done_ = std::move(done);
    if (qv::Label* l = source.get()) l->text = source_line(network, placement);
    // This label has no Ref and is found by its object's name, which must stay the "kind" given in
    // the constructor.
    if (GameObject* kind = game_object().find_child("kind"))
        if (auto* l = kind->get_component<qv::Label>()) l->text = video ? "Video" : "Interstitial";
    // The texts are set while the screen is still hidden, so it does not open on the last show's
    // countdown.
    if (qv::Label* l = countdown.get()) l->text = "Closes in " + std::to_string(seconds_left());
    game_object().set_active(true);
}

// With 4.2 seconds left this gives 5. Taking the epsilon off first keeps a value that rounding
// left a hair above 4 from reading 5.
int TestAdView::seconds_left() const {
    return left_ > 0 ? static_cast<int>(std::ceil(left_ - qv::kTimeEpsilon)) : 0;
}

void TestAdView::update() {
    if (!showing()) return;
    // Real time: the game may well be paused behind the ad.
    left_ -= time().unscaled_delta_time();
    // finish() runs the callback, which may already have begun another show, so nothing below may
    // run for the old one.
    if (left_ <= qv::kTimeEpsilon) {
        finish("COMPLETED");
        return;
    }
    if (qv::Label* l = countdown.get()) l->text = "Closes in " + std::to_string(seconds_left());
}

// finish() calls done_ without testing it, so a press with no show running has to stop here.
void TestAdView::close_btn() {
    if (showing()) finish("SKIPPED");
}

void TestAdView::finish(std::string_view state) {
    // Cleared before the call: the callback may well start the next show.
    auto done = std::move(done_);
    // A moved-from callback is not guaranteed to be empty, and showing() relies on it being so.
    done_ = nullptr;
    // Hiding comes before the callback too: a show begun inside it activates this same object, and
    // hiding afterwards would blank it.
    game_object().set_active(false);
    done(state);
}

// ---------------------------------------------------------------- TestAdScreen

TestAdScreen::TestAdScreen(qv::World& world) : world_(world) {
    qv::World::BuildBatch batch(world);
    GameObject& root = world.create("TestAdScreen");
    root.set_layer(qv::kUiLayer);
    // The full-screen ad and the banner strips are all children of this object, so they stay up
    // across scene changes.
    root.set_survives_scene_loads();
    root_ = &root;

    GameObject& screen = node(world, root, "TestAdFullscreen", {0, 0}, false);
    auto& view = screen.add_component<TestAdView>();
    view_ = &view;
    shield_clicks(world, screen, kDepth);
    sprite(node(world, screen, "BG", {0, 0}), "black", {2560, 1440}, kDepth).color = {0.05f, 0.06f, 0.1f, 1};
    label(node(world, screen, "title", {0, 120}), "Test ad", 64, {600, 80}, kDepth + 1);
    label(node(world, screen, "kind", {0, 45}), "", 30, {600, 40}, kDepth + 1);
    view.source = &label(node(world, screen, "source", {0, -10}), "", 28, {900, 40}, kDepth + 1);
    view.countdown = &label(node(world, screen, "countdown", {0, -90}), "", 32, {400, 44}, kDepth + 1);
    GameObject& close = node(world, screen, "close_btn", {580, 300});
    sprite(close, "cross_btn", {72, 72}, kDepth + 2);
    clickable(close, screen, "close_btn", {72, 72});
}

void TestAdScreen::show_fullscreen(std::string_view network, std::string_view placement, bool video,
                                   float seconds, ShowDone done) {
    if (TestAdView* view = view_.get())
        view->begin(network, placement, video, seconds, std::move(done));
    else if (done)
        done("SKIPPED");  // the screen is gone (the world is shutting down): end the show at once
}

// Returns the id that hide_banner() takes. Ids start at 1, so the 0 returned when the root is gone
// never names a strip.
int TestAdScreen::show_banner(std::string_view network, std::string_view placement, bool top) {
    GameObject* root = root_.get();
    if (!root) return 0;
    const qv::Vec2 canvas = qv::Canvas::of(world_).size();
    // Positions count from the canvas centre. On a canvas 720 high this gives 335 or -335, which
    // puts the outer edge of the 50-high strip exactly on the canvas edge at 360.
    const float y = (canvas.y - kBannerHeight) / 2 * (top ? 1 : -1);
    const int id = next_id_++;
    GameObject& strip = node(world_, *root, "TestBanner" + std::to_string(id), {0, y});
    sprite(strip, "coin_box", {canvas.x, kBannerHeight}, kDepth - 10);
    label(node(world_, strip, "lbl", {0, 0}), "Test banner - " + source_line(network, placement), 24,
          {canvas.x, kBannerHeight - 10}, kDepth - 9);
    banners_[id] = &strip;
    return id;
}

// An unknown id, such as 0 or one already hidden, is ignored. The map entry goes even when the
// strip object itself is already gone.
void TestAdScreen::hide_banner(int id) {
    auto it = banners_.find(id);
    if (it == banners_.end()) return;
    if (GameObject* strip = it->second.get()) world_.destroy(*strip);
    banners_.erase(it);
}

GameObject* TestAdScreen::screen() const {
    return view_ ? &view_->game_object() : nullptr;
}

// Null both for an id not in the map and for a strip destroyed by other means while its entry
// remains.
GameObject* TestAdScreen::banner(int id) const {
    auto it = banners_.find(id);
    return it == banners_.end() ? nullptr : it->second.get();
}

TestAdScreen& install_test_ad_screen(qv::World& world) {
    // The downcast holds because the presenter being installed is the TestAdScreen made on this
    // line.
    return static_cast<TestAdScreen&>(world.install<qv::AdPresenter>(std::make_shared<TestAdScreen>(world)));
}
