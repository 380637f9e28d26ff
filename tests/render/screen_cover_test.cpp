// Full-screen covers: an opaque one hides what is under it, a see-through black one darkens it
// as blending would (the passes draw it darker instead), and any other box is simply drawn.
#include <cstdlib>

#include "offscreen.h"
#include "platform/core/world.h"
#include "platform/ui/sprite.h"
#include "state/lessons.h"
#include "state/prefs_codec.h"
#include "support/harness.h"

namespace {

using quorvik::test::Harness;
using render_test::Picture;

class ScreenCover : public render_test::Offscreen {
  protected:
    void SetUp() override {
        Offscreen::SetUp();
        if (IsSkipped()) return;
        quorvik::mark_lessons_done(h_.prefs());
        ASSERT_TRUE(h_.game().start_level(1, 1));
        h_.run_seconds(3);
    }
    // A flat box of `colour` on the canvas, `size` canvas units, above everything but the `above` depth.
    qv::Sprite& box(qv::Color colour, qv::Vec2 size, int depth = 1000) {
        qv::GameObject& go = h_.world().create("cover");
        go.set_layer(qv::kUiLayer);
        auto& s = go.add_component<qv::Sprite>();
        s.spriteName = "black";
        s.color = colour;
        s.size = size;
        s.depth = depth;
        return s;
    }
    // The largest difference between `got` and `want`(x, y, channel) over every 7th pixel.
    template <typename Want>
    static int worst(const Picture& got, Want want) {
        int worst = 0;
        for (int y = 0; y < got.height; y += 7)
            for (int x = 0; x < got.width; x += 7)
                for (int c = 0; c < 3; ++c)
                    worst = std::max(worst, std::abs(got.at(x, y)[c] - want(x, y, c)));
        return worst;
    }
    Harness h_;
};

TEST_F(ScreenCover, ASeeThroughBlackCoverDarkensWhatIsUnderIt) {
    const Picture bare = draw(h_.world());
    box({0, 0, 0, 0.6f}, {2560, 1440});
    const Picture covered = draw(h_.world());
    EXPECT_LE(worst(covered, [&](int x, int y, int c) { return int(bare.at(x, y)[c] * 0.4f + 0.5f); }), 3);
    box({0, 0, 0, 0.5f}, {2560, 1440}, 1500);  // a panel's backdrop over another's
    const Picture twice = draw(h_.world());
    EXPECT_LE(worst(twice, [&](int x, int y, int c) { return int(bare.at(x, y)[c] * 0.2f + 0.5f); }), 3);
}

TEST_F(ScreenCover, AnOpaqueCoverHidesEverythingUnderItButNotWhatIsAbove) {
    box({0, 0, 0, 1}, {2560, 1440});
    qv::Sprite& coin = box({1, 1, 1, 1}, {120, 120}, 2000);  // a picture above the cover, mid-screen
    coin.spriteName = "coin_icon";
    const Picture p = draw(h_.world());
    int shown = 0;  // pixels away from the coin that are not the cover's black
    for (int y = 0; y < p.height; y += 7)
        for (int x = 0; x < p.width; x += 7)
            if ((std::abs(x - 640) > 70 || std::abs(y - 360) > 70) &&
                p.at(x, y)[0] + p.at(x, y)[1] + p.at(x, y)[2] > 3)
                ++shown;
    EXPECT_EQ(shown, 0) << "away from the coin, only the cover shows";
    int lit = 0;
    for (int y = 330; y < 390; ++y)
        for (int x = 610; x < 670; ++x) lit += p.at(x, y)[0] > 100;
    EXPECT_GT(lit, 500) << "the coin above the cover shows";
}

TEST_F(ScreenCover, ABoxShortOfTheEdgesIsBlendedAsItself) {
    const Picture bare = draw(h_.world());
    box({0, 0, 0, 0.6f}, {1000, 600});
    const Picture p = draw(h_.world());
    EXPECT_NEAR(p.at(640, 360)[0], bare.at(640, 360)[0] * 0.4, 2) << "inside: blended over the level";
    EXPECT_EQ(worst(p,
                    [&](int x, int y, int c) {
                        return std::abs(x - 640) < 520 && std::abs(y - 360) < 320 ? p.at(x, y)[c]
                                                                                  : bare.at(x, y)[c];
                    }),
              0)
        << "outside it the level is as it was";
}

}  // namespace
