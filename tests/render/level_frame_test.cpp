// Level 1-1 drawn offscreen: the scene shows, the thief is where the camera says, the countdown
// redraws as it counts, and what is switched off is not drawn.
#include <algorithm>
#include <cstdlib>
#include <set>

#include "offscreen.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "platform/ui/canvas.h"
#include "platform/ui/label.h"
#include "state/lessons.h"
#include "state/prefs_codec.h"
#include "support/harness.h"

namespace {

using quorvik::test::Harness;
using render_test::Picture;

// Plays level 1-1 through a harness, draws its world into offscreen pictures and judges the result
// by comparing pixels. Each test takes one picture, changes a single thing or lets the game run
// on, takes another, and measures where the two differ. Camera and canvas conversions supply the
// expected positions, in the same bottom-left pixel terms that the pictures use. Setup must come
// first: lessons marked done, level started, three seconds run so that no cover or fade is in the
// picture. Between two draws the game stands still unless a test runs it, so a difference comes
// from the test's own change.
class LevelFrame : public render_test::Offscreen {
  protected:
    void SetUp() override {
        Offscreen::SetUp();
        // A skip in the base setup only returns from that function, so it has to be checked here
        // before the level is started for nothing.
        if (IsSkipped()) return;
        quorvik::mark_lessons_done(h_.prefs());
        ASSERT_TRUE(h_.game().start_level(1, 1));
        h_.run_seconds(3);  // past the black cover and the white fade
    }
    qv::GameObject& thief() {
        qv::GameObject* t = h_.find("_Player");
        EXPECT_NE(t, nullptr);
        return *t;
    }

    Harness h_;
};

// The pixels that differ between two pictures: their count and bounding box (screen terms).
struct Diff {
    int count = 0;
    // The box starts inside out, so the first differing pixel sets all four sides. With no
    // difference the extent x1 - x0 is hugely negative and would pass an upper limit, which is why
    // tests assert the count first.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
};

// Compares the half-open range from lo to hi, clipped to the first picture; the second must be at
// least as large. A negative x_hi selects the full width and height, whatever y_hi says.
Diff diff(const Picture& a, const Picture& b, int x_lo = 0, int y_lo = 0, int x_hi = -1, int y_hi = -1) {
    Diff d;
    if (x_hi < 0) x_hi = a.width, y_hi = a.height;
    for (int y = std::max(0, y_lo); y < std::min(a.height, y_hi); ++y)
        for (int x = std::max(0, x_lo); x < std::min(a.width, x_hi); ++x) {
            const unsigned char *p = a.at(x, y), *q = b.at(x, y);
            // Sums the colour differences and leaves alpha out. A change of 7 in each channel
            // gives 21 and is ignored; 8 in each gives 24 and counts.
            if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) < 24) continue;
            ++d.count;
            d.x0 = std::min(d.x0, x), d.y0 = std::min(d.y0, y), d.x1 = std::max(d.x1, x),
            d.y1 = std::max(d.y1, y);
        }
    return d;
}

TEST_F(LevelFrame, ShowsTheLevelNotAnEmptyScreen) {
    const Picture p = draw(h_.world());
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);
    std::set<uint32_t> colours;
    int bright = 0;
    // Every fourth pixel both ways is enough: 320 by 180 samples from the 1280 by 720 frame.
    for (int y = 0; y < p.height; y += 4)
        for (int x = 0; x < p.width; x += 4) {
            const unsigned char* c = p.at(x, y);
            colours.insert(uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2]);
            bright += c[0] + c[1] + c[2] > 300;
        }
    EXPECT_GT(colours.size(), 50u) << "a frame of a few flat colours is a blank or a fault";
    EXPECT_GT(bright, 20) << "the display's text and icons are light on the dark level";
    // The floor fills the middle of the view; walls are lighter than it.
    const qv::Camera* cam = qv::Camera::main(h_.world());
    const qv::Vec3 floor = cam->world_to_screen({-5, 0, -4});
    const qv::Vec3 wall = cam->world_to_screen({-2, 1, -3});
    const unsigned char* f = p.at(int(floor.x), int(floor.y));
    const unsigned char* w = p.at(int(wall.x), int(wall.y));
    // The margin is on the sum of three channels, so the wall must be lighter by more than 10 a
    // channel on average.
    EXPECT_GT(w[0] + w[1] + w[2], f[0] + f[1] + f[2] + 30) << "the divider stands out from the floor";
}

// Both ways of hiding a renderer: switching it off, and deactivating its object.
struct Hide {
    const char* name;
    void (*hide)(qv::GameObject&);
};

class ThiefOnScreen : public LevelFrame, public ::testing::WithParamInterface<Hide> {};

