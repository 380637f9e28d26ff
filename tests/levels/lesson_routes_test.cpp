// A new player's first three levels: from a fresh save, levels 1-1, 1-2 and 1-3 played in order on
// one save, each with its whole lesson, through the real input path: the routes click the cards'
// buttons and the powers in the tray, and walk the thief into the lessons' triggers. Mode 3's first
// level is played the same way for the terminal lesson.
#include "app/script_runner.h"
#include "level/attempt_record.h"
#include "state/game_play_script.h"
#include "support/harness.h"
#include "thief/player_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

using quorvik::test::Harness;

struct Lesson {
    int level;
    const char* flag;                 // the stored lesson flag this level clears
    std::vector<std::string> cards;  // in the order they must come up
};

const Lesson kLessons[] = {
    {1,
     "isTutorial",
     {"tut_welcome", "tut_description", "tut_touch", "tut_vision", "tut_collectMoney", "tut_collectKey"}},
    {2,
     "isTutorial_level2",
     {"tut_level2_vision", "tut_level2_vision_time", "tut_level2_laser", "tut_level2_laser_time"}},
    {3,
     "isTutorial_level3",
     {"tut_level3_noiseDect", "tut_level3_noise_time", "tut_level3_both", "tut_level3_both_time",
      "tut_level3_freeze", "tut_level3_freeze_time", "tut_level3_time"}},
};

qv::Script lesson_route(int level, int mode = 1) {
    const std::string file = std::string(QV_ROUTE_DIR) + "/mode" + std::to_string(mode) + "_lvl" +
                             std::to_string(level) + "_lesson.txt";
    std::ifstream in(file);
    EXPECT_TRUE(in) << file;
    std::stringstream text;
    text << in.rdbuf();
    qv::Script script;
    std::string error;
    EXPECT_TRUE(qv::parse_script(text.str(), script, error)) << file << ": " << error;
    return script;
}

// The cards of the lesson in the order they first came up, the pause button's state while the
// lesson ran, and whether the back key was ever let through during it.
struct Seen {
    std::vector<std::string> cards;
    bool pause_button_during_lesson = false;
};

void watch(Harness& h, const Lesson& lesson, Seen& seen) {
    for (const std::string& card : lesson.cards) {
        qv::GameObject* go = h.find_any("UI Root/Panel_tutorial/" + card);
        if (go && go->active_in_hierarchy() && std::find(seen.cards.begin(), seen.cards.end(), card) == seen.cards.end())
            seen.cards.push_back(card);
    }
    if (h.prefs().get_int(lesson.flag) == 1 && h.find("pause_btn")) seen.pause_button_during_lesson = true;
}

TEST(LessonRoutes, AFreshSavePlaysTheFirstThreeLevelsWithEveryLesson) {
    const auto save = Harness::temp_dir("lesson_routes") / "prefs.sqlite3";
    for (const Lesson& lesson : kLessons) {
        SCOPED_TRACE("level 1-" + std::to_string(lesson.level));
        Harness::Options options;
        options.save = save;
        options.script = lesson_route(lesson.level);
        Harness h(std::move(options));
        const int extra_time_before = h.prefs().get_int("extraLifeValue");
        ASSERT_TRUE(h.game().start_level(1, lesson.level));
        ASSERT_EQ(h.prefs().get_int(lesson.flag), 1) << "pending when the level starts";

        Seen seen;
        ASSERT_TRUE(h.run_until(
            [&] {
                watch(h, lesson, seen);
                return h.game().script()->ended();
            },
            60 * 60));
        EXPECT_EQ(seen.cards, lesson.cards);
        EXPECT_FALSE(seen.pause_button_during_lesson);
        EXPECT_EQ(last_attempt.outcome, AttemptRecord::Outcome::Completed);
        EXPECT_EQ(last_attempt.stars, 3);
        EXPECT_EQ(h.prefs().get_int(lesson.flag), 0);
        EXPECT_TRUE(h.find("pause_btn")) << "back once the lesson is over";
        for (const std::string& line : h.log().lines()) EXPECT_EQ(line.find("Script line"), std::string::npos) << line;

        // The lessons after this one are still to come; the tutorials are complete with the last.
        for (const Lesson& later : kLessons) {
            if (later.level > lesson.level) {
                EXPECT_EQ(h.prefs().get_int(later.flag), 1) << later.flag;
            }
        }
        EXPECT_EQ(h.prefs().get_int("isTutorialCompleted"), lesson.level == 3 ? 1 : 0);
        if (lesson.level == 3) {
            // Noise, glue and freeze were given and used; the extra time given on the last card is kept.
            EXPECT_EQ(h.prefs().get_int("extraLifeValue"), extra_time_before + 1);
            for (const char* used : {"noisePowerValue", "gluePowerValue", "allFreezePowerValue"})
                EXPECT_EQ(h.prefs().get_int(used), 0) << used;
        }
    }
}

// Level 3-1 on a fresh save: the terminal card comes up at the trigger before the first terminal,
// its button lets the level go on, and the hack the card explains is then played out to the end
// (it shuts the vault's laser, without which the level cannot be won).
TEST(LessonRoutes, AFreshSavePlaysModeThreesFirstLevelWithTheTerminalLesson) {
    Harness::Options options;
    options.save = Harness::temp_dir("lesson_route_mode3") / "prefs.sqlite3";
    options.script = lesson_route(1, 3);
    Harness h(std::move(options));
    ASSERT_TRUE(h.game().start_level(3, 1));
    ASSERT_EQ(h.prefs().get_int("isTutorial_mode3"), 1) << "pending when the level starts";

    const std::string card = "UI Root/Panel_tutorial/tut_mode3_computer_tut";
    bool card_seen = false;
    int hacks_when_card_came = -1;
    int hacks_when_card_went = -1;
    ASSERT_TRUE(h.run_until(
        [&] {
            qv::GameObject* go = h.find_any(card);
            const bool shown = go && go->active_in_hierarchy();
            if (shown && !card_seen) hacks_when_card_came = PlayerManager::keyFoundForLaser;
            if (!shown && card_seen && hacks_when_card_went < 0)
                hacks_when_card_went = PlayerManager::keyFoundForLaser;
            card_seen = card_seen || shown;
            return h.game().script()->ended();
        },
        60 * 60));
    EXPECT_TRUE(card_seen);
    EXPECT_EQ(hacks_when_card_came, 0) << "the card comes before the hack it explains";
    EXPECT_EQ(hacks_when_card_went, 0) << "its button closed it";
    EXPECT_EQ(PlayerManager::keyFoundForLaser, 1) << "the terminal was hacked to the end";
    EXPECT_EQ(last_attempt.outcome, AttemptRecord::Outcome::Completed);
    EXPECT_EQ(last_attempt.stars, 3);
    EXPECT_EQ(h.prefs().get_int("isTutorial_mode3"), 0) << "told once in the game's lifetime";
    EXPECT_TRUE(h.find("pause_btn")) << "back once the lesson is over";
    for (const std::string& line : h.log().lines())
        EXPECT_EQ(line.find("Script line"), std::string::npos) << line;
    // The terminal lesson leaves mode 1's lessons as they were.
    for (const Lesson& lesson : kLessons) EXPECT_EQ(h.prefs().get_int(lesson.flag), 1) << lesson.flag;
}

}  // namespace
