// A mouse click on the drawn level: SDL's button events at the pixel where a button is drawn reach that
// button's handler, and a click just beside the picture reaches nothing.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>

#include "app/game.h"
#include "offscreen.h"
#include "platform/core/world.h"
#include "platform/input/sdl/sdl_event_pump.h"
#include "platform/store/prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/sprite.h"
#include "state/lessons.h"
#include "state/prefs_codec.h"

namespace {

using render_test::Picture;

struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // screen pixels from the bottom-left, top-right exclusive
};

bool shown(qv::World& w, const char* path) {
    return w.find(path) != nullptr;
}

// A button of the level's interface, the button whose click brings it up (null: it is up from the
// start), and the sign that its handler ran.
struct Button {
    const char* name;
    const char* path;
    const char* opened_by;
    bool (*ran)(qv::World&);
};

// Where, relative to the button's drawn rectangle, the click lands: a fraction across and up the
// rectangle, then a pixel offset.
struct Spot {
    const char* name;
    float fx, fy;
    int dx, dy;
    bool reaches;
};

void PrintTo(const Button& b, std::ostream* os) {
    *os << b.name;
}
void PrintTo(const Spot& s, std::ostream* os) {
    *os << s.name;
}

constexpr int kStep = 60;  // a second of frames

class Click : public render_test::Offscreen, public ::testing::WithParamInterface<std::tuple<Button, Spot>> {
  protected:
    void SetUp() override {
        Offscreen::SetUp();
        if (IsSkipped()) return;
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        quorvik::GameSetup setup;
        setup.prefs = qv::Prefs::in_memory();
        quorvik::mark_lessons_done(*setup.prefs);
        setup.input_feed = std::make_shared<qv::SdlEventPump>();  // the window build's own input path
        game_ = std::make_unique<quorvik::Game>(std::move(setup));
        ASSERT_TRUE(game_->start_level(1, 1));
        steps(3 * kStep);  // past the black cover and the white fade
    }
    void TearDown() override { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }

    void steps(int n) {
        for (int i = 0; i < n; ++i) game_->step();
    }
    qv::World& world() { return game_->world(); }

    // The button's rectangle on screen, through the conversion the renderer draws with.
    Box drawn_box(const char* path) {
        const qv::Sprite* s = world().find(path)->get_component<qv::Sprite>();
        const qv::Canvas canvas = qv::Canvas::of(world());
        const qv::Rect r = s->canvas_rect();
        const qv::Vec2 lo = canvas.canvas_to_screen(r.center - r.size * 0.5f);
        const qv::Vec2 hi = canvas.canvas_to_screen(r.center + r.size * 0.5f);
        return {int(std::lround(lo.x)), int(std::lround(lo.y)), int(std::lround(hi.x)),
                int(std::lround(hi.y))};
    }

    // The pixels that change when the button's object is switched off: its picture as drawn.
    Box painted_box(const char* path) {
        qv::GameObject* go = world().find(path);
        const Picture with = draw(world());
        go->set_active(false);
        const Picture without = draw(world());
        go->set_active(true);
        Box b{1 << 30, 1 << 30, -1, -1};
        for (int y = 0; y < with.height; ++y)
            for (int x = 0; x < with.width; ++x) {
                const unsigned char *p = with.at(x, y), *q = without.at(x, y);
                if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) < 24) continue;
                b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x + 1), std::max(b.y1, y + 1)};
            }
        return b;
    }

    // A left click at the screen pixel (x across, y up from the bottom), as SDL reports a mouse:
    // window coordinates from the top-left corner, pressed in one frame, released in the next.
    void click_at(int x, int y) {
        const int sdl_y = renderer().window().height() - 1 - y;
        for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = sdl_y;
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
            steps(1);
        }
    }

    std::unique_ptr<quorvik::Game> game_;
};

TEST_P(Click, LandsOnTheButtonWhereItIsDrawn) {
    const auto& [button, spot] = GetParam();
    if (button.opened_by) {
        ASSERT_TRUE(shown(world(), button.opened_by));
        const Box opener = drawn_box(button.opened_by);
        click_at((opener.x0 + opener.x1) / 2, (opener.y0 + opener.y1) / 2);
        steps(2 * kStep);  // the opening animation
    }
    ASSERT_TRUE(shown(world(), button.path)) << "the button is on screen";
    ASSERT_FALSE(button.ran(world())) << "its handler has not run yet";

    const Box box = drawn_box(button.path);
    const Box painted = painted_box(button.path);
    ASSERT_NEAR(painted.x0, box.x0, 2) << "the renderer draws the button where the canvas puts it";
    ASSERT_NEAR(painted.x1, box.x1, 2);
    ASSERT_NEAR(painted.y0, box.y0, 2);
    ASSERT_NEAR(painted.y1, box.y1, 2);

    const int x = int(std::lround(box.x0 + spot.fx * (box.x1 - box.x0 - 1))) + spot.dx;
    const int y = int(std::lround(box.y0 + spot.fy * (box.y1 - box.y0 - 1))) + spot.dy;
    click_at(x, y);
    steps(kStep);
    EXPECT_EQ(button.ran(world()), spot.reaches) << "clicked at (" << x << ", " << y << ")";
}

const Button kButtons[] = {
    {"pause", "pause_btn", nullptr, [](qv::World& w) { return shown(w, "Panel_pausePrompt"); }},
    {"resume", "Panel_pausePrompt/resume_btn", "pause_btn",
     [](qv::World& w) { return !shown(w, "Panel_pausePrompt") && w.time().time_scale() == 1; }},
};

const Spot kSpots[] = {
    {"centre", 0.5f, 0.5f, 0, 0, true},          {"inside_left_edge", 0, 0.5f, 2, 0, true},
    {"inside_right_edge", 1, 0.5f, -2, 0, true}, {"inside_bottom_edge", 0.5f, 0, 0, 2, true},
    {"inside_top_edge", 0.5f, 1, 0, -2, true},   {"left_of_it", 0, 0.5f, -3, 0, false},
    {"right_of_it", 1, 0.5f, 3, 0, false},       {"below_it", 0.5f, 0, 0, -3, false},
    {"above_it", 0.5f, 1, 0, 3, false},
};

INSTANTIATE_TEST_SUITE_P(Render, Click,
                         ::testing::Combine(::testing::ValuesIn(kButtons), ::testing::ValuesIn(kSpots)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

}  // namespace