TEST_P(ThiefOnScreen, IsDrawnWhereTheCameraPutsItAndNotWhenHidden) {
    qv::GameObject& t = thief();
    // Taken before hiding, while the thief is certainly active; nothing runs between here and the
    // second draw, so the position holds for both.
    const qv::Vec3 at = qv::Camera::main(h_.world())->world_to_screen(t.transform().position());
    const Picture with = draw(h_.world());
    GetParam().hide(t);
    const Picture without = draw(h_.world());

    const Diff d = diff(with, without);
    ASSERT_GT(d.count, 100) << "hiding the thief changed nothing on screen";
    // The middle of the changed box stands for the sprite's centre: changes from x 600 to 639 give
    // 619.5, which must lie within 6 pixels of the projected position.
    EXPECT_NEAR((d.x0 + d.x1) * 0.5, at.x, 6);
    EXPECT_NEAR((d.y0 + d.y1) * 0.5, at.y, 6);
    EXPECT_LT(d.x1 - d.x0, 90) << "only the thief's own pixels changed";
    EXPECT_LT(d.y1 - d.y0, 90);
}

INSTANTIATE_TEST_SUITE_P(Render, ThiefOnScreen,
                         ::testing::Values(Hide{"disabled",
                                                [](qv::GameObject& o) {
                                                    o.get_component<qv::SpriteRenderer>()->set_enabled(false);
                                                }},
                                           Hide{"inactive", [](qv::GameObject& o) { o.set_active(false); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelFrame, LineIsDrawnAlongItsPointsAtItsWidth) {
    const Picture before = draw(h_.world());
    qv::GameObject& beam = h_.world().create("beam");
    auto& line = beam.add_component<qv::LineRenderer>();
    line.material().color = {1, 0.1f, 0.1f, 1};
    line.width = 0.2f;
    // Both ends share height and depth, so the test expects a level line on screen and can check
    // one y for its whole length.
    line.set_positions({{-6, 0.6f, 4}, {6, 0.6f, 4}});
    const Picture after = draw(h_.world());
    const qv::Camera* cam = qv::Camera::main(h_.world());
    const qv::Vec3 a = cam->world_to_screen({-6, 0.6f, 4}), b = cam->world_to_screen({6, 0.6f, 4});
    const Diff d = diff(before, after);
    ASSERT_GT(d.count, 100);
    EXPECT_NEAR(d.x0, a.x, 3);
    EXPECT_NEAR(d.x1, b.x, 3);
    EXPECT_NEAR((d.y0 + d.y1) * 0.5, a.y, 3);
    EXPECT_LT(d.y1 - d.y0, 14) << "a thin beam, not a band";
}

TEST_F(LevelFrame, SolidsShowTheSameFacesWhenMirrored) {
    // Solids draw only the faces that face the camera; a mirroring scale turns their winding round.
    qv::GameObject& crate = h_.world().create("crate");
    crate.add_component<qv::MeshRenderer>().material().color = {0.9f, 0.6f, 0.2f, 1};
    crate.transform().set_position({-5, 0.5f, 2});
    crate.transform().set_local_scale({1.5f, 1, 1.5f});
    const Picture upright = draw(h_.world());
    // The first two scales flip one axis and reverse the winding. The third flips two, which
    // cancel out, so its winding is unchanged and must not be treated as mirrored just because a
    // scale is negative.
    for (const qv::Vec3 mirror :
         {qv::Vec3(-1.5f, 1, 1.5f), qv::Vec3(1.5f, 1, -1.5f), qv::Vec3(-1.5f, -1, 1.5f)}) {
        crate.transform().set_local_scale(mirror);
        EXPECT_EQ(diff(upright, draw(h_.world())).count, 0) << mirror.x << " " << mirror.y << " " << mirror.z;
    }
    crate.set_active(false);
    // Without this, a crate out of view would pass the comparisons above with zero differences.
    EXPECT_GT(diff(upright, draw(h_.world())).count, 500) << "the crate was on screen";
}

TEST_F(LevelFrame, CountdownRedrawsAsItCounts) {
    const qv::Label* timer = h_.component<qv::Label>("UI Root/TimerLabel");
    ASSERT_NE(timer, nullptr);
    const qv::Canvas canvas = qv::Canvas::of(h_.world());
    const qv::Rect r = timer->canvas_rect();
    const qv::Vec2 lo = canvas.canvas_to_screen(r.center - r.size * 0.5f);
    const qv::Vec2 hi = canvas.canvas_to_screen(r.center + r.size * 0.5f);

    // A copy, because the label's own text changes as the game runs.
    const std::string before_text = timer->text;
    const Picture before = draw(h_.world());
    const Picture same = draw(h_.world());
    EXPECT_EQ(diff(before, same, int(lo.x), int(lo.y), int(hi.x), int(hi.y)).count, 0)
        << "drawing is repeatable";
    h_.run_seconds(1);
    const Picture after = draw(h_.world());
    ASSERT_NE(timer->text, before_text) << "the countdown runs";
    // Limited to the label's rectangle, so movement elsewhere in the level during that second
    // cannot count as a redraw.
    const Diff d = diff(before, after, int(lo.x), int(lo.y), int(hi.x), int(hi.y));
    EXPECT_GT(d.count, 20) << "the countdown's digits were redrawn";
}

}  // namespace
