// The sample components: what each one logs or loads, in order, and the typewriter replay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hazards/demo_components.h"
#include "platform/ui/label.h"
#include "platform/ui/typewriter_effect.h"
#include "support/harness.h"

namespace {

using quorvik::test::Harness;

// Every test starts in an empty scene with an empty log, so whole logs and exact counts can be
// compared. A test adds components to new objects and steps a frame to start them, or calls a
// handler by name. It then reads the result from the log, the label or the load counter.
class PropsDemo : public ::testing::Test {
  protected:
    void SetUp() override {
        h.world().scenes().register_scene("demo_test", [](qv::World&) {});
        h.world().scenes().register_scene("Level_2", [this](qv::World&) { ++level_2_loads; });
        ASSERT_TRUE(h.open("demo_test"));
        // Opening the scene may log lines of its own; JaggedTableLogsItsShape compares the whole
        // log, so these must go.
        h.log().clear();
    }
    /// The captured lines from the first one containing `first` on, `n` of them.
    std::vector<std::string> lines_from(const std::string& first, size_t n) {
        const std::vector<std::string> all = h.log().lines();
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].find(first) != std::string::npos)
                return {all.begin() + static_cast<long>(i),
                        all.begin() + static_cast<long>(std::min(all.size(), i + n))};
        return {};
    }

    Harness h;
    int level_2_loads = 0;
};

TEST_F(PropsDemo, ClassChainLogsEachOverrideAsWritten) {
    // The leading :: is needed: the test body is a member of a class derived from testing::Test,
    // where a plain Test would name that base.
    h.world().create("test").add_component<::Test>();
    h.step();
    EXPECT_EQ(h.log().count(" i m in Orc Class "), 1);
    EXPECT_EQ(h.log().count(" i m in Humanoid Class "), 0) << "Orc does not call its bases";
    EXPECT_EQ(h.log().count(" i m in Enemy Class "), 0);

    h.log().clear();
    Enemy enemy;
    enemy.A();
    EXPECT_EQ(lines_from(" i m in Humanoid Class ", 2),
              (std::vector<std::string>{" i m in Humanoid Class ", " i m in Enemy Class "}));
}

TEST_F(PropsDemo, JaggedTableLogsItsShape) {
    testJagg& jagg = h.world().create("jagg").add_component<testJagg>();
    h.step();
    ASSERT_EQ(jagg.table.size(), 2u);
    EXPECT_EQ(jagg.table[0], (std::vector<int>{5, 1, 1}));
    EXPECT_EQ(jagg.table[1].size(), 7u);
    // The first three lines are the shape: 2 rows, of 3 and 7 entries. Comparing the full log also
    // rules out extra lines.
    EXPECT_EQ(h.log().lines(), (std::vector<std::string>{"2", "3", "7", "5"}));
}

TEST_F(PropsDemo, TypewriterReplaysFromTheFirstCharacter) {
    qv::GameObject& text = h.world().create("text");
    qv::Label& label = text.add_component<qv::Label>();
    label.text = "hello there";
    qv::TypewriterEffect& typing = text.add_component<qv::TypewriterEffect>();
    TestEffect& effect = h.world().create("effect").add_component<TestEffect>();
    effect.Label = &label;
    h.step(60);
    ASSERT_TRUE(typing.finished());

    ASSERT_TRUE(effect.call("Restart"));
    EXPECT_FALSE(typing.finished());
    // No frame has been stepped since the call, so Restart itself must empty the visible text.
    EXPECT_EQ(label.visible_text(), "");
    h.step(120);
    EXPECT_TRUE(typing.finished());

    ASSERT_TRUE(effect.call("EE"));
    EXPECT_EQ(h.log().count("gg"), 1);

    effect.Label = nullptr;
    effect.Restart();
    EXPECT_TRUE(h.log().contains("no typewriter label"));
}

TEST_F(PropsDemo, HomePageButtonsLoadTheirScenes) {
    HomePageScript& home = h.world().create("home").add_component<HomePageScript>();
    ASSERT_TRUE(home.call("Level_2"));
    h.step();
    EXPECT_EQ(level_2_loads, 1);
    // A sample scene the game does not have is reported, and nothing changes.
    h.world().create("home_again").add_component<HomePageScript>();
    h.find("home_again")->get_component<HomePageScript>()->call("Level_1");
    h.step();
    EXPECT_TRUE(h.log().contains("Level_1"));
    // The object belongs to the current scene, so finding it shows that the scene was not
    // replaced.
    EXPECT_NE(h.find("home_again"), nullptr);
}

}  // namespace
