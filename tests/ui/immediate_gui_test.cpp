// The immediate GUI's draw list: what on_gui adds, in order and style; the list starting afresh
// with every GUI pass; invisible buttons; and the bonus-time text handing its two texts over.
#include "platform/ui/immediate_gui.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "hazards/score_effect.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "ui/ui_world.h"

namespace {

// Calls `draw` from its GUI pass, once per frame, like any game component with on_gui.
class GuiUser : public qv::Component {
  public:
    // The name this component type goes by. Nothing is described for it, so a test sets `draw` in
    // code and not from data.
    static constexpr const char* type_name = "GuiUser";
    static void describe(qv::TypeBuilder<GuiUser>&) {}
    // May be assigned after the component exists, because on_gui reads it afresh on each pass.
    // While empty, the component draws nothing.
    std::function<void(qv::ImmediateGui&)> draw;
    void on_gui() override {
        if (draw) draw(world().service<qv::ImmediateGui>());
    }
};

// Input, a pointer feeder, then the GUI, in the order the game installs them.
struct GuiWorld {
    // Members are built in the order they are declared: each install needs `world`, and `feed` is
    // built from `input`. Moving one changes both construction and the order in which the systems
    // are installed.
    qv::World world;
    qv::Input& input = world.install<qv::Input>(std::make_shared<qv::Input>());
    ui_test::Feed& feed = world.install<ui_test::Feed>(std::make_shared<ui_test::Feed>(input));
    qv::ImmediateGui& gui = world.install<qv::ImmediateGui>(std::make_shared<qv::ImmediateGui>());

    GuiUser& user() { return world.create("gui user").add_component<GuiUser>(); }
    // Screen points are from the bottom-left; the GUI's from the top-left of the 1280×720 screen.
    static qv::Vec2 screen(qv::Vec2 gui) { return {gui.x, 720 - gui.y}; }
    // Only queues the event. Feed::pump hands it to the input during the next world step, so a
    // test must step after each press or release. The point is converted at once: GUI (150, 60)
    // becomes screen (150, 660).
    void press(qv::Vec2 gui) {
        feed.push([p = screen(gui)](qv::Input& in) { in.pointer_down(p); });
    }
    void release(qv::Vec2 gui) {
        feed.push([p = screen(gui)](qv::Input& in) { in.pointer_up(p); });
    }
};

// Uses a GUI on its own, with no world or pass around it, so the list holds exactly what these
// calls add.
TEST(ImmediateGui, KeepsCommandsInOrderWithTheirStyleTintedAndAlphaClamped) {
    qv::ImmediateGui gui;
    gui.text({10, 20, 200, 50}, "+ 10 sec.", "score_text", {1, 1, 1, 0.5f});
    gui.picture({0, 0, 64, 64}, "coin_icon", {1, 0, 0, 3});
    gui.text({0, 0, 10, 10}, "", "score_text");  // nothing to draw, nothing listed
    gui.text({5, 5, 100, 30}, "x", "no such style", {1, 1, 1, -2});

    const auto& list = gui.commands();
    // Four calls leave three commands, since the empty text is dropped. That puts "x" at index 2.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].kind, qv::GuiCommand::Kind::Text);
    EXPECT_EQ(list[0].content, "+ 10 sec.");
    EXPECT_FLOAT_EQ(list[0].rect.y, 20);
    // The expected values are looked up, not written out, so restyling "score_text" does not break
    // the test.
    const qv::GuiTextStyle skin = qv::gui_style("score_text");
    EXPECT_EQ(list[0].style.font_px, skin.font_px);
    EXPECT_FLOAT_EQ(list[0].style.color.r, skin.color.r);
    EXPECT_FLOAT_EQ(list[0].style.color.a, skin.color.a * 0.5f)
        << "the tint's alpha fades the style's colour";
    EXPECT_EQ(list[1].kind, qv::GuiCommand::Kind::Picture);
    EXPECT_EQ(list[1].content, "coin_icon");
    EXPECT_FLOAT_EQ(list[1].tint.a, 1) << "a fade that overshoots stays opaque";
    EXPECT_EQ(list[2].style.font_px, qv::GuiTextStyle{}.font_px)
        << "an unknown style falls back to the default";
    EXPECT_FLOAT_EQ(list[2].style.color.a, 0) << "a fade past its end is invisible, not negative";
}

TEST(ImmediateGui, EachGuiPassStartsFromAnEmptyList) {
    GuiWorld w;
    int frame = 0;
    // `frame` is captured by reference, so the count carries on from step to step and the second
    // text is added in pass 1 alone.
    w.user().draw = [&](qv::ImmediateGui& gui) {
        ++frame;
        gui.text({0, 0, 100, 20}, "every frame", "score_text");
        if (frame == 1) gui.text({0, 30, 100, 20}, "first frame only", "score_text");
    };
    w.world.step();
    EXPECT_EQ(w.gui.commands().size(), 2u) << "the list holds the pass just run, for the renderer to draw";
    // Three more passes add one text each. A list that was never emptied would hold 2 + 3 = 5
    // here.
    w.world.step_frames(3);
    ASSERT_EQ(w.gui.commands().size(), 1u) << "texts do not pile up across frames";
    EXPECT_EQ(w.gui.commands()[0].content, "every frame");
}

// Both points are in the GUI's coordinates, from the top-left, and `what` is printed when the case
// fails.
struct ClickCase {
    const char* what;
    qv::Vec2 press, release;
    bool clicked;
};

class ImmediateGuiButton : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ImmediateGuiButton, ReportsAClickThatStartsAndEndsInsideForThatFrameOnly) {
    const ClickCase& c = GetParam();
    GuiWorld w;
    const qv::GuiRect rect{100, 50, 200, 80};  // from y 50 to 130 below the top edge
    // Gains one entry per GUI pass, so an index here is a frame number.
    std::vector<bool> seen;
    w.user().draw = [&](qv::ImmediateGui& gui) { seen.push_back(gui.button(rect)); };
    // The four passes are idle, press, release and one after. A click may show only at index 2,
    // the release frame, and must be gone again at index 3.
    w.world.step();
    w.press(c.press);
    w.world.step();
    w.release(c.release);
    w.world.step_frames(2);
    EXPECT_EQ(seen, (std::vector<bool>{false, false, c.clicked, false})) << c.what;
}

