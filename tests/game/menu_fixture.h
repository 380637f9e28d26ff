// What the menu tests share: a game booted on a store the test fills, started at the start-up scene
// as a player's run starts, and taps through the real pointer path at an object's place on screen.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string_view>

#include "platform/store/prefs.h"
#include "state/prefs_codec.h"
#include "support/harness.h"

namespace menu_test {

using quorvik::test::Harness;

/// A harness on an in-memory store filled by `fill`, on the build's assets or those at `assets`.
inline std::unique_ptr<Harness> boot(const std::function<void(qv::Prefs&)>& fill = {},
                                     const std::filesystem::path& assets = {}) {
    Harness::Options options;
    options.prefs = qv::Prefs::in_memory();
    options.asset_root = assets;
    if (fill) fill(*options.prefs);
    return std::make_unique<Harness>(std::move(options));
}

/// A run past the privacy prompt, started as the game starts: "engine" hands over to "home" at
/// the end of its first frame; this returns once the home scene has started and run a frame.
inline std::unique_ptr<Harness> boot_home(const std::function<void(qv::Prefs&)>& fill = {},
                                          const std::filesystem::path& assets = {}) {
    auto h = boot(
        [&](qv::Prefs& prefs) {
            PrefsCodec::StoreBool(prefs, "isPrivacyPolicy", false);
            if (fill) fill(prefs);
        },
        assets);
    EXPECT_TRUE(h->open("engine"));
    h->step(3);
    EXPECT_EQ(h->world().scenes().current(), "home");
    return h;
}

/// As above, on a harness made from `options` (its store or save, settings and assets).
inline std::unique_ptr<Harness> boot_home(Harness::Options options) {
    auto h = std::make_unique<Harness>(std::move(options));
    PrefsCodec::StoreBool(h->prefs(), "isPrivacyPolicy", false);
    EXPECT_TRUE(h->open("engine"));
    h->step(3);
    EXPECT_EQ(h->world().scenes().current(), "home");
    return h;
}

/// The screen pixel (from the bottom-left) over the middle of the object at `path`.
inline qv::Vec2 screen_of(Harness& h, std::string_view path) {
    qv::GameObject* go = h.find_any(path);
    EXPECT_NE(go, nullptr) << path;
    if (!go) return {0, 0};
    const qv::Vec3 at = go->transform().position();  // canvas units, 1 a pixel on a 720-pixel screen
    return {at.x + static_cast<float>(h.input().screen_width()) / 2,
            at.y + static_cast<float>(h.input().screen_height()) / 2};
}

/// Presses and releases the pointer over the object at `path`, a frame each, as a finger would.
inline void tap(Harness& h, std::string_view path) {
    h.press(screen_of(h, path));
    h.step();
    h.release();
    h.step();
}

/// True when the object at `path` exists and is shown (it and all its parents).
inline bool showing(Harness& h, std::string_view path) {
    qv::GameObject* go = h.find_any(path);
    return go && go->active_in_hierarchy();
}

}  // namespace menu_test
