// The canvas: how screen pixels map onto interface units on screens of other sizes.
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_root.h"

#include <gtest/gtest.h>

namespace {

using qv::Vec2;

struct ScreenCase {
    int width, height, reference_height;
    Vec2 top_right;  // canvas point of the screen's top-right corner
};

TEST(UiCanvas, FitsTheReferenceAndCentresTheOriginOnEveryScreen) {
    const ScreenCase cases[] = {
        {1280, 720, 720, {640, 360}},        // the reference screen: one unit per pixel
        {1920, 1080, 720, {640, 360}},       // same shape, more pixels
        {800, 480, 720, {640, 384}},         // narrower than 16:9: the width fits, more shows above and below
        {2560, 1080, 720, {853.333f, 360}},  // wider: the height fits, more shows at the sides
        {720, 1280, 720, {640, 1137.778f}},  // portrait: all of the reference width, nothing cut off
        {1280, 720, 1080, {960, 540}},       // a root laid out for a taller canvas
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " @" << c.reference_height);
        qv::World world;
        auto& input = world.install(std::make_shared<qv::Input>());
        input.set_screen_size(c.width, c.height);
        world.create("UI Root").add_component<qv::UiRoot>().referenceHeight = c.reference_height;
        qv::Canvas canvas = qv::Canvas::of(world);
        Vec2 screen(static_cast<float>(c.width), static_cast<float>(c.height));

        EXPECT_EQ(canvas.screen_to_canvas(screen * 0.5f), Vec2(0, 0));
        Vec2 corner = canvas.screen_to_canvas(screen);
        EXPECT_NEAR(corner.x, c.top_right.x, 1e-3);
        EXPECT_NEAR(corner.y, c.top_right.y, 1e-3);
        EXPECT_NEAR(canvas.screen_to_canvas({0, 0}).y, -c.top_right.y, 1e-3);  // +y up, from the bottom
        EXPECT_NEAR(canvas.size().x, 2 * c.top_right.x, 1e-3);

        Vec2 p(123.5f, -47.25f);
        Vec2 back = canvas.screen_to_canvas(canvas.canvas_to_screen(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
    }
}

TEST(UiCanvas, WithoutARootOrAScreenTheReferenceCanvasApplies) {
    qv::World world;
    qv::Canvas canvas = qv::Canvas::of(world);
    EXPECT_EQ(canvas.screen_to_canvas({1280, 0}), Vec2(640, -360));
    world.install(std::make_shared<qv::Input>()).set_screen_size(1920, 1080);
    EXPECT_EQ(qv::Canvas::of(world).screen_to_canvas({1920, 1080}), Vec2(640, 360));
}

}  // namespace
