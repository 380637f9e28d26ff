// The ad prompts: panels opened and closed by the engine's events, the loading panels' own
// 15-second progress, the reward prompt's payment, and the reward buttons found in each scene.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ads/ad_co_video_ad_calling.h"
#include "ads/ad_engine.h"
#include "ads/ad_loading.h"
#include "ads/ad_prompts.h"
#include "ads/loading_ad.h"
#include "level/level_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/colliders.h"
#include "platform/store/prefs.h"
#include "platform/ui/button_message.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "support/harness.h"

namespace {

using qv::GameObject;

// Searches the live objects by bare name at any depth, despite the function's name, and returns
// the first match or null. Objects being destroyed are skipped, so a lookup around a scene change
// cannot return the outgoing scene's object.
GameObject* find_root(qv::World& w, std::string_view name) {
    for (const auto& go : w.objects())
        if (go->name() == name && !go->is_destroying()) return go.get();
    return nullptr;
}

// A null object and an object without a label both give "<no label>", so a failed lookup shows up
// as a readable mismatch in the comparison, not as a crash.
std::string label_text(GameObject* go) {
    qv::Label* l = go ? go->get_component<qv::Label>() : nullptr;
    return l ? l->text : "<no label>";
}

// A button on the UI layer whose message goes nowhere useful until the prompts redirect it.
GameObject& stand_in_button(qv::World& w, GameObject& parent, const std::string& name) {
    GameObject& b = w.create(name, &parent.transform());
    b.set_layer(qv::kUiLayer);
    auto& msg = b.add_component<qv::ButtonMessage>();
    // Target and function name start with values the prompts would not set. The reload test can
    // therefore tell from them that the button was really redirected.
    msg.target = &parent;
    msg.functionName = "not_the_reward";
    return b;
}

// The two scenes the reward buttons live in, reduced to what the prompts look up: the home
// screen's "adColonyBtn", and the level controller's coin label and reward button.
void register_stand_in_scenes(qv::World& w) {
    // The builder creates new objects each time it runs, so a pointer taken from one load must not
    // be used after the next.
    w.scenes().register_scene("home", [](qv::World& world) {
        GameObject& root = world.create("UI Root");
        GameObject& panel = world.create("main_panel", &root.transform());
        stand_in_button(world, panel, "adColonyBtn");
    });
    w.scenes().register_scene("mode1", [](qv::World& world) {
        GameObject& root = world.create("UI Root");
        // Only its fields are read here; the level itself is not played.
        auto& level = root.add_component<level_controller>();
        level.set_enabled(false);
        GameObject& coins = world.create("total_money", &root.transform());
        // The text starts at "0", although the saved total is 1000, so a later "1050" can only
        // come from a payment refreshing the label.
        coins.add_component<qv::Label>().text = "0";
        level.coin_lbl = &coins;
        level.adcoBtn = &stand_in_button(world, root, "adcoBtn");
    });
}

// Gives each test its own world with in-memory prefs, the two small scenes and one set of prompts
// that has already run a frame. The helpers look the prompts up again on each call, so they stay
// correct across scene loads; they expect the "AdPrompts" root to exist.
class AdPromptsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The prompts' statics outlive a test's world, so they are cleared before a new set is
        // built.
        reset_ad_prompt_statics();
        // This flag is static too. Left true by an earlier test, it would open the reward prompt
        // in the first frame and break the tests that expect it shut.
        AdEngine::startappReward = false;
        world_.install<qv::Prefs>(std::shared_ptr<qv::Prefs>(qv::Prefs::in_memory()));
        // The starting total for the payment tests: one reward of 50 makes it 1050, a second 1100.
        prefs().set_int("Total_cash", 1000);
        register_stand_in_scenes(world_);
        ensure_ad_prompts(world_);
        world_.step();
        // The lambda reads online_ at the moment of the call, so a test can go offline halfway
        // through just by changing the member.
        prompts().internet_reachable = [this] { return online_; };
    }

    GameObject& root() { return *find_root(world_, "AdPrompts"); }
    GameObject* panel(std::string_view path) { return root().find_child(path); }
    // Looks at the panel's own active flag. A missing panel counts as shut, so a test that needs
    // the panel to exist must check that separately.
    bool open(std::string_view path) {
        GameObject* p = panel(path);
        return p && p->active_self();
    }
    AdLoading& prompts() { return *root().get_component<AdLoading>(); }
    AdCoVideoAdCalling& reward() { return *root().get_component<AdCoVideoAdCalling>(); }
    LoadingAd& progress(std::string_view path) { return *panel(path)->get_component<LoadingAd>(); }
    std::string percentage(std::string_view path) { return progress(path).PERCENTAGE->text; }
    qv::Prefs& prefs() { return *world_.find_service<qv::Prefs>(); }
    // Calls the button's handler directly, without hit testing. The assertion on null leaves only
    // this helper; the calling test carries on with its failure recorded.
    void click(GameObject* button) {
        ASSERT_NE(button, nullptr);
        button->get_component<qv::ButtonMessage>()->on_click();
    }
    void load(const char* scene) {
        world_.load_scene(scene);
        world_.step();  // the load happens at the end of this frame
        world_.step();  // the buttons are looked up in the next one
    }

    qv::World world_;
    bool online_ = true;
};

