// The level page: locks and best stars from the save, the never-falling star total, repair of
// damaged progress lists, and choosing a level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "level/level_controller.h"
#include "menu_fixture.h"
#include "menus/load_levels.h"
#include "platform/physics/colliders.h"
#include "platform/ui/btn_name.h"
#include "platform/ui/label.h"
#include "state/game_play_script.h"
#include "state/lessons.h"

namespace {

using menu_test::boot_home;
using menu_test::Harness;
using menu_test::showing;

// The level's number is the button's own name, so button_path(3, 7) ends in "mode3/7". The page
// reads the chosen level from that name, which ties these paths to the numbers the tests expect.
std::string button_path(int mode, int level) {
    return "UI Root/level_panel/Scroll View/mode" + std::to_string(mode) + "/" + std::to_string(level);
}

// Takes the collider as the truth and expects the two pictures to agree with it, so even a call
// that expects a locked level checks its look. A missing button counts as locked and then fails,
// since its lock cannot be showing.
bool unlocked_look(Harness& h, int mode, int level) {
    qv::GameObject* b = h.find_any(button_path(mode, level));
    auto* box = b ? b->get_component<qv::BoxCollider>() : nullptr;
    const bool open = box && box->enabled();
    EXPECT_EQ(showing(h, button_path(mode, level) + "/unlock"), open) << mode << "-" << level;
    EXPECT_EQ(showing(h, button_path(mode, level) + "/lock"), !open) << mode << "-" << level;
    return open;
}

// How many of the level's three star images show.
int stars_shown(Harness& h, int mode, int level) {
    int n = 0;
    // The star images sit under "unlock", and showing() needs the parents active too, so a locked
    // level counts 0 whatever the save holds for it.
    for (int k = 1; k <= 3; ++k)
        n += showing(h, button_path(mode, level) + "/unlock/str" + std::to_string(k));
    return n;
}

// Builds a full list of 18 with its own value for level 1: stars_of(2, 1) is a 2 followed by
// seventeen 1s.
std::vector<int32_t> stars_of(int first, int rest) {
    std::vector<int32_t> s(18, rest);
    s[0] = first;
    return s;
}

TEST(LevelPage, FreshInstallOpensOnlyTheFirstLevelAndStoresEveryList) {
    auto h = boot_home();
    for (int m = 1; m <= 3; ++m)
        for (int level = 1; level <= 18; ++level) {
            SCOPED_TRACE(testing::Message() << m << "-" << level);
            EXPECT_EQ(unlocked_look(*h, m, level), m == 1 && level == 1);
            EXPECT_EQ(stars_shown(*h, m, level), 0);
        }
    for (int m = 1; m <= 3; ++m) {
        // The key is spelled "isLevelUnock" in the save itself. Correcting the spelling here would
        // read a different key and find no list.
        const auto unlock = PrefsCodec::LoadBoolArray(h->prefs(), "isLevelUnock" + std::to_string(m));
        ASSERT_EQ(unlock.size(), 18u);
        EXPECT_EQ(unlock[0], m == 1);
        EXPECT_EQ(PrefsCodec::LoadIntArray(h->prefs(), "NoOfStars_" + std::to_string(m)),
                  std::vector<int32_t>(18, 0));
    }
    // The lists above are read back through the same codec that wrote them, so a change of format
    // on both sides would go unseen. Comparing the raw text pins the format that existing saves
    // use.
    EXPECT_EQ(h->prefs().get_string("isLevelUnock1"), "AhIAAAABAAA=");
    EXPECT_EQ(h->prefs().get_int("Total_Stars", -1), 0);
    EXPECT_EQ(load_levels::current_mode, 0);
    EXPECT_EQ(load_levels::currentLevel, 0);
}

TEST(LevelPage, ShowsEachLevelsBestStarsAndTotalsOnlyRealOnes) {
    auto h = boot_home([](qv::Prefs& p) {
        std::vector<int32_t> m1(18, 0);
        // The 7 and the -1 lie outside the 0 to 3 a level can earn. They must show no stars and
        // add nothing, so mode 1 gives 3 + 2 + 1 = 6.
        m1[0] = 3, m1[1] = 2, m1[2] = 1, m1[3] = 7, m1[4] = -1;
        PrefsCodec::StoreIntArray(p, "NoOfStars_1", m1);
        // No unlock list is stored for mode 3, so its first level stays locked. Its 2 stars still
        // count towards the total, making 8 out of 54 levels times 3, which is 162, though the
        // page does not show them.
        PrefsCodec::StoreIntArray(p, "NoOfStars_3", stars_of(2, 0));
        PrefsCodec::StoreBoolArray(p, "isLevelUnock1", std::vector<bool>(18, true));
    });
    const int expected[] = {3, 2, 1, 0, 0, 0};
    for (int level = 1; level <= 6; ++level)
        EXPECT_EQ(stars_shown(*h, 1, level), expected[level - 1]) << level;
    // A damaged 7 or -1 earns nothing: the total can never be lifted for good by one bad number.
    EXPECT_EQ(h->prefs().get_int("Total_Stars"), 3 + 2 + 1 + 2);
    EXPECT_EQ(GamePlayScript::Total_Stars, 8);
    auto* total = h->component<qv::Label>("UI Root/level_panel/total_stars");
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->text, "8 / 162");
    EXPECT_FALSE(unlocked_look(*h, 3, 1)) << "a locked level's stars stay out of sight";
}

