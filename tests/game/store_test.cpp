// The power-up store, in the home scene and over a paused level: buying against the stored balance,
// the page-to-power-up mapping, page turns and their sounds, the prompts, stored values it cannot
// read, and the stock the two stores and the level's power tray share.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "menu_fixture.h"
#include "menus/store_purchase.h"
#include "menus/store_script.h"
#include "platform/audio/audio_system.h"
#include "platform/ui/animator.h"
#include "platform/ui/label.h"
#include "state/game_play_script.h"
#include "state/lessons.h"
#include "state/prefs_codec.h"
#include "state/sound_clips.h"
#include "support/harness.h"

namespace {

using menu_test::Harness;
namespace clips = quorvik::clips;

// Boots the home scene, presses the real buttons by path and compares what a purchase leaves in
// the stored preferences, in GamePlayScript's static fields and in the labels on screen. Tests on
// the Store fixture open the panel over a prepared save, with the sound history emptied, and
// address pages and stocks by one shared index. One test calls buy_power directly on in-memory
// preferences, without a scene. The last tests carry a purchase between the home store and a level
// by tapping alone.
const char* const kPageNames[] = {"double_powerUp",      "freeze_powerUP",       "hide_camera_power_up",
                                  "extra_life_power_up", "laser_range_power_up", "noise_power_up"};
// Entry i is the stock sold on page kPageNames[i], so index 0 pairs "double_powerUp" with
// gluePowerValue. The two arrays must keep the same order, because the tests use one index for
// both.
const char* const kStockKeys[] = {"gluePowerValue", "allFreezePowerValue", "invisiblePowerValue",
                                  "extraLifeValue", "shieldPowerValue",    "noisePowerValue"};

// The home screen's store, opened by its button on the home panel, with `coins` stored first.
class Store : public ::testing::Test {
  protected:
    // Call this or open_on before the other helpers: h_ is null until then. Both return void
    // because gtest's ASSERT macros need that.
    void open(int coins, bool mute = false) {
        open_on([&](qv::Prefs& p) { fill(p, coins, mute); });
    }
    // The callback fills the preferences as part of the boot, so the scene starts with them in
    // place. Calling it again within a test replaces the harness, so references taken from the old
    // one must not be kept.
    void open_on(const std::function<void(qv::Prefs&)>& prefs) {
        h_ = menu_test::boot_home(prefs);
        ASSERT_TRUE(h().click("UI Root/home_panel/store_btn"));
        h().step();
        ASSERT_TRUE(shown("UI Root/store_panel"));
        // Drops whatever opening the panel played, so that heard() and played() count only the
        // presses the test makes afterwards.
        audio().clear_history();
    }
    // Mute goes through PrefsCodec, so the tests do not depend on how a bool is stored.
    static void fill(qv::Prefs& p, int coins, bool mute) {
        p.set_int("Total_cash", coins);
        PrefsCodec::StoreBool(p, "isMute", mute);
    }
    Harness& h() { return *h_; }
    qv::AudioSystem& audio() { return h().world().service<qv::AudioSystem>(); }
    int heard(const char* clip) { return audio().heard(clip); }
    // Counts every clip in the history, so 0 here proves complete silence, where heard() could
    // only rule out one clip.
    int played() { return static_cast<int>(audio().history().size()); }
    std::string text(const std::string& path) {
        qv::Label* l = h().component<qv::Label>("UI Root/" + path);
        return l ? l->text : "<none>";
    }
    bool shown(const std::string& path) { return menu_test::showing(h(), path); }
    // The one page showing, by its index, or -1 when not exactly one shows.
    int page_shown() {
        int found = -1;
        for (int i = 0; i < 6; ++i)
            if (shown(std::string("UI Root/store_panel/") + kPageNames[i])) {
                // A second visible page ends the search: with pages 1 and 2 both showing, found is
                // 1 when i reaches 2, and -1 matches no expected page.
                if (found >= 0) return -1;
                found = i;
            }
        return found;
    }
    // Expects page 0 to be showing, and presses next on each page before the target: index 3
    // presses it on pages 0, 1 and 2.
    void go_to_page(int index) {
        for (int i = 0; i < index; ++i)
            ASSERT_TRUE(h().click(std::string("store_panel/") + kPageNames[i] + "/next_btn"));
        h().step();
    }
    bool buy(int index) { return h().click(std::string("store_panel/") + kPageNames[index] + "/buy_btn"); }
    std::unique_ptr<Harness> h_;
};

TEST_F(Store, StartShowsTheStoredBalanceAndCountsOnPageOneWithThePromptsHidden) {
    open_on([](qv::Prefs& p) {
        // Six different counts, 10 to 15, so a label that read another page's stock would show the
        // wrong number.
        for (int i = 0; i < 6; ++i) p.set_int(kStockKeys[i], 10 + i);
        p.set_int("Total_cash", 1234);
    });
    EXPECT_EQ(text("store_panel/cash_box/total_cash"), "1234");
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(text(std::string("store_panel/") + kPageNames[i] + "/quantity"), std::to_string(10 + i))
            << kPageNames[i];
    EXPECT_EQ(page_shown(), 0);
    EXPECT_FALSE(shown("UI Root/store_panel/sry_prompt"));
    EXPECT_FALSE(shown("UI Root/store_panel/itemOwnedPrompt"));
}

TEST_F(Store, FiveHundredBuysOnceAndTheNextPressOpensThePrompt) {
    open(500);
    ASSERT_TRUE(buy(0));
    EXPECT_EQ(h().prefs().get_int("Total_cash"), 0);
    EXPECT_EQ(h().prefs().get_int("gluePowerValue"), 1);
    // The static fields have to follow the stored values, not only the labels.
    EXPECT_EQ(GamePlayScript::Total_cash, 0);
    EXPECT_EQ(GamePlayScript::gluePowerValue, 1);
    EXPECT_EQ(text("store_panel/cash_box/total_cash"), "0");
    EXPECT_EQ(text("store_panel/double_powerUp/quantity"), "1");
    EXPECT_EQ(heard(clips::kButton), 1);
    EXPECT_FALSE(shown("UI Root/store_panel/sry_prompt"));

    // The balance is now 0, below the price of 500, so the same button must refuse and leave both
    // stored values alone.
    ASSERT_TRUE(buy(0));
    EXPECT_TRUE(shown("UI Root/store_panel/sry_prompt"));
    EXPECT_EQ(heard(clips::kPromptCome), 1);
    EXPECT_EQ(h().prefs().get_int("Total_cash"), 0);
    EXPECT_EQ(h().prefs().get_int("gluePowerValue"), 1);
}

TEST_F(Store, FourHundredNinetyNineIsRefusedWithThePromptSound) {
    // One coin short of the price, the highest balance that must still be refused.
    open(499);
    ASSERT_TRUE(buy(0));
    EXPECT_TRUE(shown("UI Root/store_panel/sry_prompt"));
    EXPECT_EQ(heard(clips::kPromptCome), 1);
    EXPECT_EQ(heard(clips::kButton), 0);
    EXPECT_EQ(h().prefs().get_int("Total_cash"), 499);
    // Accepts a missing key as well as a stored 0, since a refusal may leave either; only a
    // non-zero stock fails.
    EXPECT_FALSE(h().prefs().has_key("gluePowerValue") && h().prefs().get_int("gluePowerValue") != 0);
    EXPECT_EQ(text("store_panel/cash_box/total_cash"), "499");
}

// Each page's buy button raises its own stock and no other: the page names are not what they sell.
TEST_F(Store, EachBuyButtonRaisesItsOwnStock) {
    // Exactly enough for one purchase per page: 3000 coins, falling by 500 each time, so 1500 are
    // left after i = 2 and none after i = 5.
    open(6 * kPowerUpPrice);
    for (int i = 0; i < 6; ++i) {
        h().step();
        ASSERT_EQ(page_shown(), i);
        ASSERT_TRUE(buy(i));
        // All six stocks are checked after each purchase. After i = 2, stocks 0 to 2 hold 1 and
        // stocks 3 to 5 still hold 0, so a button that raised a wrong or second stock is caught at
        // once.
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(h().prefs().get_int(kStockKeys[k]), k <= i ? 1 : 0)
                << "after buying on " << kPageNames[i];
        EXPECT_EQ(h().prefs().get_int("Total_cash"), (5 - i) * kPowerUpPrice);
        EXPECT_EQ(text(std::string("store_panel/") + kPageNames[i] + "/quantity"), "1");
        // The last page has no next button to press.
        if (i < 5) {
            ASSERT_TRUE(h().click(std::string("store_panel/") + kPageNames[i] + "/next_btn"));
        }
    }
    EXPECT_EQ(h().prefs().get_int("shieldPowerValue"), 1);  // page 5, "laser_range_power_up"
    EXPECT_EQ(GamePlayScript::shieldPowerValue, 1);
    EXPECT_EQ(GamePlayScript::noisePowerValue, 1);
}

// One press and what it must lead to; from and to are indices into kPageNames.
struct PageTurn {
    int from;
    const char* button;  // "next_btn" or "back_btn" on the page `from`
    int to;
    bool clicks;  // plays the button sound
};

// Glue to freeze and back are silent; every other turn clicks. Pages do not wrap.
const PageTurn kTurns[] = {
    {0, "next_btn", 1, false}, {1, "back_btn", 0, false}, {1, "next_btn", 2, true}, {2, "back_btn", 1, true},
    {2, "next_btn", 3, true},  {3, "back_btn", 2, true},  {3, "next_btn", 4, true}, {4, "back_btn", 3, true},
    {4, "next_btn", 5, true},  {5, "back_btn", 4, true},
};

TEST_F(Store, PageButtonsShowExactlyOnePageWithTheirSound) {
    for (bool mute : {false, true}) {
        SCOPED_TRACE(mute ? "muted" : "sound on");
        // Boots again for each mute setting, since the setting is part of the prepared save.
        open(0, mute);
        for (const PageTurn& t : kTurns) {
            go_to_page(t.from);
            // Getting to the starting page may have clicked as well; only the press under test may
            // count.
            audio().clear_history();
            ASSERT_TRUE(h().click(std::string("store_panel/") + kPageNames[t.from] + "/" + t.button));
            EXPECT_EQ(page_shown(), t.to) << kPageNames[t.from] << " " << t.button;
            EXPECT_EQ(heard(clips::kButton), t.clicks && !mute ? 1 : 0)
                << kPageNames[t.from] << " " << t.button;
            // Total minus button sounds is 0 only if no other clip was played.
            EXPECT_EQ(played() - heard(clips::kButton), 0);
            // Walks back to page 0 for the next row: from page 3 it presses back on 3, then 2,
            // then 1. When the row ended on page 0 there is no such button, so the result of this
            // click is not asserted; the page check below covers both cases.
            h().click(std::string("store_panel/") + kPageNames[t.to] + "/back_btn");  // back towards page 1
            for (int i = t.to - 1; i > 0; --i)
                h().click(std::string("store_panel/") + kPageNames[i] + "/back_btn");
            ASSERT_EQ(page_shown(), 0);
        }
        EXPECT_EQ(h().find_any("UI Root/store_panel/double_powerUp/back_btn"), nullptr);
        EXPECT_EQ(h().find_any("UI Root/store_panel/noise_power_up/next_btn"), nullptr);
    }
}

TEST_F(Store, MutedPurchasesAndRefusalsAreSilentButOtherwiseTheSame) {
    open(500, /*mute=*/true);
    ASSERT_TRUE(buy(0));
    // The first press spends all 500 coins and this one is refused, so both outcomes are covered
    // by the silence check.
    ASSERT_TRUE(buy(0));
    EXPECT_EQ(played(), 0);
    EXPECT_EQ(h().prefs().get_int("gluePowerValue"), 1);
    EXPECT_EQ(h().prefs().get_int("Total_cash"), 0);
    EXPECT_TRUE(shown("UI Root/store_panel/sry_prompt"));
    ASSERT_TRUE(h().click("store_panel/sry_prompt/card/no_btn"));
    EXPECT_EQ(played(), 0);
}

// The prompt also closes over a paused level, where game time stands still.
TEST_F(Store, ThePromptClosesAfterItsAnimationEvenWithTimeFrozen) {
    // With no coins, the first press on buy already opens the prompt.
    open(0);
    ASSERT_TRUE(buy(0));
    // Stops scaled time, so the prompt can only close if its animation and its hiding run on
    // unscaled time.
    h().world().time().set_time_scale(0);
    ASSERT_TRUE(h().click("store_panel/sry_prompt/card/no_btn"));
    EXPECT_EQ(heard(clips::kPromptExit), 1);
    EXPECT_TRUE(h().component<qv::Animator>("UI Root/store_panel/sry_prompt")->get_bool("exit"));
    h().step(17);  // 0.28 s
    EXPECT_TRUE(shown("UI Root/store_panel/sry_prompt"));
    // Seventeen frames left the prompt up; nineteen are about 0.317 s at 60 frames a second, so
    // the hiding has to fall between those two points.
    h().step(2);
    EXPECT_FALSE(shown("UI Root/store_panel/sry_prompt"));

    // Opened again, it plays its opening, not its closing.
    ASSERT_TRUE(buy(0));
    EXPECT_TRUE(shown("UI Root/store_panel/sry_prompt"));
    EXPECT_FALSE(h().component<qv::Animator>("UI Root/store_panel/sry_prompt")->get_bool("exit"));
}

TEST_F(Store, TheItemOwnedPromptClosesSilently) {
    open(0);
    // Shown directly rather than through a purchase, which leaves the ok button and the closing as
    // the only possible sources of sound.
    h().find_any("UI Root/store_panel/itemOwnedPrompt")->set_active(true);
    ASSERT_TRUE(h().click("store_panel/itemOwnedPrompt/card/ok_btn"));
    h().run_seconds(0.35);
    EXPECT_FALSE(shown("UI Root/store_panel/itemOwnedPrompt"));
    EXPECT_EQ(played(), 0);
}

TEST_F(Store, ShowingThePanelAgainRefreshesTheBalanceAndKeepsThePage) {
    open(800);
    go_to_page(3);
    qv::GameObject& panel = *h().find_any("UI Root/store_panel");
    panel.set_active(false);
    // Changed while the panel is hidden. No frame runs between showing it and reading the label,
    // so the refresh has to happen during the activation itself.
    h().prefs().set_int("Total_cash", 4321);
    panel.set_active(true);
    EXPECT_EQ(text("store_panel/cash_box/total_cash"), "4321");
    EXPECT_EQ(page_shown(), 3);
}

TEST_F(Store, DelayedPageRoutinesTurnAfterHalfASecond) {
    open(0);
    store_script& store = *h().component<store_script>("UI Root/store_panel");
    ASSERT_TRUE(store.start_routine("double_power_coroutine"));
    // At 60 frames a second, 29 frames are 0.483 s and the page must still be there; two more make
    // 0.517 s, just past the half second.
    h().step(29);
    EXPECT_EQ(page_shown(), 0);
    h().step(2);
    EXPECT_EQ(page_shown(), 1);
    ASSERT_TRUE(store.start_routine("freeze_back_coroutine"));
    h().run_seconds(0.55);
    EXPECT_EQ(page_shown(), 0);
    // Neither delayed turn may click, in line with the silent buttons between these two pages.
    EXPECT_EQ(played(), 0);
}

// One key to spoil with a value of another type: 7.5 when as_float is set, otherwise the text
// "lots".
struct Unreadable {
    const char* name;
    const char* key;
    bool as_float;  // else a string
};

const Unreadable kUnreadable[] = {
    {"coins as text", "Total_cash", false},
    {"coins as a float", "Total_cash", true},
    {"stock as text", "gluePowerValue", false},
    {"stock as a float", "gluePowerValue", true},
};

// A key holding another type than the game writes is neither spent nor overwritten, by the home
// screen's start, the store's or a purchase.
TEST_F(Store, AValueOfTheWrongTypeIsLoggedAndNothingIsLost) {
    for (const Unreadable& u : kUnreadable) {
        SCOPED_TRACE(u.name);
        open_on([&](qv::Prefs& p) {
            // Good values go in first and only u.key is then overwritten, so the other one stays
            // readable: 5000 coins, or a stock of 3.
            fill(p, 5000, false);
            p.set_int("gluePowerValue", 3);
            u.as_float ? p.set_float(u.key, 7.5f) : p.set_string(u.key, "lots");
        });
        // Starting the scene and the store may already have logged this key. Clearing the log
        // makes the check below depend on the purchase's own message.
        h().log().clear();
        ASSERT_TRUE(buy(0));
        EXPECT_TRUE(h().log().contains(u.key));
        // An unreadable value is not the same as too few coins, so the prompt for a poor player
        // must stay closed.
        EXPECT_FALSE(shown("UI Root/store_panel/sry_prompt"));
        // Checks the value that was still readable: with spoilt coins the stock must not rise, and
        // with a spoilt stock the coins must not be spent.
        if (std::string(u.key) == "Total_cash") {
            EXPECT_EQ(h().prefs().get_int("gluePowerValue"), 3);
        } else {
            EXPECT_EQ(h().prefs().get_int("Total_cash"), 5000);
        }
        // The spoilt value must survive with its type. 7.5 is exact in binary, so comparing floats
        // with == is sound here.
        if (u.as_float)
            EXPECT_EQ(h().prefs().get_float(u.key), 7.5f);
        else
            EXPECT_EQ(h().prefs().get_string(u.key), "lots");
    }
}

TEST(StorePurchase, AFullStockIsRefusedAndKeepsTheCoins) {
    auto prefs = qv::Prefs::in_memory();
    prefs->set_int("Total_cash", 900);
    // The largest 32-bit int: one more would overflow. The 900 coins would cover the price, so the
    // full stock is the only ground for refusing.
    prefs->set_int("noisePowerValue", 2147483647);
    EXPECT_EQ(buy_power(*prefs, "noisePowerValue"), PurchaseResult::Refused);
    EXPECT_EQ(prefs->get_int("Total_cash"), 900);
    EXPECT_EQ(prefs->get_int("noisePowerValue"), 2147483647);

    prefs->delete_key("noisePowerValue");  // never bought: counts from 0
    EXPECT_EQ(buy_power(*prefs, "noisePowerValue"), PurchaseResult::Bought);
    EXPECT_EQ(prefs->get_int("noisePowerValue"), 1);
    EXPECT_EQ(prefs->get_int("Total_cash"), 400);
}

}  // namespace