// ---------------------------------------------------------------- panels and events

constexpr const char* kPanels[] = {"LoadingPrompt", "InterLoadingPrompt", "SorryPrompt"};

// One row: the state before, the event raised, and the single panel the event may affect. The
// other panels are expected to keep the state they had.
struct EventCase {
    const char* what;
    const char* open_before;  // null: every panel shut
    AdEvent* event;
    bool online;
    const char* panel;
    bool open_after;
};

const EventCase kEventCases[] = {
    {"video loading opens its panel", nullptr, &AdEngine::OnLoadingAd, true, "LoadingPrompt", true},
    {"video loaded closes it", "LoadingPrompt", &AdEngine::OnAdLoaded, true, "LoadingPrompt", false},
    {"no video opens the sorry panel", nullptr, &AdEngine::OnSorryPrompt, true, "SorryPrompt", true},
    {"the sorry panel waits for its button", "SorryPrompt", &AdEngine::OnAdLoaded, true, "SorryPrompt", true},
    {"interstitial loading opens online", nullptr, &AdEngine::OnInterLoadingAd, true, "InterLoadingPrompt",
     true},
    {"interstitial loading shows nothing offline", nullptr, &AdEngine::OnInterLoadingAd, false,
     "InterLoadingPrompt", false},
    {"interstitial loaded closes it", "InterLoadingPrompt", &AdEngine::OnInterAdLoaded, true,
     "InterLoadingPrompt", false},
};

TEST_F(AdPromptsTest, EachEventOpensOrClosesOnlyItsOwnPanel) {
    for (const EventCase& c : kEventCases) {
        SCOPED_TRACE(c.what);
        // Sets the panels directly instead of by events, so a row does not depend on what the
        // previous one left open. No frame is stepped either: the raise alone must have the
        // effect.
        for (const char* p : kPanels) panel(p)->set_active(c.open_before && std::string(p) == c.open_before);
        online_ = c.online;
        c.event->raise();
        for (const char* p : kPanels) {
            const bool before = c.open_before && std::string(p) == c.open_before;
            // Only the row's own panel is compared with open_after. For "video loaded closes it",
            // LoadingPrompt must go from open to shut while the other two stay shut, as they were
            // before.
            EXPECT_EQ(open(p), std::string(p) == c.panel ? c.open_after : before) << p;
        }
    }
}

TEST_F(AdPromptsTest, VideoPanelFlagFollowsTheEngineAndSorryButtonCloses) {
    AdEngine::OnLoadingAd.raise();
    EXPECT_TRUE(prompts().loadingpromtenable);
    AdEngine::OnAdLoaded.raise();
    EXPECT_FALSE(prompts().loadingpromtenable);

    AdEngine::OnSorryPrompt.raise();
    click(panel("SorryPrompt/frame/ok_btn"));
    EXPECT_FALSE(open("SorryPrompt"));
}

TEST_F(AdPromptsTest, ListensOnlyWhileEnabledAndNeverTwice) {
    // The count is taken as a baseline and compared relatively, so the test does not depend on how
    // many other listeners the event has.
    const size_t subscribed = AdEngine::OnLoadingAd.size();
    prompts().set_enabled(false);
    EXPECT_EQ(AdEngine::OnLoadingAd.size(), subscribed - 1);
    // A different event is raised than the one counted, which shows that disabling silences the
    // sorry panel's subscription as well.
    AdEngine::OnSorryPrompt.raise();
    EXPECT_FALSE(open("SorryPrompt"));

    prompts().set_enabled(true);
    // Enabling must bring the count back to the baseline exactly. One more would mean a doubled
    // subscription, and the handler would run twice for each raise.
    EXPECT_EQ(AdEngine::OnLoadingAd.size(), subscribed);
    AdEngine::OnSorryPrompt.raise();
    EXPECT_TRUE(open("SorryPrompt"));
}

