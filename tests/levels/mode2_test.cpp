// Mode 2 as a player reaches it: every level of it keeps the checker's rules, and a save that has
// just finished the last level of mode 1 opens level 1 of mode 2 on the level page, where pressing
// it starts the level that its recorded route then wins, all through the real input path.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/script_runner.h"
#include "level/attempt_record.h"
#include "platform/physics/colliders.h"
#include "platform/store/prefs.h"
#include "state/lessons.h"
#include "state/prefs_codec.h"
#include "support/harness.h"

namespace {

using quorvik::test::Harness;

// The progress lists as the completion of level 18 of mode 1 leaves them: every level of mode 1 open
// with its stars, the first of mode 2 open, nothing of mode 3.
void finished_mode1(qv::Prefs& prefs) {
    PrefsCodec::StoreBool(prefs, "isPrivacyPolicy", false);
    quorvik::mark_lessons_done(prefs);
    std::vector<bool> mode2(18, false);
    mode2[0] = true;
    PrefsCodec::StoreBoolArray(prefs, "isLevelUnock1", std::vector<bool>(18, true));
    PrefsCodec::StoreBoolArray(prefs, "isLevelUnock2", mode2);
    PrefsCodec::StoreBoolArray(prefs, "isLevelUnock3", std::vector<bool>(18, false));
    PrefsCodec::StoreIntArray(prefs, "NoOfStars_1", std::vector<int32_t>(18, 3));
    prefs.set_int("Total_Stars", 54);
}

qv::Script read_script(const std::string& text) {
    qv::Script script;
    std::string error;
    EXPECT_TRUE(qv::parse_script(text, script, error)) << error;
    return script;
}

std::string route_text(int level) {
    std::ifstream in(std::string(QV_ROUTE_DIR) + "/mode2_lvl" + std::to_string(level) + ".txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The player's presses on the front door: play on the home screen, then level 1 of mode 2 on the
// level page once the page has come in.
constexpr double kPlay = 0.5, kChoose = 8.5;
const char* const kLevelButton = "UI Root/level_panel/Scroll View/mode2/1";

std::unique_ptr<Harness> boot_front_door(qv::Script script) {
    Harness::Options options;
    options.prefs = qv::Prefs::in_memory();
    finished_mode1(*options.prefs);
    options.script = std::move(script);
    auto h = std::make_unique<Harness>(std::move(options));
    EXPECT_TRUE(h->open("engine"));
    return h;
}

std::string front_door_clicks() {
    std::ostringstream s;
    s << kPlay << " click \"UI Root/home_panel/play_btn\"\n" << kChoose << " click \"" << kLevelButton << "\"\n";
    return s.str();
}

TEST(Mode2Levels, AfterTheLastLevelOfMode1TheLevelPageOpensLevel1WhoseRouteWinsIt) {
    // First the way in alone: the page shows level 1 of mode 2 open and level 2 shut, and pressing
    // level 1 opens the gameplay scene on it; the frame that scene starts on places the route.
    int scene_frame = 0;
    {
        auto h = boot_front_door(read_script(front_door_clicks() + "30 end\n"));
        h->run_seconds(kChoose - 0.1);
        qv::GameObject* open = h->find_any(kLevelButton);
        qv::GameObject* shut = h->find_any("UI Root/level_panel/Scroll View/mode2/2");
        ASSERT_NE(open, nullptr);
        ASSERT_NE(shut, nullptr);
        EXPECT_TRUE(h->find_any("UI Root/level_panel")->active_in_hierarchy()) << "the page has come in";
        EXPECT_TRUE(open->get_component<qv::BoxCollider>()->enabled());
        EXPECT_TRUE(open->find_child("unlock")->active_self());
        EXPECT_FALSE(shut->get_component<qv::BoxCollider>()->enabled());
        EXPECT_TRUE(shut->find_child("lock")->active_self());
        int frame = static_cast<int>((kChoose - 0.1) * 60);
        ASSERT_TRUE(h->run_until(
            [&] {
                ++frame;
                return h->world().scenes().current() == "mode1";
            },
            60 * 2));
        scene_frame = frame;
    }
    // Then the whole run: the same presses, and the recorded route of level 2-1 played from the frame
    // its level was placed, as the route test plays it from a level opened directly.
    qv::Script route = read_script(route_text(1));
    qv::Script run = read_script(front_door_clicks());
    for (qv::ScriptEvent e : route.events) {
        e.at += scene_frame / 60.0;
        run.events.push_back(e);
    }
    auto h = boot_front_door(std::move(run));
    const bool ended = h->run_until([&] { return h->game().script()->ended(); }, 60 * 120);
    ASSERT_TRUE(ended);
    EXPECT_EQ(last_attempt.mode, 2);
    EXPECT_EQ(last_attempt.level, 1);
    EXPECT_EQ(last_attempt.outcome, AttemptRecord::Outcome::Completed);
    EXPECT_EQ(last_attempt.stars, 3);
}

}  // namespace
