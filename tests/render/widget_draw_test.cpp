// The widget kit drawn offscreen: fill amounts cut the right part, panels clip, depth orders, and
// everything lands where the canvas conversion (the one clicks use) says.
#include <cstdlib>
#include <functional>

#include "offscreen.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_root.h"

namespace {

using render_test::Picture;

// Draws widgets in a small UI world and judges them by the pixels of the resulting frame. The
// fixture owns the world and its root, tests hang boxes or a label under that root, and points are
// looked up through the canvas conversion. The cut and label tests compare a frame drawn before
// the widget exists with one drawn after, so that empty frame has to be taken first. The cut test
// runs over a table whose rows each change one freshly made sprite before the second draw.
class WidgetDraw : public render_test::Offscreen {
  protected:
    WidgetDraw() {
        world_.install<qv::Input>(std::make_shared<qv::Input>());
        root_ = &world_.create("UI Root");
        root_->add_component<qv::UiRoot>();
    }
    // The position is local to the parent. The returned reference is the live component, so a
    // caller can still change fill, alpha or clipping before the next draw.
    qv::Sprite& sprite(qv::GameObject& parent, qv::Vec2 at, qv::Vec2 size, qv::Color color, int depth = 0) {
        qv::GameObject& go = world_.create("box", &parent.transform());
        go.set_layer(qv::kUiLayer);
        go.transform().set_local_position({at.x, at.y, 0});
        auto& s = go.add_component<qv::Sprite>();
        s.spriteName = "test_box";  // no picture of that name: a plain panel in the palette, tinted
        s.size = size;
        s.color = color;
        s.depth = depth;
        return s;
    }
    // The colour at a canvas point, through the same conversion the pointer goes through.
    const unsigned char* at(const Picture& p, qv::Vec2 canvas_point) {
        const qv::Vec2 px = qv::Canvas::of(world_).canvas_to_screen(canvas_point);
        return p.at(int(px.x), int(px.y));
    }
    // Sums the differences of the first three channels and ignores the fourth. Differences of 3, 4
    // and 4 add up to 11 and count as the same colour; 4, 4 and 4 reach 12 and do not.
    static bool same(const unsigned char* a, const unsigned char* b) {
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) < 12;
    }

    qv::World world_;
    qv::GameObject* root_ = nullptr;
};

// The test adds both points to the sprite's centre, (-100, 50), so a shown point of {150, 0} is
// sampled at canvas (50, 50). In the uncut row the hidden point, 130 up, lies 30 units past the
// sprite's top edge, because half its height is 100.
struct Cut {
    const char* name;
    std::function<void(qv::Sprite&, qv::GameObject& root)> setup;
    qv::Vec2 shown;   // a canvas point that must be painted (when anything is)
    qv::Vec2 hidden;  // one inside the sprite's rectangle that must not be
    bool paints = true;
};

class WidgetCut : public WidgetDraw, public ::testing::WithParamInterface<Cut> {};

TEST_P(WidgetCut, PaintsOnlyTheVisiblePart) {
    // Has to come before the sprite is made: this is the background that both samples are compared
    // with.
    const Picture empty = draw(world_);
    // A 400×200 sprite left of centre, so the conversion's offset shows too.
    qv::Sprite& s = sprite(*root_, {-100, 50}, {400, 200}, {1, 1, 1, 1});
    GetParam().setup(s, *root_);
    const Picture p = draw(world_);
    const qv::Vec2 centre(-100, 50);
    const Cut& c = GetParam();
    // Rows that paint nothing use the centre for both points, so checking the shown one would
    // contradict the check below.
    if (c.paints) {
        EXPECT_FALSE(same(at(p, centre + c.shown), at(empty, centre + c.shown))) << "not painted";
    }
    EXPECT_TRUE(same(at(p, centre + GetParam().hidden), at(empty, centre + GetParam().hidden))) << "painted";
}

