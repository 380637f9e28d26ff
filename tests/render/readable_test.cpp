// Danger that reads at a glance and a display that hides nothing, as drawn: a view cone, a lit and
// a dark laser stand off the floor by a clear contrast, for normal sight and for the three common
// colour-vision deficiencies; a capture rings the thief with the level still in view; windows from
// 800x480 to 2560x1440 show the thief, the display and the pause button whole.
//
// The measure is WCAG's contrast ratio, (L1 + 0.05) / (L2 + 0.05) of relative luminance, between a
// pixel with the hazard drawn and the same pixel with it hidden (the floor it lies on). Colour
// deficiencies are simulated with Machado, Oliveira and Fernandes's matrices (2009, full severity).
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "app/window_run.h"
#include "hazards/cc_cam.h"
#include "level/capture_moment.h"
#include "offscreen.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "platform/ui/canvas.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "state/capture_record.h"
#include "state/game_play_script.h"
#include "state/lessons.h"
#include "state/prefs_codec.h"
#include "support/harness.h"

namespace {

using quorvik::test::Harness;
using render_test::Picture;

using Rgb = std::array<float, 3>;  // linear light, 0 to 1

float linear(unsigned char c) {
    const float v = static_cast<float>(c) / 255.0f;
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

Rgb rgb_at(const Picture& p, qv::Vec2 at) {
    const unsigned char* c =
        p.at(std::clamp(int(at.x), 0, p.width - 1), std::clamp(int(at.y), 0, p.height - 1));
    return {linear(c[0]), linear(c[1]), linear(c[2])};
}

struct Sight {
    const char* name;
    float m[3][3];  // applied to linear RGB
};

constexpr Sight kSights[] = {
    {"normal", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
    {"protanopia",
     {{0.152286f, 1.052583f, -0.204868f},
      {0.114503f, 0.786281f, 0.099216f},
      {-0.003882f, -0.048116f, 1.051998f}}},
    {"deuteranopia",
     {{0.367322f, 0.860646f, -0.227968f},
      {0.280085f, 0.672501f, 0.047413f},
      {-0.011820f, 0.042940f, 0.968881f}}},
    {"tritanopia",
     {{1.255528f, -0.076749f, -0.178779f},
      {-0.078411f, 0.930809f, 0.147602f},
      {0.004733f, 0.691367f, 0.303900f}}},
};

float luminance(const Rgb& c, const Sight& s) {
    Rgb seen{};
    for (int i = 0; i < 3; ++i)
        seen[i] = std::clamp(s.m[i][0] * c[0] + s.m[i][1] * c[1] + s.m[i][2] * c[2], 0.0f, 1.0f);
    return 0.2126f * seen[0] + 0.7152f * seen[1] + 0.0722f * seen[2];
}

float contrast(const Rgb& a, const Rgb& b, const Sight& s) {
    const float la = luminance(a, s), lb = luminance(b, s);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

qv::Vec2 on_screen(qv::World& w, qv::Vec3 p) {
    const qv::Vec3 s = qv::Camera::main(w)->world_to_screen(p);
    return {s.x, s.y};
}

class Readable : public render_test::Offscreen {
  protected:
    void open(int level) {
        quorvik::mark_lessons_done(h_.prefs());
        ASSERT_TRUE(h_.game().start_level(1, level));
        h_.run_seconds(3);  // past the black cover and the white fade
    }
    // The picture with `r` drawn, and without it: the floor under it.
    std::pair<Picture, Picture> with_and_without(qv::Renderer& r) {
        const Picture with = draw(h_.world());
        r.set_enabled(false);
        const Picture without = draw(h_.world());
        r.set_enabled(true);
        return {with, without};
    }
    Harness h_;
};

TEST_F(Readable, ACamerasViewStandsOffTheFloorForEverySight) {
    open(1);
    qv::GameObject* cam = h_.find("ccCamMain");
    ASSERT_NE(cam, nullptr);
    ASSERT_NE(cam->get_component<qv::LineRenderer>(), nullptr);
    auto& fan = *cam->get_component<qv::LineRenderer>();
    const auto [with, without] = with_and_without(fan);
    const CcCam& view = *cam->get_component<CcCam>();
    // Inside the cone: along its middle ray, and between its middle and its edge rays.
    for (const Sight& s : kSights)
        for (int slot : {0, 3, 4})
            for (float along : {1.2f, 2.0f, 2.8f}) {
                const qv::Vec3 p = view.ray_origin() + glm::normalize(view.ray_direction(slot)) * along;
                const qv::Vec2 px = on_screen(h_.world(), p);
                EXPECT_GE(contrast(rgb_at(with, px), rgb_at(without, px), s), 1.5f)
                    << s.name << ", ray " << slot << " at " << along;
            }
}

TEST_F(Readable, ALitLaserGlowsAndADarkOneShowsADashedLine) {
    open(2);
    qv::GameObject* ray = h_.find("laser/laserRay");
    qv::GameObject* rail = h_.find("laser/rail");
    ASSERT_NE(ray, nullptr);
    ASSERT_NE(rail, nullptr);
    auto& beam = *ray->get_component<qv::MeshRenderer>();
    // Lit, as the laser lights it: its colour's alpha at 1.
    beam.material().color.a = 1;
    const auto [lit, unlit] = with_and_without(beam);
    const qv::Vec2 middle = on_screen(h_.world(), ray->transform().position() + qv::Vec3(0, 0.15f, 0));
    for (const Sight& s : kSights)
        EXPECT_GE(contrast(rgb_at(lit, middle), rgb_at(unlit, middle), s), 3.0f) << s.name;
    // Its glow reaches past the beam's own width.
    const qv::Vec3 across = ray->transform().rotation() * qv::Vec3(0, 0, 1);
    const qv::Vec2 beside =
        on_screen(h_.world(), ray->transform().position() + across * 0.3f - qv::Vec3(0, 0.15f, 0));
    EXPECT_GE(contrast(rgb_at(lit, beside), rgb_at(unlit, beside), kSights[0]), 1.3f)
        << "a glow round the beam";

    // Dark: the beam is not drawn; the rail under it is dashes and gaps along its length.
    beam.material().color.a = 0;
    auto& dashes = *rail->get_component<qv::MeshRenderer>();
    const auto [shown, bare] = with_and_without(dashes);
    const qv::Vec3 along = rail->transform().rotation() * qv::Vec3(1, 0, 0);
    const float length = glm::length(qv::Vec3(rail->transform().local_to_world()[0]));
    for (const Sight& s : kSights) {
        int dash = 0, gap = 0;
        for (int i = 0; i <= 40; ++i) {
            const qv::Vec3 p = rail->transform().position() +
                               along * (length * (float(i) / 40 - 0.5f) * 0.9f) + qv::Vec3(0, 0.01f, 0);
            const qv::Vec2 px = on_screen(h_.world(), p);
            const float c = contrast(rgb_at(shown, px), rgb_at(bare, px), s);
            dash += c >= 2.0f;
            gap += c < 1.2f;
        }
        EXPECT_GE(dash, 10) << s.name << ": the dark laser's line shows";
        EXPECT_GE(gap, 5) << s.name << ": and is dashed";
    }
}

TEST_F(Readable, ACaptureRingsTheThiefWhileTheLevelStaysInView) {
    open(1);
    qv::GameObject* thief = h_.world().find_with_tag("Player");
    qv::GameObject* cam = h_.find("ccCamMain");
    ASSERT_NE(thief, nullptr);
    const Picture before = draw(h_.world());
    CaptureRecord::report(CaptureCause::Camera, *cam);
    GamePlayScript::isLevelOver = true;
    h_.step(6);
    ASSERT_TRUE(h_.find("Panel_failPrompt")) << "the failure has begun";
    const Picture caught = draw(h_.world());

    // A hot ring round the thief: warm, bright pixels on a circle where there were none.
    const qv::Vec2 centre = on_screen(h_.world(), thief->transform().position());
    const float ring =
        glm::length(on_screen(h_.world(), thief->transform().position() + qv::Vec3(0.7f, 0, 0)) - centre);
    auto hot = [](const Picture& p, qv::Vec2 at) {
        const unsigned char* c = p.at(int(at.x), int(at.y));
        return c[0] > 200 && c[0] > c[2] + 80;
    };
    int now = 0, earlier = 0;
    for (int i = 0; i < 72; ++i) {
        for (float r = ring * 0.8f; r <= ring * 1.2f; r += 1) {
            const qv::Vec2 at =
                centre + r * qv::Vec2(std::cos(float(i) * 0.0873f), std::sin(float(i) * 0.0873f));
            now += hot(caught, at);
            earlier += hot(before, at);
        }
    }
    EXPECT_GT(now, 100) << "the ring marks the thief";
    EXPECT_LT(earlier, now / 4);
    // The level is still seen, not yet dimmed behind the panel: the screen's middle looks as before.
    const qv::Vec2 middle(640, 360);
    EXPECT_LT(contrast(rgb_at(caught, middle), rgb_at(before, middle), kSights[0]), 1.2f);
    h_.run_seconds(1);
    const Picture panel = draw(h_.world());
    EXPECT_GT(contrast(rgb_at(panel, middle), rgb_at(before, middle), kSights[0]), 1.2f)
        << "then the panel shows";
}

// ---------------------------------------------------------------- window sizes

struct Size {
    int width, height;
};

class WindowSize : public ::testing::TestWithParam<Size> {};

bool inside(const qv::Rect& r, const qv::Canvas& c, int w, int h) {
    const qv::Vec2 lo = c.canvas_to_screen(r.center - r.size * 0.5f),
                   hi = c.canvas_to_screen(r.center + r.size * 0.5f);
    return lo.x >= -0.5f && lo.y >= -0.5f && hi.x <= float(w) + 0.5f && hi.y <= float(h) + 0.5f;
}

TEST_P(WindowSize, ShowsTheThiefTheDisplayAndThePauseButtonWhole) {
    const Size size = GetParam();
    quorvik::View view;
    if (!quorvik::open_view(quorvik::offscreen_config(size.width, size.height), view))
        GTEST_SKIP() << "no offscreen GL 3.3 here";
    Harness h;
    h.input().set_screen_size(size.width, size.height);
    quorvik::mark_lessons_done(h.prefs());
    ASSERT_TRUE(h.game().start_level(1, 1));
    h.run_seconds(3);
    view.renderer->draw(h.world());
    const Picture with{size.width, size.height, view.renderer->read_pixels()};
    ASSERT_EQ(with.width, view.renderer->window().width());

    // The thief: drawn where the camera puts it, inside the window and inside the level's view.
    qv::GameObject* thief = h.world().find_with_tag("Player");
    const qv::Vec2 at = on_screen(h.world(), thief->transform().position());
    qv::Vec2 vp_origin, vp_size;
    qv::Camera::main(h.world())->viewport_pixels(vp_origin, vp_size);
    EXPECT_GT(at.x, vp_origin.x);
    EXPECT_GT(at.y, vp_origin.y);
    EXPECT_LT(at.x, vp_origin.x + vp_size.x);
    EXPECT_LT(at.y, vp_origin.y + vp_size.y);
    thief->get_component<qv::SpriteRenderer>()->set_enabled(false);
    view.renderer->draw(h.world());
    const Picture without{size.width, size.height, view.renderer->read_pixels()};
    int changed = 0;
    for (int dy = -30; dy <= 30; ++dy)
        for (int dx = -30; dx <= 30; ++dx) {
            const int x = int(at.x) + dx, y = int(at.y) + dy;
            if (x < 0 || y < 0 || x >= size.width || y >= size.height) continue;
            const unsigned char *p = with.at(x, y), *q = without.at(x, y);
            changed += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 40;
        }
    EXPECT_GT(changed, 40) << "the thief is drawn";

    // The display, whole, inside the window, clear of the level's view.
    const qv::Canvas canvas = qv::Canvas::of(h.world());
    for (const char* name : {"UI Root/pause_btn", "UI Root/TimerLabel", "UI Root/currentMoney",
                             "UI Root/more_btn", "UI Root/counter", "UI Root/isKeyCollected_img"}) {
        const qv::Widget* w = h.component<qv::Widget>(name);
        ASSERT_NE(w, nullptr) << name;
        EXPECT_TRUE(inside(w->canvas_rect(), canvas, size.width, size.height)) << name;
    }
    // The pause button's own orange is where it should be.
    const qv::Rect pause = h.component<qv::Widget>("UI Root/pause_btn")->canvas_rect();
    const qv::Vec2 px = canvas.canvas_to_screen(pause.center + qv::Vec2(pause.size.x * 0.3f, 0));
    const unsigned char* c = with.at(int(px.x), int(px.y));
    EXPECT_GT(c[0], 200) << "the pause button is drawn";
    EXPECT_LT(c[2], 120);
}

INSTANTIATE_TEST_SUITE_P(Render, WindowSize,
                         ::testing::Values(Size{800, 480}, Size{2560, 1440}, Size{900, 1400}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