TEST_F(AdPromptsTest, OneSetOfPromptsSurvivesSceneLoadsAndRepeatedBuilds) {
    // If a load or a repeated build made a second set of prompts, or left an old set's handlers
    // behind, this count would grow.
    const size_t subscribed = AdEngine::OnSorryPrompt.size();
    load("mode1");
    ensure_ad_prompts(world_);
    load("home");
    ensure_ad_prompts(world_);
    int roots = 0;
    // Adds one for each live object with the name; objects already being destroyed are left out,
    // since they may still be in the list.
    for (const auto& go : world_.objects()) roots += go->name() == "AdPrompts" && !go->is_destroying();
    EXPECT_EQ(roots, 1);
    EXPECT_EQ(AdEngine::OnSorryPrompt.size(), subscribed);
    EXPECT_EQ(AdLoading::instance.get(), &prompts());
    AdEngine::OnSorryPrompt.raise();
    EXPECT_TRUE(open("SorryPrompt"));
}

TEST_F(AdPromptsTest, EverythingStartsHidden) {
    for (const char* p : {"LoadingPrompt", "InterLoadingPrompt", "SorryPrompt", "VideoAddCongoPrompt"})
        EXPECT_FALSE(open(p)) << p;
    // The lookup reaches inside a panel that is inactive, so the label can be checked without
    // opening the prompt.
    EXPECT_NE(panel("VideoAddCongoPrompt/videoBg/videoAmount"), nullptr);
}

TEST_F(AdPromptsTest, AnOpenPanelTakesTheClicksMeantForTheButtonsBeneath) {
    // A level button in the top right corner, drawn high among the scene's own layers.
    GameObject& level_btn = world_.create("level_btn");
    level_btn.set_layer(qv::kUiLayer);
    level_btn.transform().set_position({590, 315, 0});
    // A depth of 100 puts the button well up among the scene's sprites, so a panel that blocks the
    // click has to be drawn higher still.
    level_btn.add_component<qv::Sprite>().depth = 100;
    level_btn.add_component<qv::BoxCollider>().size = qv::Vec3(72, 72, 1);
    auto hit = [&](qv::Vec2 at) -> GameObject* {
        qv::BoxCollider* box = qv::hit_test(world_, at);
        return box ? &box->game_object() : nullptr;
    };
    // With the panels shut the button must be reachable. Without this baseline, the later checks
    // could pass because the button was never hit at all.
    ASSERT_EQ(hit({590, 315}), &level_btn);

    struct Case {
        const char* panel;
        const char* ok;  // null: the panel has no button
    };
    for (const Case& c : {Case{"LoadingPrompt", nullptr}, Case{"InterLoadingPrompt", nullptr},
                          Case{"SorryPrompt", "SorryPrompt/frame/ok_btn"},
                          Case{"VideoAddCongoPrompt", "VideoAddCongoPrompt/videoBg/ok_btn"}}) {
        SCOPED_TRACE(c.panel);
        panel(c.panel)->set_active(true);
        GameObject* over_level_btn = hit({590, 315});
        ASSERT_NE(over_level_btn, nullptr);
        // The object hit must be a direct child of the open panel: the panel root itself does not
        // count, nor does something deeper such as the ok button.
        EXPECT_EQ(over_level_btn->transform().parent(), &panel(c.panel)->transform());
        // This point lies diagonally opposite the level button, so the blocking area must reach
        // both corners, not just the one being tested.
        EXPECT_EQ(hit({-600, -340})->transform().parent(), &panel(c.panel)->transform()) << "a far corner";
        if (c.ok) {
            GameObject* ok = panel(c.ok);
            // The panel's own button has to win over the blocking area around it, or the player
            // could not close the panel.
            EXPECT_EQ(hit(qv::Vec2(ok->transform().position())), ok);
        }
        // Closing the panel must give the click back to the level button, and it also leaves the
        // next case with no panel open.
        panel(c.panel)->set_active(false);
        EXPECT_EQ(hit({590, 315}), &level_btn);
    }
}

// ---------------------------------------------------------------- the loading panels' progress

