// Input as the game reads it frame by frame, and the headless input scripts that feed it.
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/script.h"

#include <gtest/gtest.h>

namespace {

using qv::Input;
using qv::TouchPhase;

class InputFrames : public ::testing::Test {
protected:
    // Declared before input, which is installed into it. Stepping this world is what moves the
    // input on from one frame to the next.
    qv::World world{1};
    Input& input = world.install(std::make_shared<Input>());
};

TEST_F(InputFrames, PrimaryFingerWalksThroughItsPhases) {
    input.pointer_down({100, 200});
    ASSERT_EQ(input.touch_count(), 1);
    // Events show at once, in the frame they arrive in, with no step in between; a step then
    // closes that frame.
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(input.mouse_button_down(0));
    EXPECT_TRUE(input.mouse_button(0));

    world.step();  // nothing new: the finger rests
    input.pointer_move({110, 195});
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
    // The delta is measured from the last position: (110, 195) - (100, 200) = (10, -5). With no
    // event in the following frame it must fall back to zero.
    EXPECT_EQ(input.touch(0).delta_position, qv::Vec2(10, -5));
    EXPECT_FALSE(input.mouse_button_down(0));

    world.step();
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.touch(0).delta_position, qv::Vec2(0, 0));

    input.pointer_up({110, 195});
    // A lifted finger stays in the list as Ended for the rest of its frame, so game code still
    // gets to see the release. The next step removes it, but the pointer position stays where it
    // was.
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input.mouse_button_up(0));
    EXPECT_FALSE(input.mouse_button(0));

    world.step();
    EXPECT_EQ(input.touch_count(), 0);
    EXPECT_FALSE(input.mouse_button_up(0));
    EXPECT_EQ(input.pointer_position(), qv::Vec2(110, 195));
}

TEST_F(InputFrames, BackKeyAndEdgesLastOneFrame) {
    // A key press is an edge without a release: it reads as true until the next step and needs no
    // call to clear it.
    input.press_back();
    EXPECT_TRUE(input.back_pressed());
    world.step();
    EXPECT_FALSE(input.back_pressed());
}

TEST_F(InputFrames, FurtherFingersAreSeparateTouches) {
    input.pointer_down({10, 10});
    input.touch_down(3, {500, 300});
    ASSERT_EQ(input.touch_count(), 2);
    // The index in the list is not the finger id: finger 3 sits at index 1. Code that follows a
    // finger over several frames has to go by finger_id, as indices can shift when another finger
    // leaves.
    EXPECT_EQ(input.touch(1).finger_id, 3);
    input.touch_up(3, {500, 300});
    world.step();
    ASSERT_EQ(input.touch_count(), 1);
    EXPECT_EQ(input.touch(0).finger_id, 0);
    EXPECT_TRUE(input.mouse_button(0));  // the extra finger is not the mouse
}

TEST_F(InputFrames, ScreenDefaultsToLandscape) {
    EXPECT_EQ(input.screen_width(), 1280);
    EXPECT_EQ(input.screen_height(), 720);
    EXPECT_EQ(input.orientation(), qv::Orientation::LandscapeLeft);
}

TEST(InputScript, ParsesEveryKindOfLineInTimeOrder) {
    // The 0.25 line stands fourth but must come out first. The hold turns into a press at 1 and a
    // release at 1 + 0.5 = 1.5, so eight script lines give nine events. Click and back share time
    // 2 and must keep their order in the text.
    const char* text =
        "# a route\n"
        "0.5 press 640 360\n"
        "0.6 move 650 370   # drag\n"
        "0.7 release\n"
        "0.25 press world 2.5 -4\n"
        "1 hold world 1 2 for 0.5\n"
        "2 click \"Panel_levelComplete/btns/nxt_btn\"\n"
        "2 back\n"
        "3 end\n";
    qv::Script script;
    std::string error;
    ASSERT_TRUE(qv::parse_script(text, script, error)) << error;
    using K = qv::ScriptEvent::Kind;
    std::vector<std::pair<K, double>> got;
    for (const auto& e : script.events) got.emplace_back(e.kind, e.at);
    const std::vector<std::pair<K, double>> want = {
        {K::Press, 0.25}, {K::Press, 0.5}, {K::Move, 0.6}, {K::Release, 0.7}, {K::Press, 1.0},
        {K::Release, 1.5}, {K::Click, 2.0}, {K::Back, 2.0}, {K::End, 3.0}};
    EXPECT_EQ(got, want);
    // The word world marks the point as a place on the floor rather than on the screen, which is
    // why it may be negative and fractional.
    EXPECT_TRUE(script.events[0].on_floor);
    EXPECT_EQ(script.events[0].point, qv::Vec2(2.5f, -4.0f));
    // Index 6 because the hold took up two places. The quotes are not part of the target.
    EXPECT_EQ(script.events[6].target, "Panel_levelComplete/btns/nxt_btn");
}

struct BadLine {
    const char* text;
    const char* mentions;
};

class InputScriptFaults : public ::testing::TestWithParam<BadLine> {};

// The first line of each text is valid, so the message must count lines from 1 and point at the
// second.
TEST_P(InputScriptFaults, NameTheLineAndTheFault) {
    qv::Script script;
    std::string error;
    EXPECT_FALSE(qv::parse_script(GetParam().text, script, error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().mentions), std::string::npos) << error;
}

// In order: a time that is no number, an unknown command, a missing coordinate, a negative time, a
// click without a target and a hold without its length. A bad time is reported as such, other
// faults by the command's own word.
INSTANTIATE_TEST_SUITE_P(InputScript, InputScriptFaults,
                         ::testing::Values(BadLine{"0 press 1 1\nsoon press 1 1\n", "time"},
                                           BadLine{"0 back\n1 jump 3 4\n", "jump"},
                                           BadLine{"0 back\n1 press 3\n", "press"},
                                           BadLine{"0 back\n-1 back\n", "time"},
                                           BadLine{"0 back\n1 click\n", "click"},
                                           BadLine{"0 back\n1 hold 1 2 for\n", "hold"}));

}  // namespace
