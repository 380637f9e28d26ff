// Level 1's lesson on a fresh save: card by card, the hold raised and lowered, and the lesson
// marked done in the save at its last card.
#include "hazards/money_found.h"
#include "state/game_play_script.h"
#include "support/harness.h"

#include <gtest/gtest.h>

namespace {

using quorvik::test::Harness;

bool shown(Harness& h, const char* card) {
    qv::GameObject* go = h.find_any(std::string("UI Root/Panel_tutorial/") + card);
    return go && go->active_in_hierarchy();
}

void ok(Harness& h, const char* card) {
    ASSERT_TRUE(h.click(std::string("UI Root/Panel_tutorial/") + card + "/ok_btn")) << card;
    h.step();
}

TEST(LevelLesson, CardsFollowOneAnotherAndTheLessonEndsInTheSave) {
    Harness h;
    ASSERT_TRUE(h.game().start_level(1, 1));
    h.step(2);
    ASSERT_TRUE(shown(h, "tut_welcome"));
    EXPECT_TRUE(GamePlayScript::levelCompleted_stop_movement);
    EXPECT_FALSE(h.find("pause_btn"));

    ok(h, "tut_welcome");
    EXPECT_FALSE(shown(h, "tut_welcome"));
    EXPECT_TRUE(shown(h, "tut_description"));
    ok(h, "tut_description");
    EXPECT_TRUE(shown(h, "tut_touch"));
    EXPECT_TRUE(GamePlayScript::levelCompleted_stop_movement);
    ok(h, "tut_touch");
    EXPECT_FALSE(GamePlayScript::levelCompleted_stop_movement) << "the thief may walk now";

    // The thief takes money: the key card holds the level until it is read.
    money_found::isMoneyTook = true;
    h.step();
    EXPECT_TRUE(shown(h, "tut_collectKey"));
    EXPECT_TRUE(GamePlayScript::levelCompleted_stop_movement);
    ok(h, "tut_collectKey");
    EXPECT_FALSE(GamePlayScript::levelCompleted_stop_movement);
    EXPECT_TRUE(h.find("pause_btn"));
    EXPECT_EQ(h.prefs().get_int("isTutorial", -1), 0);

    // Done: the hooks no longer answer.
    GamePlayScript::isTutCollide = true;
    h.step();
    EXPECT_FALSE(shown(h, "tut_vision"));
}

TEST(LevelLesson, TheTutorialTriggerShowsTheCameraCard) {
    Harness h;
    ASSERT_TRUE(h.game().start_level(1, 1));
    h.step(2);
    GamePlayScript::isTutCollide = true;
    h.step();
    EXPECT_TRUE(shown(h, "tut_vision"));
    EXPECT_FALSE(GamePlayScript::isTutCollide);
    ok(h, "tut_vision");
    EXPECT_FALSE(shown(h, "tut_vision"));
}

}  // namespace