struct TotalCase {
    int stored_total;
    int stars_each;  // on every one of the 54 levels
    int expected;
};

class LevelPageTotal : public ::testing::TestWithParam<TotalCase> {};

// The stored total and the sum of the levels' stars are compared on opening the page, and the
// larger one is kept. The sum can therefore raise the total but not lower it.
TEST_P(LevelPageTotal, NeverFalls) {
    auto h = boot_home([](qv::Prefs& p) {
        p.set_int("Total_Stars", GetParam().stored_total);
        for (int m = 1; m <= 3; ++m)
            PrefsCodec::StoreIntArray(p, "NoOfStars_" + std::to_string(m),
                                      std::vector<int32_t>(18, GetParam().stars_each));
    });
    EXPECT_EQ(h->prefs().get_int("Total_Stars"), GetParam().expected);
}

// The sums are 54 x 3 = 162 and 54 x 1 = 54. A stored 200 stays above 54, a stored 54 equals it,
// and a stored 53 is raised by one, so the boundary is covered from both sides.
INSTANTIATE_TEST_SUITE_P(LevelPage, LevelPageTotal,
                         ::testing::Values(TotalCase{0, 3, 162}, TotalCase{200, 1, 200}, TotalCase{54, 1, 54},
                                           TotalCase{53, 1, 54}));

// A damaged list in the save, and what the page stores in its place.
struct Damage {
    const char* name;
    const char* key;
    // Runs after the healthy lists have been written, so it overwrites exactly the list that the
    // case is about.
    std::function<void(qv::Prefs&)> store;
    std::vector<int32_t> expected;  // the stored list afterwards (bools as 0/1)
};

class LevelPageRepair : public ::testing::TestWithParam<Damage> {};

std::vector<int32_t> stored_list(const qv::Prefs& p, const std::string& key) {
    // rfind with position 0 tests whether the key begins with the prefix. That decides how the
    // list is read, and bools are turned into 0 and 1 so that both kinds compare against the same
    // type.
    if (key.rfind("NoOfStars_", 0) == 0) return PrefsCodec::LoadIntArray(p, key);
    std::vector<int32_t> out;
    for (bool b : PrefsCodec::LoadBoolArray(p, key)) out.push_back(b ? 1 : 0);
    return out;
}

// Fills up with zeros to 18 entries, so list18({1, 1, 0, 0, 1}) is five given values and thirteen
// zeros, and an empty head gives eighteen zeros.
std::vector<int32_t> list18(std::initializer_list<int32_t> head) {
    std::vector<int32_t> v(head);
    v.resize(18, 0);
    return v;
}

// The lists of a save with two levels of mode 1 open and some stars everywhere.
std::vector<int32_t> healthy(const std::string& key) {
    if (key.rfind("NoOfStars_", 0) == 0) return stars_of(2, 1);
    // Level 1 is open in the three modes and level 2 in mode 1 alone. The lists are whole and
    // start with an open level, so the page has nothing to repair in them and must leave them as
    // they are.
    return list18({1, key == "isLevelUnock1" ? 1 : 0});
}