TEST_F(AdPromptsTest, ProgressCountsWholePercentsAndClosesThePanelAfterFifteenSeconds) {
    for (const char* path : {"LoadingPrompt", "InterLoadingPrompt"}) {
        SCOPED_TRACE(path);
        // A wrong size is set first, so the 1000 by 800 checked below can only come from the
        // opening itself.
        progress(path).BG->size = {10, 10};
        std::string(path) == "LoadingPrompt" ? AdEngine::OnLoadingAd.raise()
                                             : AdEngine::OnInterLoadingAd.raise();
        EXPECT_EQ(progress(path).BG->size, qv::Vec2(1000, 800));

        // The first entry is read before a frame has passed, so it records what the panel shows at
        // the moment it opens.
        std::vector<std::string> texts{percentage(path)};
        // At 60 frames a second, 15 seconds are 900 frames. The panel must still be open after 899
        // and shut after 901, which leaves one frame of tolerance on either side.
        for (int frame = 1; frame <= 899; ++frame) {
            world_.step();
            texts.push_back(percentage(path));
        }
        EXPECT_TRUE(open(path)) << "closed before 15 s";
        world_.step_frames(2);
        EXPECT_FALSE(open(path)) << "still open after 15 s";
        // Read after the panel has closed: the bar stays full and is only reset by a new opening.
        EXPECT_NEAR(progress(path).loading->fill_amount(), 1.0f, 1e-4f);

        std::set<int> seen;
        int last = 0;
        for (const std::string& t : texts) {
            ASSERT_TRUE(t.size() >= 2 && t.back() == '%') << t;
            const int value = std::stoi(t);
            // Turning the number back into text rejects anything but a plain whole percent. For
            // "66.5%", stoi gives 66, and "66%" does not match.
            ASSERT_EQ(std::to_string(value) + "%", t);
            EXPECT_GE(value, last);
            last = value;
            seen.insert(value);
        }
        EXPECT_EQ(texts.front(), "0%");
        // The opening text and 899 frames give 900 samples, about nine for each percent, so no
        // value may be skipped. 100% must also appear while the panel is still open.
        EXPECT_EQ(seen.size(), 101u) << "every whole percent from 0 to 100 shows";
        EXPECT_EQ(*seen.rbegin(), 100);
    }
}

TEST_F(AdPromptsTest, ProgressHoldsWhileTheGameIsFrozen) {
    world_.time().set_time_scale(0);
    world_.step();
    AdEngine::OnLoadingAd.raise();
    // 1200 frames are 20 seconds of real frames, more than the panel's 15, so a timer that ignored
    // the time scale would have closed it by now.
    world_.step_frames(1200);
    EXPECT_TRUE(open("LoadingPrompt"));
    EXPECT_EQ(percentage("LoadingPrompt"), "0%");

    world_.time().set_time_scale(1);
    // The full 15 seconds are still to run after the freeze, because the frozen frames counted for
    // nothing.
    world_.step_frames(899);
    EXPECT_TRUE(open("LoadingPrompt"));
    world_.step_frames(2);
    EXPECT_FALSE(open("LoadingPrompt"));
}

TEST_F(AdPromptsTest, ReopeningStartsFromZeroWithOneRoutine) {
    AdEngine::OnLoadingAd.raise();
    world_.step_frames(450);
    EXPECT_EQ(percentage("LoadingPrompt"), "50%");
    AdEngine::OnAdLoaded.raise();
    // Closing the panel early must also end its routine. One left running would go on counting and
    // could close the next opening too soon.
    EXPECT_EQ(progress("LoadingPrompt").running_routines("LoadingProgress"), 0);

    AdEngine::OnLoadingAd.raise();
    EXPECT_EQ(percentage("LoadingPrompt"), "0%");
    EXPECT_EQ(progress("LoadingPrompt").running_routines("LoadingProgress"), 1);
    world_.step_frames(600);  // the first opening's 15 s have long passed
    EXPECT_TRUE(open("LoadingPrompt"));
    // 600 of 900 frames are 66.67 percent, shown as 66 because the fraction is cut off, not
    // rounded. Carrying on from the first opening's 450 frames would have passed 900 already.
    EXPECT_EQ(percentage("LoadingPrompt"), "66%");
}

// ---------------------------------------------------------------- the reward