namespace {

using menu_test::tap;

// A player past the lessons on the home screen.
std::unique_ptr<Harness> past_the_lessons() {
    // The first test below counts on a balance of 1000 after this, as it expects 500 left from one
    // purchase.
    return menu_test::boot_home([](qv::Prefs& p) { quorvik::mark_lessons_done(p); });
}

// Takes the full path from the scene root, unlike the fixture's text(), which puts "UI Root/" in
// front.
std::string label(Harness& h, const std::string& path) {
    qv::Label* l = h.component<qv::Label>(path);
    return l ? l->text : "<none>";
}

// The scene's name alone is not enough: UI Root must exist too, because the taps that follow
// address objects under it. Gives up after max_frames.
bool in_scene(Harness& h, const char* scene, int max_frames) {
    return h.run_until([&] { return h.world().scenes().current() == scene && h.find("UI Root"); },
                       max_frames);
}

// The store and the level share the stored stock: what the home store sells, the level's power
// tray counts. The whole way by the pointer: store, back, play, the level page, level 1.
TEST(StoreAndLevel, APurchaseInTheHomeStoreIsInTheLevelsPowerTray) {
    auto h = past_the_lessons();
    tap(*h, "UI Root/home_panel/store_btn");
    for (const char* page :
         {"double_powerUp", "freeze_powerUP", "hide_camera_power_up", "extra_life_power_up"})
        tap(*h, std::string("UI Root/store_panel/") + page + "/next_btn");
    tap(*h, "UI Root/store_panel/laser_range_power_up/buy_btn");  // shield, for 500 of the 1000
    EXPECT_EQ(label(*h, "UI Root/store_panel/cash_box/total_cash"), "500");
    tap(*h, "UI Root/store_panel/back_btn");  // the home panel again, by a reload
    ASSERT_TRUE(in_scene(*h, "home", 5));
    h->step();
    tap(*h, "UI Root/home_panel/play_btn");
    h->run_seconds(7.5);
    tap(*h, "UI Root/level_panel/Scroll View/mode1/1");
    ASSERT_TRUE(in_scene(*h, "mode1", 60));
    h->run_seconds(3.0);
    EXPECT_EQ(label(*h, "UI Root/powers/ShieldPowerButton/value"), "1");
    // A second counter still at 0 shows that the purchase reached the shield's stock alone.
    EXPECT_EQ(label(*h, "UI Root/powers/GluePowerButton/value"), "0");
    EXPECT_EQ(h->prefs().get_int("Total_cash"), 500);
}

// The pause panel's store is the same store: what it sells shows in the tray at once, and on the
// home screen's store page afterwards, with the balance it left.
TEST(StoreAndLevel, APurchaseFromThePausePanelIsOnTheHomeScreensStorePage) {
    auto h = past_the_lessons();
    ASSERT_TRUE(h->game().start_level(1, 1));
    h->run_seconds(3.0);
    // Written after the level has started, so the store must read the stored balance when it
    // opens; a copy taken at the start would show another number.
    h->prefs().set_int("Total_cash", 1700);
    tap(*h, "UI Root/pause_btn");
    h->run_seconds(1.0);  // the pause has frozen time
    tap(*h, "UI Root/Panel_pausePrompt/store_btn");
    ASSERT_TRUE(menu_test::showing(*h, "UI Root/store_panel"));
    EXPECT_EQ(label(*h, "UI Root/store_panel/cash_box/total_cash"), "1700") << "the balance as it is now";
    tap(*h, "UI Root/store_panel/double_powerUp/next_btn");
    tap(*h, "UI Root/store_panel/freeze_powerUP/buy_btn");
    EXPECT_EQ(label(*h, "UI Root/store_panel/freeze_powerUP/quantity"), "1");
    EXPECT_EQ(label(*h, "UI Root/powers/FreezePowerButton/value"), "1") << "the tray counts it already";
    // Over a level, back returns to the pause panel; on the home screen the same button reloads
    // the scene.
    tap(*h, "UI Root/store_panel/back_btn");
    EXPECT_FALSE(menu_test::showing(*h, "UI Root/store_panel"));
    EXPECT_TRUE(menu_test::showing(*h, "UI Root/Panel_pausePrompt"));

    tap(*h, "UI Root/Panel_pausePrompt/home_btn");
    ASSERT_TRUE(in_scene(*h, "home", 120));
    h->step(2);
    ASSERT_TRUE(menu_test::showing(*h, "UI Root/level_panel")) << "back on the page of mode 1";
    tap(*h, "UI Root/level_panel/back_btn");
    h->step(2);
    tap(*h, "UI Root/home_panel/store_btn");
    // 1700 less one purchase of 500.
    EXPECT_EQ(label(*h, "UI Root/store_panel/cash_box/total_cash"), "1200");
    // The reloaded store starts on its first page again, so one press reaches the freeze page.
    tap(*h, "UI Root/store_panel/double_powerUp/next_btn");
    EXPECT_TRUE(menu_test::showing(*h, "UI Root/store_panel/freeze_powerUP"));
    EXPECT_EQ(label(*h, "UI Root/store_panel/freeze_powerUP/quantity"), "1");
    EXPECT_EQ(h->prefs().get_int("allFreezePowerValue"), 1);
}

}  // namespace
