// An offscreen window and renderer shared by a test program, and reading its pictures back.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "app/window_run.h"

namespace render_test {

/// The drawn frame as RGBA rows, top row first, with pixel access in screen terms (from the bottom).
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    /// The pixel `x` across and `y` up from the bottom-left corner.
    const unsigned char* at(int x, int y) const {
        return &rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
    }
};

/// Opens SDL's offscreen driver once per program; tests skip, saying why, where it cannot be had.
class Offscreen : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (view_) return;
        view_ = std::make_unique<quorvik::View>();
        if (!quorvik::open_view(quorvik::offscreen_config(), *view_)) view_.reset();
    }
    void SetUp() override {
        if (!view_) GTEST_SKIP() << "no offscreen GL 3.3 here (SDL's offscreen driver needs EGL and Mesa)";
    }
    static qv::GlRenderer& renderer() { return *view_->renderer; }
    static Picture draw(qv::World& world) {
        renderer().draw(world);
        return {renderer().window().width(), renderer().window().height(), renderer().read_pixels()};
    }

  private:
    inline static std::unique_ptr<quorvik::View> view_;
};

}  // namespace render_test