// Six good lists are stored, one is then damaged, and after the page has opened the six are
// compared again. The damaged one must match the case's expected list, and the other five and the
// cash must be unchanged.
TEST_P(LevelPageRepair, PadsTheListKeepingWhatCouldBeReadAndChangesNothingElse) {
    const Damage& d = GetParam();
    std::vector<std::string> keys;
    for (int m = 1; m <= 3; ++m)
        keys.insert(keys.end(), {"isLevelUnock" + std::to_string(m), "NoOfStars_" + std::to_string(m)});
    auto h = boot_home([&](qv::Prefs& p) {
        p.set_int("Total_cash", 4321);
        for (const std::string& key : keys) {
            const auto list = healthy(key);
            if (key.rfind("NoOfStars_", 0) == 0)
                PrefsCodec::StoreIntArray(p, key, list);
            else
                PrefsCodec::StoreBoolArray(p, key, std::vector<bool>(list.begin(), list.end()));
        }
        d.store(p);
    });
    for (const std::string& key : keys)
        EXPECT_EQ(stored_list(h->prefs(), key), key == d.key ? d.expected : healthy(key)) << key;
    EXPECT_EQ(h->prefs().get_int("Total_cash"), 4321);
    // The page works on the repaired list: nothing indexed past an end, the first level open.
    EXPECT_TRUE(unlocked_look(*h, 1, 1));
}

