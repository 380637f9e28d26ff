// The intro's cover: black while the level is placed, then fading out over its 1.5 s until the
// level hides it, rather than lifting in one frame.
#include "offscreen.h"
#include "state/lessons.h"
#include "state/prefs_codec.h"
#include "support/harness.h"

namespace {

using quorvik::test::Harness;

class IntroFade : public render_test::Offscreen {};

// The mean brightness of every eighth pixel of `p`.
double brightness(const render_test::Picture& p) {
    double sum = 0;
    long n = 0;
    for (size_t i = 0; i < p.rgba.size(); i += 4 * 8, ++n) sum += p.rgba[i] + p.rgba[i + 1] + p.rgba[i + 2];
    return sum / static_cast<double>(n);
}

TEST_F(IntroFade, TheCoverFadesOutBeforeTheLevelShows) {
    Harness h;
    quorvik::mark_lessons_done(h.prefs());
    ASSERT_TRUE(h.game().start_level(1, 1));
    // The cover is switched on at once and its fade starts after a second.
    std::vector<double> seen;
    double at = 0;
    for (const double t : {0.9, 1.4, 1.9, 2.3, 2.7}) {
        h.run_seconds(t - at);
        at = t;
        seen.push_back(brightness(draw(h.world())));
    }
    EXPECT_LT(seen[0], 1.0) << "black before the fade";
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_GT(seen[i], seen[i - 1] + 5) << "still brightening at step " << i;
    EXPECT_GT(seen[2], seen[4] * 0.3) << "half-way through the fade the level half shows";
    EXPECT_LT(seen[2], seen[4] * 0.7);
}

}  // namespace
