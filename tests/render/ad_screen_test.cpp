// The ad prompts and the test ad drawn offscreen over a level: each prompt's card is drawn above
// the level's own panels (the pause panel open beneath changes nothing inside the card), and the
// full-screen test ad covers the whole window until it is closed.
#include <cstdlib>
#include <string>

#include "ads/ad_engine.h"
#include "ads/ad_prompts.h"
#include "ads/test_ad_screen.h"
#include "offscreen.h"
#include "platform/render/gl/png_writer.h"
#include "platform/ui/button_message.h"
#include "platform/ui/canvas.h"
#include "platform/ui/sprite.h"
#include "state/lessons.h"
#include "state/prefs_codec.h"
#include "support/harness.h"

namespace {

using quorvik::test::Harness;
using render_test::Picture;

// Pixel rectangle with x1 and y1 exclusive, so the area needs no +1 and neighbouring boxes share
// no pixel.
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int area() const { return (x1 - x0) * (y1 - y0); }
};

// Sums the differences of red, green and blue and ignores alpha: 8 on each channel makes 24 and
// counts, 7 on each makes 21 and does not.
bool differ(const unsigned char* p, const unsigned char* q) {
    return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) >= 24;
}

// The box must lie inside both pictures and must not be empty, since its area is the divisor.
double share_differing(const Picture& a, const Picture& b, const Box& in) {
    int n = 0;
    for (int y = in.y0; y < in.y1; ++y)
        for (int x = in.x0; x < in.x1; ++x) n += differ(a.at(x, y), b.at(x, y));
    return double(n) / in.area();
}

struct Prompt {
    const char* name;
    const char* card;  // the card's sprite, under the prompts' root
    void (*open)();
};

// The reward prompt is asked for by setting a flag, the other two by raising an event; the test
// steps a frame after either before it looks for the card.
const Prompt kPrompts[] = {
    {"reward", "VideoAddCongoPrompt/videoBg", [] { AdEngine::startappReward = true; }},
    {"sorry", "SorryPrompt/frame", [] { AdEngine::OnSorryPrompt.raise(); }},
    {"video loading", "LoadingPrompt/frame", [] { AdEngine::OnLoadingAd.raise(); }},
};

class AdScreenRender : public render_test::Offscreen {
  protected:
    void SetUp() override {
        Offscreen::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check the
        // set-up would carry on.
        if (IsSkipped()) return;
        quorvik::mark_lessons_done(h_.prefs());
        ensure_ad_prompts(h_.world());
        ASSERT_TRUE(h_.game().start_level(1, 1));
        h_.run_seconds(3);  // past the black cover and the white fade
    }

    qv::GameObject* prompts() { return h_.find_any("AdPrompts"); }

    // The sprite's corners, centre plus and minus half its size, taken to screen pixels and drawn
    // in by 4 on each side to keep blended edges out of the comparison: corners at 100 and 300
    // give 104 to 296.
    Box screen_box(const qv::Sprite& s) {
        const qv::Canvas canvas = qv::Canvas::of(h_.world());
        const qv::Rect r = s.canvas_rect();
        const qv::Vec2 lo = canvas.canvas_to_screen(r.center - r.size * 0.5f);
        const qv::Vec2 hi = canvas.canvas_to_screen(r.center + r.size * 0.5f);
        return {int(lo.x) + 4, int(lo.y) + 4, int(hi.x) - 4, int(hi.y) - 4};
    }

    // Kept for a look by eye when a check fails.
    void keep(const Picture& p, const std::string& name) {
        // A failed write is not reported, so the picture never decides a test.
        std::string error;
        std::string file = name;
        for (char& c : file)
            if (c == ' ') c = '_';
        qv::write_png(Harness::temp_dir("ad_screen_" + file) / (file + ".png"), p.width, p.height, p.rgba,
                      error);
    }

    Harness h_;
};

TEST_F(AdScreenRender, EachPromptIsDrawnAboveTheLevelsPanels) {
    for (const Prompt& p : kPrompts) {
        SCOPED_TRACE(p.name);
        p.open();
        h_.step();
        qv::GameObject* card = prompts()->find_child(p.card);
        ASSERT_TRUE(card && card->active_in_hierarchy());
        const Box box = screen_box(*card->get_component<qv::Sprite>());
        // No step runs between the two draws, so the pause panel is the only thing switched
        // between them.
        const Picture over_level = draw(h_.world());

        qv::GameObject* pause = h_.find_any("UI Root/Panel_pausePrompt");
        ASSERT_NE(pause, nullptr);
        const bool was_shown = pause->active_self();
        pause->set_active(true);
        const Picture over_pause = draw(h_.world());
        // Put back before the next prompt opens, so that each one starts over the same level.
        pause->set_active(was_shown);
        keep(over_pause, p.name);

        EXPECT_LT(share_differing(over_level, over_pause, box), 0.02) << "the level's panel shows through";
        // All three are hidden, whichever was opened, so no earlier card lies over the next one.
        for (const char* path : {"VideoAddCongoPrompt", "SorryPrompt", "LoadingPrompt"})
            prompts()->find_child(path)->set_active(false);
    }
}

TEST_F(AdScreenRender, TheTestAdCoversTheWindowUntilClosed) {
    TestAdScreen& screen = install_test_ad_screen(h_.world());
    const Picture before = draw(h_.world());
    std::string state;
    // The callback writes to `state` by reference, so `state` has to outlive the ad.
    screen.show_fullscreen("Vendor", "rewardedVideo", true, 5, [&](std::string_view s) { state = s; });
    h_.step();
    const Picture shown = draw(h_.world());
    keep(shown, "test_ad");
    const Box whole{0, 0, shown.width, shown.height};
    EXPECT_GT(share_differing(before, shown, whole), 0.5);

    // Every pixel outside the texts and the close button is the ad's own backdrop.
    const unsigned char* backdrop = shown.at(20, 20);
    // Counts the pixels that match the one at (20, 20), which must itself be clear of text and
    // button.
    int same = 0;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x) same += !differ(shown.at(x, y), backdrop);
    EXPECT_GT(double(same) / whole.area(), 0.85);

    // Calls the button's handler directly, with no pointer event in between.
    screen.screen()->find_child("close_btn")->get_component<qv::ButtonMessage>()->on_click();
    h_.step();
    EXPECT_EQ(state, "SKIPPED");
    // The level has stepped twice since `before` was drawn, hence a tolerance and not an exact
    // match.
    EXPECT_LT(share_differing(before, draw(h_.world()), whole), 0.1);
}

}  // namespace