// What can be read is kept and the rest is filled with zeros, while mode 1 gets its first level
// open regardless. Text that cannot be decoded loses the whole list, so level 2, open in the
// healthy save, is closed again. A list that is too long is not cut: 20 entries stay 20.
INSTANTIATE_TEST_SUITE_P(
    LevelPage, LevelPageRepair,
    ::testing::Values(
        Damage{"NotBase64", "isLevelUnock1", [](qv::Prefs& p) { p.set_string("isLevelUnock1", "garbage!"); },
               list18({1})},
        Damage{"ShortUnlocks", "isLevelUnock2",
               [](qv::Prefs& p) {
                   PrefsCodec::StoreBoolArray(p, "isLevelUnock2", {true, true, false, false, true});
               },
               list18({1, 1, 0, 0, 1})},
        Damage{"FirstLevelLocked", "isLevelUnock1",
               [](qv::Prefs& p) {
                   std::vector<bool> locked(18, false);
                   // Index 5 is level 6. It must stay open after the repair, which shows that
                   // opening level 1 changes that one entry and does not reset the list.
                   locked[5] = true;
                   PrefsCodec::StoreBoolArray(p, "isLevelUnock1", locked);
               },
               list18({1, 0, 0, 0, 0, 1})},
        Damage{"ShortStars", "NoOfStars_1",
               [](qv::Prefs& p) {
                   PrefsCodec::StoreIntArray(p, "NoOfStars_1", {{3, 2, 1}});
               },
               list18({3, 2, 1})},
        Damage{"EmptyStars", "NoOfStars_3", [](qv::Prefs& p) { p.set_string("NoOfStars_3", ""); },
               list18({})},
        Damage{"StarsOfAnotherType", "NoOfStars_2", [](qv::Prefs& p) { p.set_int("NoOfStars_2", 7); },
               list18({})},
        Damage{"LongStarsKept", "NoOfStars_1",
               [](qv::Prefs& p) { PrefsCodec::StoreIntArray(p, "NoOfStars_1", std::vector<int32_t>(20, 1)); },
               std::vector<int32_t>(20, 1)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelPage, PressingALevelChoosesItAndOpensTheGameplayScene300msLater) {
    auto h = boot_home([](qv::Prefs& p) {
        std::vector<bool> open(18, false);
        // The list counts from 0 and the buttons from 1, so index 6 opens the button named "7".
        open[6] = true;
        PrefsCodec::StoreBoolArray(p, "isLevelUnock3", open);
    });
    ASSERT_TRUE(h->click(button_path(3, 7)));
    EXPECT_TRUE(load_levels::isLevelBtnPressed_mode1);
    EXPECT_EQ(load_levels::current_mode, 3);
    EXPECT_EQ(load_levels::currentLevel, 7);
    EXPECT_EQ(qv::ui::BtnName, "7");
    // At 60 frames a second 17 frames are about 283 ms, still short of the delay, and the 18th
    // reaches 300 ms. The scene is called "mode1" for a mode 3 level too; the mode itself travels
    // in current_mode.
    h->step(17);
    EXPECT_EQ(h->world().scenes().current(), "home");
    h->step();
    EXPECT_EQ(h->world().scenes().current(), "mode1");
}

TEST(LevelPage, ALockedLevelSaysSoAndChangesNothing) {
    auto h = boot_home();
    // The taps below go through the real pointer, so the home panel and the input blocker must be
    // out of the way first. Playing the sequence to its end does that.
    menu_test::tap(*h, "UI Root/home_panel/play_btn");
    h->run_seconds(7.5);
    ASSERT_TRUE(showing(*h, "UI Root/level_panel"));
    ASSERT_FALSE(showing(*h, "UI Root/home_panel"));
    // Emptied so that the message found below can only come from this tap.
    h->log().clear();
    menu_test::tap(*h, button_path(1, 2));
    EXPECT_TRUE(h->log().contains("Level 2 of mode 1 is locked"));
    h->click(button_path(1, 2));  // the button itself is inert, even to a scripted click
    h->run_seconds(1);
    EXPECT_EQ(h->world().scenes().current(), "home");
    EXPECT_FALSE(load_levels::isLevelBtnPressed_mode1);
    EXPECT_EQ(load_levels::current_mode, 0);
    // The open level next to it answers the same finger.
    menu_test::tap(*h, button_path(1, 1));
    EXPECT_EQ(load_levels::currentLevel, 1);
}

TEST(LevelPage, AButtonNotNamedByItsNumberOpensNothing) {
    auto h = boot_home();
    auto* page = h->component<load_levels>("UI Root/level_panel");
    ASSERT_NE(page, nullptr);
    // A value the page would not set by itself, so finding the 4 again afterwards shows that the
    // unreadable name left the chosen level alone.
    load_levels::currentLevel = 4;
    qv::ui::BtnName = "level one";
    // Calls the handler directly with the name set by hand, as no real button carries such a name.
    // The mode and the pressed flag are still set, but no scene is opened, even well past the
    // usual 300 ms.
    page->OnLevelBtnClick_mode1();
    EXPECT_TRUE(load_levels::isLevelBtnPressed_mode1);
    EXPECT_EQ(load_levels::current_mode, 1);
    EXPECT_EQ(load_levels::currentLevel, 4);
    h->run_seconds(1);
    EXPECT_EQ(h->world().scenes().current(), "home");
}

TEST(LevelPage, NextAfterTheLastLevelOfMode1OpensMode2OnThePage) {
    // Level 18 of mode 1 as a room with only the thief in it: the page is what is tested here.
    const auto assets = Harness::temp_dir("level_page_next");
    std::filesystem::create_directories(assets / "levels" / "Mode1");
    // The stream is a temporary that ends with this statement, so the file is flushed and closed
    // before the harness below reads it.
    std::ofstream(assets / "levels" / "Mode1" / "mode1_lvl18.json")
        << R"({"name": "mode1_lvl18", "children": [
        {"name": "_Player", "tag": "Player", "position": [0, 0.5, 0], "children": [{"name": "base"}]},
        {"name": "pad", "tag": "rightPad"}, {"name": "joy", "tag": "rightJoy"}]})";
    auto h = boot_home(
        [](qv::Prefs& p) {
            PrefsCodec::StoreBoolArray(p, "isLevelUnock1", std::vector<bool>(18, true));
            quorvik::mark_lessons_done(p);
        },
        assets);
    ASSERT_TRUE(h->game().start_level(1, 18));
    h->run_seconds(3);  // past the intro
    // Both values are set between two frames, so the game sees the money and the finished level
    // together in its next step.
    GamePlayScript::currentGamePlayMoney = GamePlayScript::level_target;
    GamePlayScript::islevelCompleted = true;
    const std::string next = "UI Root/Panel_levelComplete/btns/nxt_btn";
    // The button can be visible before its collider is switched on, and a click on an inert button
    // does nothing, so both are waited for, up to 1800 frames or 30 s. showing() comes first so
    // that the collider is not looked up on a missing button.
    ASSERT_TRUE(h->run_until(
        [&] { return showing(*h, next) && h->component<qv::BoxCollider>(next)->enabled(); }, 60 * 30));
    ASSERT_TRUE(h->click(next));
    ASSERT_TRUE(h->run_until([&] { return h->world().scenes().current() == "home"; }, 60));
    h->step(2);
    EXPECT_TRUE(showing(*h, "UI Root/level_panel"));
    EXPECT_FALSE(showing(*h, "UI Root/home_panel"));
    EXPECT_FALSE(level_controller::isNextModeOpen) << "the page took the flag";
    // Finishing mode 1 opens the first level of mode 2 and no more, and the view must rest at
    // -758, the place the page uses for mode 2.
    EXPECT_TRUE(unlocked_look(*h, 2, 1));
    EXPECT_FALSE(unlocked_look(*h, 2, 2));
    qv::GameObject* view = h->find_any("UI Root/level_panel/Scroll View");
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(view->transform().local_position().x, -758);
}

}  // namespace
