// Animation controllers and the typewriter: state kept on game time, which holds while paused.
#include "platform/core/world.h"
#include "platform/ui/animator.h"
#include "platform/ui/label.h"
#include "platform/ui/typewriter_effect.h"

#include <gtest/gtest.h>

namespace {

TEST(UiAnimator, KeepsBoolParametersAndPlaysOnGameTime) {
    qv::World world;
    auto& anim = world.create("settingPrompt").add_component<qv::Animator>();
    EXPECT_FALSE(anim.get_bool("exit"));  // never set
    anim.set_bool("exit", true);
    anim.set_bool("open", false);
    EXPECT_TRUE(anim.get_bool("exit"));
    EXPECT_FALSE(anim.get_bool("open"));

    world.step_frames(30);
    EXPECT_NEAR(anim.state_time(), 0.5, 1e-4);
    world.time().set_time_scale(0);
    world.step_frames(30);
    EXPECT_NEAR(anim.state_time(), 0.5, 1e-4);
    world.time().set_time_scale(1);

    anim.set_enabled(false);  // switched off, it holds
    world.step_frames(30);
    EXPECT_NEAR(anim.state_time(), 0.5, 1e-4);
    anim.set_enabled(true);  // and on again, it starts over, keeping its parameters
    EXPECT_EQ(anim.state_time(), 0);
    EXPECT_TRUE(anim.get_bool("exit"));
    anim.play("close");
    EXPECT_EQ(anim.state(), "close");
}

class UiTypewriter : public ::testing::Test {
protected:
    UiTypewriter() {
        label.text = "Hello, thief";  // 12 characters
        typer.charsPerSecond = 10;
    }
    qv::World world;
    qv::GameObject& go = world.create("tut_text");
    qv::Label& label = go.add_component<qv::Label>();
    qv::TypewriterEffect& typer = go.add_component<qv::TypewriterEffect>();
    std::string shown() const { return label.visible_text(); }
};

TEST_F(UiTypewriter, RevealsACharacterEveryTenthOfAGameSecond) {
    world.step();  // the first frame starts it
    const std::pair<int, const char*> schedule[] = {{5, ""}, {6, "H"}, {18, "Hel"}, {30, "Hello"}};
    int frames = 1;
    for (auto [at, text] : schedule) {
        world.step_frames(at - frames);
        frames = at;
        EXPECT_EQ(shown(), text) << "after " << at << " frames";
    }
    world.time().set_time_scale(0);  // paused: typing holds
    world.step_frames(120);
    EXPECT_EQ(shown(), "Hello");
    world.time().set_time_scale(1);
    world.step_frames(90);
    EXPECT_EQ(shown(), "Hello, thief");
    EXPECT_TRUE(typer.finished());
    EXPECT_EQ(label.text, "Hello, thief");  // game code always reads the whole text
}

TEST_F(UiTypewriter, FinishRestartAndANewTextTypeOnCommand) {
    world.step_frames(12);
    typer.finish();
    EXPECT_EQ(shown(), "Hello, thief");
    typer.restart();
    EXPECT_EQ(shown(), "");
    world.step_frames(12);
    EXPECT_EQ(shown(), "He");

    label.text = "Go";  // a new text types from its start
    world.step_frames(7);
    EXPECT_EQ(shown(), "G");
}

TEST_F(UiTypewriter, SwitchedOffOrHiddenItShowsEverything) {
    world.step_frames(12);
    typer.set_enabled(false);
    EXPECT_EQ(shown(), "Hello, thief");
    typer.set_enabled(true);  // typing again on
    world.step();
    EXPECT_EQ(shown(), "");
    go.set_active(false);
    EXPECT_EQ(shown(), "Hello, thief");
}

}  // namespace