INSTANTIATE_TEST_SUITE_P(
    Render, WidgetCut,
    ::testing::Values(
        Cut{"whole", [](qv::Sprite&, qv::GameObject&) {}, {150, 0}, {0, 130}},
        Cut{"fill_left_half",
            [](qv::Sprite& s, qv::GameObject&) { s.set_fill_amount(0.5f); },
            {-150, 0},
            {150, 0}},
        Cut{"fill_inverted",
            [](qv::Sprite& s, qv::GameObject&) {
                // Inverting a half fill swaps the halves: 150 right of centre is painted and 150
                // left of it is not.
                s.set_fill_amount(0.5f);
                s.invertFill = true;
            },
            {150, 0},
            {-150, 0}},
        Cut{"fill_bottom",
            [](qv::Sprite& s, qv::GameObject&) {
                // 0.4 of the 200 height is 80 units, from -100 up to -20 around the centre, so -70
                // is painted and 60 is not.
                s.set_fill_amount(0.4f);
                s.fillDirection = qv::FillDirection::Vertical;
            },
            {0, -70},
            {0, 60}},
        Cut{"fill_radial_clockwise",
            [](qv::Sprite& s, qv::GameObject&) {
                // A quarter of the turn covers the upper right quadrant, where (100, 50) lies, and
                // leaves the upper left one bare.
                s.set_fill_amount(0.25f);
                s.fillDirection = qv::FillDirection::Radial;
            },
            {100, 50},
            {-100, 50}},
        Cut{"clipped_by_panel",
            [](qv::Sprite& s, qv::GameObject&) {
                // The panel's window covers the sprite's left half only.
                s.game_object().add_component<qv::UiPanel>().clipRegion = {-100, 0, 200, 200};
            },
            {-150, 0},
            {150, 0}},
        Cut{"hidden_object",
            [](qv::Sprite& s, qv::GameObject&) { s.game_object().set_active(false); },
            {0, 0},
            {0, 0},
            false},
        Cut{"clear", [](qv::Sprite& s, qv::GameObject&) { s.set_alpha(0); }, {0, 0}, {0, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WidgetDraw, HigherDepthIsDrawnOnTopWhateverTheCreationOrder) {
    sprite(*root_, {0, 0}, {300, 300}, {1, 0, 0, 1}, 5);
    sprite(*root_, {0, 0}, {300, 300}, {0, 0, 1, 1}, 1);  // made later, but lower
    const Picture p = draw(world_);
    const unsigned char* c = at(p, {0, 0});
    // If the blue box were on top, both checks would fail. They are loose bounds because the
    // colour only tints the panel and need not come out as pure red.
    EXPECT_GT(c[0], 50);
    EXPECT_LT(c[2], 30);
}

TEST_F(WidgetDraw, LabelTextShowsInsideItsBox) {
    const Picture empty = draw(world_);
    qv::GameObject& go = world_.create("lbl", &root_->transform());
    go.set_layer(qv::kUiLayer);
    go.transform().set_local_position({300, -200, 0});
    auto& l = go.add_component<qv::Label>();
    l.text = "8888";
    l.fontSize = 60;
    l.size = {300, 80};
    const Picture p = draw(world_);
    // Counts the samples that differ from the empty frame, split by whether they fall in the
    // label's box.
    int inside = 0, outside = 0;
    const qv::Canvas canvas = qv::Canvas::of(world_);
    // The box corners: centre (300, -200) plus and minus half of 300 by 80 gives 150 to 450 across
    // and -240 to -160 up.
    const qv::Vec2 lo = canvas.canvas_to_screen({150, -240}), hi = canvas.canvas_to_screen({450, -160});
    // Looks at every second pixel both ways, a quarter of the frame, so 100 changed samples stand
    // for about 400 changed pixels.
    for (int y = 0; y < p.height; y += 2)
        for (int x = 0; x < p.width; x += 2) {
            if (same(p.at(x, y), empty.at(x, y))) continue;
            (x >= lo.x && x <= hi.x && y >= lo.y && y <= hi.y ? inside : outside)++;
        }
    EXPECT_GT(inside, 100) << "the digits are drawn";
    EXPECT_EQ(outside, 0) << "nothing is drawn outside the label's box";
}

}  // namespace
