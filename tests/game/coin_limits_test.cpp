// A player near the int32 limit of coins, or a level whose money reaches it: scores, credits and
// rewards stop at the limit instead of wrapping to a huge debt.
#include <limits>

#include "ads/ad_co_video_ad_calling.h"
#include "ads/ad_prompts.h"
#include "level_fixture.h"

namespace level_test {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// There is room for 100 more coins and the level earns 520, so only 100 are credited. The stored
// total, the static copy and the label must all show the same capped value.
TEST_F(LevelFixture, ACompletionCreditsUpToTheLimitAndNoFurther) {
    prefs().set_int("Total_cash", kMax - 100);
    start(1, 5);
    complete(30, 300);
    ASSERT_EQ(controller()->level_money_achieved, 520);
    ASSERT_TRUE(run_until_buttons_live());
    EXPECT_EQ(prefs().get_int("Total_cash"), kMax) << "not −2,147,483,456";
    EXPECT_EQ(GamePlayScript::Total_cash, kMax);
    EXPECT_EQ(text("total_money_bg/total_money"), std::to_string(kMax));
}

// Here the level's own score reaches the limit before any credit is made, so the score, the total
// and the highest score must each be capped.
TEST_F(LevelFixture, AScoreFromMoneyAtTheLimitStopsThere) {
    start(1, 18);
    complete(999, kMax, 0);
    EXPECT_EQ(controller()->level_money_achieved, kMax);
    EXPECT_EQ(controller()->current_levelStars, 2);
    ASSERT_TRUE(run_until_buttons_live());
    EXPECT_EQ(prefs().get_int("Total_cash"), kMax);
    EXPECT_EQ(prefs().get_int("ShowHighestScore"), kMax);
}

// A failed level still credits its money, in the same step that ends it: 10 of the 150 coins fit.
TEST_F(LevelFixture, AFailureKeepsTheMoneyUpToTheLimit) {
    prefs().set_int("Total_cash", kMax - 10);
    start(1, 5);
    GamePlayScript::currentGamePlayMoney = 150;
    GamePlayScript::isLevelOver = true;
    h().step();
    EXPECT_EQ(prefs().get_int("Total_cash"), kMax);
    EXPECT_EQ(GamePlayScript::Total_cash, kMax);
}

TEST(CoinLimits, AVideoRewardCreditsUpToTheLimit) {
    qv::World world;
    world.install<qv::Prefs>(std::shared_ptr<qv::Prefs>(qv::Prefs::in_memory()));
    world.service<qv::Prefs>().set_int("Total_cash", kMax - 10);
    // The prompts keep static state, which is cleared before new ones are made for this world.
    reset_ad_prompt_statics();
    ensure_ad_prompts(world);
    world.step();
    // Stands for a watched video. The step after it lets the prompt notice the flag before its
    // button is pressed; the reward is then added to a total only 10 below the limit.
    AdEngine::startappReward = true;
    world.step();
    for (const auto& go : world.objects())
        if (auto* reward = go->get_component<AdCoVideoAdCalling>()) reward->videoOkyBtn();
    EXPECT_EQ(world.service<qv::Prefs>().get_int("Total_cash"), kMax);
}

}  // namespace
}  // namespace level_test
