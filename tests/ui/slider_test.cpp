// Sliders and progress bars: values held within [0, 1], set by code or by dragging, and the change
// message that reports them.
#include "platform/ui/progress_bar.h"
#include "platform/ui/slider.h"
#include "ui/ui_world.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using qv::Vec2;

class UiSliders : public ui_test::UiWorld {
protected:
    UiSliders() {
        // 400 wide, centred at (100, -50): its left edge at x = −100, its right edge at 300.
        qv::GameObject& go = button("music_slider", {100, -50}, {400, 30});
        go.get_component<qv::ButtonMessage>()->functionName.clear();  // a slider is no button
        slider = &go.add_component<qv::Slider>();
        slider->size = Vec2(400, 30);
        slider->onChange.target = &receiver;
        slider->onChange.functionName = "Moved";
        recorder.on_moved = [this] { seen.push_back(slider->value()); };
    }
    qv::Slider* slider = nullptr;
    std::vector<float> seen;  // the value each change message found on the slider
};

TEST_F(UiSliders, CodeSetsAClampedValueAndEachChangeIsReported) {
    struct Step {
        float set, value;
        bool reported;
    } steps[] = {{0.25f, 0.25f, true}, {0.25f, 0.25f, false}, {-3, 0, true},
                 {NAN, 0, false},      {7, 1, true},          {1, 1, false}};
    for (const Step& s : steps) {
        size_t before = seen.size();
        slider->set_value(s.set);
        EXPECT_EQ(slider->value(), s.value) << "set " << s.set;
        EXPECT_EQ(seen.size() > before, s.reported) << "set " << s.set;
    }
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0, 1}));
}

TEST_F(UiSliders, DraggingMapsThePointerAcrossTheWidth) {
    slider->set_value(0.5f);
    seen.clear();
    press({0, -50});  // a quarter of the way along: the value jumps there
    move({200, -40});
    move({900, 0});  // beyond the right edge, and off the slider: the drag keeps hold
    release({900, 0});
    move({-100, -50});  // no longer held
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.75f, 1}));
}

TEST_F(UiSliders, AScaledSliderMapsOverItsScaledWidth) {
    slider->transform().set_local_scale({0.5f, 1, 1});  // 200 wide: from 0 to 200
    press({150, -50});
    release({150, -50});
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
}

TEST_F(UiSliders, AProgressBarFillsItsForeground) {
    qv::GameObject& go = widget_object("BaseBar", {0, 200});
    auto& fill = widget_object("BarToFill", {0, 0}, &go).add_component<qv::Sprite>();
    auto& bar = go.add_component<qv::ProgressBar>();
    bar.foreground = &fill;
    bar.set_value(0.4f);
    EXPECT_FLOAT_EQ(fill.fill_amount(), 0.4f);
    bar.set_value(1.5f);
    EXPECT_EQ(bar.value(), 1);
    EXPECT_EQ(fill.fill_amount(), 1);
}

}  // namespace