TEST_F(AdPromptsTest, RewardIsPaidOnConfirmationOnlyAndDoesNotAddUp) {
    AdEngine::startappReward = true;
    world_.step();
    // The prompt clears the engine's flag when it picks it up, so one watched video opens the
    // prompt once and not again on the following frames.
    EXPECT_FALSE(AdEngine::startappReward);
    EXPECT_TRUE(open("VideoAddCongoPrompt"));
    EXPECT_TRUE(AdCoVideoAdCalling::isVideoPromptTrue);
    EXPECT_EQ(label_text(panel("VideoAddCongoPrompt/videoBg/videoAmount")), "50");
    EXPECT_EQ(prefs().get_int("Total_cash"), 1000) << "paid before confirmation";

    AdEngine::startappReward = true;  // a second video watched while the prompt is open
    world_.step();
    // The amount is set, not added to: two videos before one confirmation still make 50, not 100.
    EXPECT_EQ(reward().amountForVideo, 50);

    click(panel("VideoAddCongoPrompt/videoBg/ok_btn"));
    EXPECT_EQ(prefs().get_int("Total_cash"), 1050);
    EXPECT_FALSE(open("VideoAddCongoPrompt"));
    EXPECT_TRUE(AdCoVideoAdCalling::isVideoPromptfalse);
    // Confirming sets the amount due back to zero, and that is what makes a repeated press pay
    // nothing.
    EXPECT_EQ(reward().amountForVideo, 0);

    reward().videoOkyBtn();  // nothing is due any more
    EXPECT_EQ(prefs().get_int("Total_cash"), 1050);
}

TEST_F(AdPromptsTest, ConfirmationRefreshesTheLevelsCoinLabelEvenFromTheHomeScreen) {
    load("mode1");
    GameObject* coins = world_.find("UI Root/total_money");
    AdEngine::startappReward = true;
    world_.step();
    reward().videoOkyBtn();
    // The label shows the new total, 1000 + 50, not the amount just paid.
    EXPECT_EQ(label_text(coins), "1050");

    // The level's label went with its scene: the home screen's payment has no label to refresh.
    load("home");
    AdEngine::startappReward = true;
    world_.step();
    reward().videoOkyBtn();
    // 1050 + 50: the payment must reach the prefs even when there is no level and so no label to
    // write to. The coins pointer is not used here, as its object belonged to the previous scene.
    EXPECT_EQ(prefs().get_int("Total_cash"), 1100);
}

// ---------------------------------------------------------------- the reward buttons

struct SceneButton {
    const char* scene;
    const char* button;
};

TEST_F(AdPromptsTest, EachScenesRewardButtonIsFoundAgainAfterAReload) {
    for (const SceneButton& c :
         {SceneButton{"home", "UI Root/main_panel/adColonyBtn"}, SceneButton{"mode1", "UI Root/adcoBtn"}}) {
        SCOPED_TRACE(c.scene);
        // The second visit rebuilds the scene, so a button remembered from the first visit would
        // be the wrong object.
        for (int visit = 0; visit < 2; ++visit) {
            // The flag is static and still true from the previous visit. It is cleared before the
            // load so that the hidden state can be seen first.
            AdCoVideoAdCalling::is_reward_btn = false;
            load(c.scene);
            // The lookup starts from the root because find_child also returns an inactive object,
            // which the button is expected to be at this point.
            GameObject* button = find_root(world_, "UI Root")->find_child(c.button + 8);  // below "UI Root/"
            ASSERT_NE(button, nullptr);
            EXPECT_FALSE(button->active_self()) << "offered while the engine offers nothing";

            AdCoVideoAdCalling::is_reward_btn = true;
            world_.step();
            ASSERT_EQ(world_.find(c.button), button);
            const auto* msg = button->get_component<qv::ButtonMessage>();
            // Both values set when the button was built, its parent and "not_the_reward", must
            // have been replaced within the one frame since the offer.
            EXPECT_EQ(msg->target.get(), &root());
            EXPECT_EQ(msg->functionName, "onVideoAddCalling");
        }
    }
}

// The whole path through the real engine: offline, a press on the level's reward button opens the
// "sorry" panel and nothing else.
TEST(AdPromptsWithEngine, OfflineRewardPressOpensOnlyTheSorryPanel) {
    quorvik::test::Harness h;
    AdEngine& engine = ensure_ad_engine(h.world());
    // Only the engine's own check is replaced here, so the choice of the sorry panel comes from
    // the engine and not from the prompts' check.
    engine.internet_reachable = [] { return false; };
    register_stand_in_scenes(h.world());
    ASSERT_TRUE(h.open("mode1"));
    h.step(2);
    ASSERT_TRUE(h.click("UI Root/adcoBtn")) << "the engine offers the reward button every frame";
    h.step();

    // This test does not build the prompts itself, so finding the root also shows that the game's
    // normal start creates them.
    GameObject* root = find_root(h.world(), "AdPrompts");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->find_child("SorryPrompt")->active_self());
    for (const char* p : {"LoadingPrompt", "InterLoadingPrompt", "VideoAddCongoPrompt"})
        EXPECT_FALSE(root->find_child(p)->active_self()) << p;
}

}  // namespace
