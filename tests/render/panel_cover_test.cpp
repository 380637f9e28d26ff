// Panels the level opens over itself, drawn offscreen: once shown, a panel hides the level inside its
// rectangle and nowhere else; hidden (before it opens, and after it closes) it leaves the level in view.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <utility>

#include "offscreen.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "platform/ui/canvas.h"
#include "platform/ui/sprite.h"
#include "state/lessons.h"
#include "state/prefs_codec.h"
#include "support/harness.h"

namespace {

using quorvik::test::Harness;
using render_test::Picture;

// A box of screen pixels, bottom-left inclusive, top-right exclusive.
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Box inset(int d) const { return {x0 + d, y0 + d, x1 - d, y1 - d}; }
    bool contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
    int area() const { return std::max(0, x1 - x0) * std::max(0, y1 - y0); }
};

bool differ(const unsigned char* p, const unsigned char* q) {
    return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) >= 24;
}

// Pixels that differ between two pictures, inside `in` and outside it.
struct Split {
    int inside = 0, outside = 0;
    Box reach{1 << 30, 1 << 30, -1, -1};  // the extent of the differences outside
};

Split diff(const Picture& a, const Picture& b, const Box& in) {
    Split s;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            if (!differ(a.at(x, y), b.at(x, y))) continue;
            if (in.contains(x, y)) {
                ++s.inside;
                continue;
            }
            ++s.outside;
            s.reach = {std::min(s.reach.x0, x), std::min(s.reach.y0, y), std::max(s.reach.x1, x + 1),
                       std::max(s.reach.y1, y + 1)};
        }
    return s;
}

double mean_brightness(const Picture& p, const Box& in) {
    double sum = 0;
    for (int y = in.y0; y < in.y1; ++y)
        for (int x = in.x0; x < in.x1; ++x) sum += p.at(x, y)[0] + p.at(x, y)[1] + p.at(x, y)[2];
    return sum / std::max(1, in.area());
}

// A panel and how the game itself opens and, where it can, closes it.
struct Panel {
    const char* name;
    const char* path;         // the panel object, under the interface root
    void (*open)(Harness&);   // leaves the panel shown and settled
    void (*close)(Harness&);  // hides it again and lets play go on; null: leaving the level does
};

void PrintTo(const Panel& p, std::ostream* os) {
    *os << p.name;
}

class PanelCover : public render_test::Offscreen, public ::testing::WithParamInterface<Panel> {
  protected:
    static constexpr qv::Vec3 kBeamFrom{-9, 1.5f, 0.5f}, kBeamTo{9, 1.5f, 0.5f};

    void SetUp() override {
        Offscreen::SetUp();
        if (IsSkipped()) return;
        quorvik::mark_lessons_done(h_.prefs());
        ASSERT_TRUE(h_.game().start_level(1, 1));
        h_.run_seconds(3);  // past the black cover and the white fade
        make_beam();
    }

    // A red line across the middle of the level, above the walls, longer than any panel is wide:
    // what a panel covers of it shows where the panel is opaque.
    void make_beam() {
        beam_ = &h_.world().create("beam");
        auto& line = beam_->add_component<qv::LineRenderer>();
        line.material().color = {1, 0.1f, 0.1f, 1};
        line.width = 0.3f;
        line.set_positions({kBeamFrom, kBeamTo});
        beam_->set_active(false);
    }

    // The current frame drawn without the beam and with it.
    std::pair<Picture, Picture> beam_frames() {
        beam_->set_active(false);
        Picture without = draw(h_.world());
        beam_->set_active(true);
        Picture with = draw(h_.world());
        beam_->set_active(false);
        return {std::move(without), std::move(with)};
    }
    Split beam_pixels(const Box& panel) {
        const auto [without, with] = beam_frames();
        return diff(without, with, panel);
    }
    // Where the beam's ends fall on screen.
    std::pair<qv::Vec3, qv::Vec3> beam_ends() {
        const qv::Camera* cam = qv::Camera::main(h_.world());
        return {cam->world_to_screen(kBeamFrom), cam->world_to_screen(kBeamTo)};
    }