// The second case releases on the far corner, 100 + 200 = 300 and 50 + 80 = 130, so the edges
// count as inside. The third guards the flip of the y axis: GUI y 650 is screen y 70, which would
// fall within 50 to 130 if the button compared raw screen points. Tests are named by index because
// the `what` texts hold spaces and commas, which test names cannot.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImmediateGuiButton,
    ::testing::Values(ClickCase{"inside, then inside", {150, 60}, {290, 120}, true},
                      ClickCase{"on the edges", {100, 50}, {300, 130}, true},
                      ClickCase{"below it as seen from the bottom-left", {150, 650}, {150, 650}, false},
                      ClickCase{"dragged in from outside", {20, 60}, {150, 60}, false},
                      ClickCase{"dragged out before release", {150, 60}, {150, 200}, false}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(ImmediateGui, ScoreEffectHandsOverItsShadowThenItsLabel) {
    GuiWorld w;
    qv::GameObject& go = w.world.create("ScoreEffect");
    auto& effect = go.add_component<ScoreEffect>();
    // Both names must be known styles with different red values. Two unknown names would both fall
    // back to the default style, and the colour comparison below would fail.
    effect.PointSkin = "score_text";
    effect.PointSkinShadow = "score_text_shadow";
    w.world.step();

    // Held by reference and read again after the next step, so it has to follow the GUI's own list
    // and not be a snapshot.
    const auto& list = w.gui.commands();
    ASSERT_EQ(list.size(), 2u);
    // The order is part of the check: shadow at index 0, label at index 1.
    const ScoreEffect::GuiText* expected[] = {&effect.shadow, &effect.label};
    for (size_t i = 0; i < 2; ++i) {
        const qv::GuiCommand& c = list[i];
        const ScoreEffect::GuiText& t = *expected[i];
        EXPECT_EQ(c.content, "+ 10 sec.");
        EXPECT_FLOAT_EQ(c.rect.x, t.rect.x);
        EXPECT_FLOAT_EQ(c.rect.y, t.rect.y);
        // The text's rect is a four-part vector whose z and w are the width and height, not the
        // opposite corner.
        EXPECT_FLOAT_EQ(c.rect.width, t.rect.z);
        EXPECT_FLOAT_EQ(c.rect.height, t.rect.w);
        EXPECT_EQ(c.style.font_px, qv::gui_style(t.skin).font_px);
    }
    EXPECT_NE(list[0].style.color.r, list[1].style.color.r)
        << "the shadow and the label have their own skins";

    // Once its fade is over the texts are still listed, but invisible.
    effect.GetHitEffect = 60;
    // With the field set by hand, one pass is enough to see the faded state, without stepping
    // through the whole fade.
    w.world.step();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FLOAT_EQ(list[1].style.color.a, 0);
}

}  // namespace