    // The panel's rectangle on screen, through the conversion the renderer and the pointer share.
    Box panel_box() {
        qv::GameObject* go = h_.find_any(std::string("UI Root/") + GetParam().path);
        EXPECT_NE(go, nullptr);
        const qv::Sprite* s = go ? go->get_component<qv::Sprite>() : nullptr;
        EXPECT_NE(s, nullptr);
        if (!s) return {};
        const qv::Canvas canvas = qv::Canvas::of(h_.world());
        const qv::Rect r = s->canvas_rect();
        const qv::Vec2 lo = canvas.canvas_to_screen(r.center - r.size * 0.5f);
        const qv::Vec2 hi = canvas.canvas_to_screen(r.center + r.size * 0.5f);
        return {int(std::lround(lo.x)), int(std::lround(lo.y)), int(std::lround(hi.x)),
                int(std::lround(hi.y))};
    }

    bool shown() { return h_.find(std::string("UI Root/") + GetParam().path) != nullptr; }

    Harness h_;
    qv::GameObject* beam_ = nullptr;
};

TEST_P(PanelCover, CoversTheLevelOnlyWhileShown) {
    ASSERT_FALSE(shown()) << "the level opens with its panels hidden";
    const Box panel = panel_box();
    ASSERT_GT(panel.area(), 100 * 100);
    const Box core = panel.inset(3);  // clear of the edge's smoothing

    const Split hidden = beam_pixels(panel);
    EXPECT_GT(hidden.inside, 400) << "a hidden panel lets the level show through";
    const Picture before = draw(h_.world());

    GetParam().open(h_);
    ASSERT_TRUE(shown()) << "the game did not open the panel";
    ASSERT_EQ(panel_box().x0, panel.x0) << "the panel has settled at its full size";
    const Picture open = draw(h_.world());
    const Split covered = diff(before, open, core);
    EXPECT_GT(covered.inside, core.area() * 9 / 10) << "the panel's own pixels replace the level's";

    const auto [ends_from, ends_to] = beam_ends();
    ASSERT_LT(ends_from.x, panel.x0 - 50) << "the beam should stick out of the panel on both sides";
    ASSERT_GT(ends_to.x, panel.x1 + 50);
    const auto [without, with] = beam_frames();
    const Split through = diff(without, with, core);
    EXPECT_EQ(through.inside, 0) << "the level shows through the panel";
    // Beside the panel the dimmed level stays in view, from the beam's ends right up to the
    // panel's left and right edges.
    ASSERT_GT(through.outside, 200) << "the level is hidden outside the panel too";
    EXPECT_NEAR(through.reach.x0, ends_from.x, 4);
    EXPECT_NEAR(through.reach.x1, ends_to.x, 4);
    for (int x : {panel.x0 - 3, panel.x1 + 2}) {
        bool seen = false;
        for (int y = panel.y0; y < panel.y1; ++y) seen |= differ(without.at(x, y), with.at(x, y));
        EXPECT_TRUE(seen) << "the beam stops short of the panel's edge at x=" << x;
    }

    if (!GetParam().close) return;
    GetParam().close(h_);
    ASSERT_FALSE(shown()) << "the game did not hide the panel";
    const Picture after = draw(h_.world());
    EXPECT_GT(beam_pixels(panel).inside, hidden.inside * 9 / 10) << "the closed panel still covers the level";
    EXPECT_NEAR(mean_brightness(after, core), mean_brightness(before, core), 6)
        << "the level is still dimmed";
    EXPECT_LT(diff(before, after, core).inside, core.area() / 20) << "the level's pixels are back";
}

INSTANTIATE_TEST_SUITE_P(
    Render, PanelCover,
    ::testing::Values(Panel{"pause", "Panel_pausePrompt",
                            [](Harness& h) {
                                ASSERT_TRUE(h.click("pause_btn"));
                                h.run_seconds(1.5);  // the opening animation, then the freeze
                            },
                            [](Harness& h) {
                                ASSERT_TRUE(h.click("Panel_pausePrompt/resume_btn"));
                                h.run_seconds(1);  // the closing animation
                            }},
                      Panel{"failure", "Panel_failPrompt",
                            [](Harness& h) {
                                // The countdown runs out with the thief standing still.
                                ASSERT_TRUE(h.run_until([&] { return h.find("Panel_failPrompt/reload_btn"); },
                                                        60 * 300));
                                h.run_seconds(1);
                            },
                            nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
