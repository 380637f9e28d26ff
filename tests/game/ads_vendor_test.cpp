// The vendor network adapter against the real ad engine: the banner's three-call rhythm, placement
// changes, load results moving the engine's walks, rewards, and what analytics hears.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_engine.h"
#include "ads/ads_manager.h"
#include "app/game.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/services/ad_presenter.h"
#include "platform/services/analytics.h"
#include "platform/services/vendor_ads_sdk.h"
#include "platform/store/prefs.h"

namespace {

// Set as the event name in the fixture's settings; reports() then checks that each event carries
// it.
constexpr const char* kEvent = "ad_step";

/// Holds every full-screen show open until the test closes it.
class FakePresenter : public qv::AdPresenter {
  public:
    // The completion callbacks of the shows in progress. A show ends only when a test calls its
    // entry with a final state, such as "SKIPPED".
    std::vector<ShowDone> open;
    void show_fullscreen(std::string_view, std::string_view, bool, float, ShowDone done) override {
        open.push_back(std::move(done));
    }
    int show_banner(std::string_view, std::string_view, bool) override { return 1; }
    void hide_banner(int) override {}
};

// Joins a scripted vendor SDK, a real manager and a real engine in one world. Two logs are checked
// side by side: raised holds the engine's events in order, and the SDK's call list is read piece
// by piece through calls_seen. The raw pointers refer to objects the world holds.
struct VendorAdsTest : ::testing::Test {
    qv::World world;
    qv::VendorAdsSdk* sdk = nullptr;
    AdsManager* manager = nullptr;
    AdEngine* engine = nullptr;
    std::vector<std::string> raised;
    size_t calls_seen = 0;

    VendorAdsTest() {
        // Both classes keep static state that outlives a test's world, so it is cleared before new
        // ones are created.
        AdsManager::ResetStatics();
        AdEngine::ResetStatics();
        auto settings = std::make_shared<qv::Settings>();
        // The two platforms get different ids, so the argument of the "initialise" call shows
        // which one the manager picked.
        settings->set("vendor_ads.android_game_id", "1111111");
        settings->set("vendor_ads.ios_game_id", "2222222");
        settings->set("analytics.event_name", kEvent);
        world.install<qv::Settings>(settings);
        qv::VendorAdsSdk::Script script;
        // Short delays keep settle() short. Its 90 frames are 1.5 seconds at 60 frames a second,
        // enough for a load and a show (0.25 + 1), but not for initialising as well, which is why
        // initialise() settles separately.
        script.init_seconds = 0.5;
        script.load_seconds = 0.25;
        script.show_seconds = 1;
        sdk = &world.install<qv::VendorAdsSdk>(std::make_shared<qv::VendorAdsSdk>(script));
        manager = &ensure_ads_manager(world);
        engine = &world.create("AdEngine").add_component<AdEngine>();
        engine->internet_reachable = [] { return true; };
        world.step();  // the engine's first frame: with no server every list stays empty
        // Listening begins after the engine's first frame, so anything raised while starting up
        // stays out of the record.
        listen(AdEngine::OnLoadingAd, "OnLoadingAd");
        listen(AdEngine::OnAdLoaded, "OnAdLoaded");
        listen(AdEngine::OnSorryPrompt, "OnSorryPrompt");
        listen(AdEngine::OnInterLoadingAd, "OnInterLoadingAd");
        listen(AdEngine::OnInterAdLoaded, "OnInterAdLoaded");
    }
    // The events are static, while the recorders capture this. They have to be removed before the
    // fixture goes, or a raise in a later test would call into a dead object.
    ~VendorAdsTest() override {
        for (AdEvent* e : {&AdEngine::OnLoadingAd, &AdEngine::OnAdLoaded, &AdEngine::OnSorryPrompt,
                           &AdEngine::OnInterLoadingAd, &AdEngine::OnInterAdLoaded})
            e->unsubscribe_all(this);
    }

    void listen(AdEvent& event, std::string name) {
        event.subscribe(this, "record", [this, name] { raised.push_back(name); });
    }
    /// Long enough for any answer of the quick script.
    void settle() { world.step_frames(90); }
    /// The SDK calls since the last look, as "op argument".
    std::vector<std::string> new_calls() {
        // Each look moves calls_seen to the end of the list, so a call is returned once. A test
        // that wants to ignore earlier calls can simply throw a result away.
        std::vector<std::string> out;
        for (; calls_seen < sdk->calls().size(); ++calls_seen)
            out.push_back(sdk->calls()[calls_seen].op + " " + sdk->calls()[calls_seen].argument);
        return out;
    }
    /// Every "AdUnitID_ANDROID" value analytics got, in order.
    std::vector<std::string> reports() {
        std::vector<std::string> out;
        for (const auto& e : qv::analytics(world).events()) {
            EXPECT_EQ(e.name, kEvent);
            // Exactly one parameter is expected per event, so an extra one fails here even if the
            // value itself is right.
            EXPECT_EQ(e.params.size(), 1u);
            out.push_back(e.params.at("AdUnitID_ANDROID"));
        }
        return out;
    }
    // Brings the SDK to the initialised state. The final new_calls() discards the "initialise"
    // entry, so the tests see only what they cause themselves.
    void initialise() {
        manager->InitializeAds();
        settle();
        ASSERT_TRUE(AdsManager::isInitializeAds);
        new_calls();
    }
};

// ---- Banner ----

enum class Do { Bottom, Top, Hide };

// One action with the SDK calls it must cause and the banner's state after them. An empty call
// list means the SDK must not be asked anything.
struct BannerStep {
    Do action;
    std::vector<std::string> calls;  // what the SDK is asked, in order
    bool loaded, shown;              // once its answers are in
};

struct BannerScenario {
    const char* name;
    std::vector<BannerStep> steps;
};

const std::vector<std::string> kInit = {"initialise 1111111"};
// The position is set before the load, and the scenarios check that order.
const std::vector<std::string> kLoadBottom = {"banner_position bottom_center", "banner_load Banner_Android"};
// The destroy comes first because a banner is already loaded at the other position. With nothing
// loaded, the same top call leaves it out.
const std::vector<std::string> kLoadTop = {"banner_destroy Banner_Android", "banner_position top_center",
                                           "banner_load Banner_Android"};
const std::vector<std::string> kShow = {"banner_show Banner_Android"};

// A ShowBanner call does just one stage of the work: initialise, load or show, depending on how
// far the banner has got. A change of position falls back to the load stage, and hiding falls back
// only to the show stage.
const BannerScenario kBannerScenarios[] = {
    {"three bottom calls: initialise, load, show",
     {{Do::Bottom, kInit, false, false},
      {Do::Bottom, kLoadBottom, true, false},
      {Do::Bottom, kShow, true, true}}},
    {"top while a bottom banner is loaded: destroyed, a top one loaded, shown by the next top call",
     {{Do::Bottom, kInit, false, false},
      {Do::Bottom, kLoadBottom, true, false},
      {Do::Top, kLoadTop, true, false},
      {Do::Top, kShow, true, true}}},
    {"top while a bottom banner is shown",
     {{Do::Bottom, kInit, false, false},
      {Do::Bottom, kLoadBottom, true, false},
      {Do::Bottom, kShow, true, true},
      {Do::Top, kLoadTop, true, false}}},
    {"top before anything loaded: nothing to destroy",
     {{Do::Bottom, kInit, false, false},
      {Do::Top, {"banner_position top_center", "banner_load Banner_Android"}, true, false}}},
    {"hiding keeps the banner loaded, so the next call shows it at once",
     {{Do::Hide, {}, false, false},
      {Do::Bottom, kInit, false, false},
      {Do::Bottom, kLoadBottom, true, false},
      {Do::Bottom, kShow, true, true},
      {Do::Hide, {"banner_hide Banner_Android"}, true, false},
      {Do::Bottom, kShow, true, true}}},
};

// As a parameterised fixture, each scenario gets a new world and manager, so no banner state
// passes from one to the next.
struct VendorBannerTest : VendorAdsTest, ::testing::WithParamInterface<BannerScenario> {};

TEST_P(VendorBannerTest, FollowsTheInitialiseLoadShowRhythm) {
    int index = 0;
    for (const BannerStep& step : GetParam().steps) {
        SCOPED_TRACE("step " + std::to_string(++index));
        if (step.action == Do::Bottom) manager->ShowBanner(BannerPos::Bottom_Center);
        if (step.action == Do::Top) manager->ShowBanner(BannerPos::Top_Center);
        if (step.action == Do::Hide) manager->HideBanner();
        // The answers must be in before the next step, because what a ShowBanner call does depends
        // on whether the previous stage has finished.
        settle();
        EXPECT_EQ(new_calls(), step.calls);
        EXPECT_EQ(sdk->banner_is_loaded(), step.loaded);
        EXPECT_EQ(sdk->banner_is_shown(), step.shown);
    }
    // Each scenario contains at least one ShowBanner call, and the first of them initialises, so
    // this holds whatever the remaining steps were.
    EXPECT_TRUE(AdsManager::isInitializeAds);
    // The manager's placement and the SDK's position are different enums, so the test compares
    // whether both say top.
    EXPECT_EQ(manager->banner_pos == BannerPos::Top_Center,
              sdk->banner_position() == qv::VendorBannerPosition::TopCenter);
    EXPECT_EQ(manager->_bannerPosition, sdk->banner_position());
}

// Tests are named by index because the scenario names contain spaces and punctuation, which
// GoogleTest does not accept in a test name.
INSTANTIATE_TEST_SUITE_P(Scenarios, VendorBannerTest, ::testing::ValuesIn(kBannerScenarios),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(VendorAdsTest, AFailedInitialisationIsTriedAgainByTheNextBannerCall) {
    sdk->script().init_succeeds = false;
    manager->ShowBanner(BannerPos::Bottom_Center);
    settle();
    EXPECT_FALSE(AdsManager::isInitializeAds);
    manager->ShowBanner(BannerPos::Bottom_Center);
    // Read before the second answer arrives: the retry sends its request at once, in the same
    // call.
    EXPECT_EQ(new_calls(), (std::vector<std::string>{"initialise 1111111", "initialise 1111111"}));

    // Changed while the second request is still waiting. The result is decided when the answer is
    // due, so that same request now succeeds.
    sdk->script().init_succeeds = true;
    settle();
    EXPECT_TRUE(AdsManager::isInitializeAds);
    // Once initialised, a further call sends no request, so the list of new calls stays empty.
    manager->InitializeAds();  // done once and for all
    EXPECT_TRUE(new_calls().empty());
}

// One failure: the engine's list and index before it, and the index and banner id expected after
// it.
struct BannerFailure {
    const char* name;
    std::vector<int32_t> list;
    int32_t index_before;
    int32_t index_after;
    int id_after;
};

TEST_F(VendorAdsTest, ABannerLoadErrorMovesTheEnginesBannerChoiceOn) {
    // The index moves on by one and wraps at the end of the list. In {4, 3} at index 1 it returns
    // to 0, which makes the id 4; in {3} it goes from 0 back to 0 and the id stays 3.
    const BannerFailure cases[] = {
        {"to the next network", {3, 4}, 0, 1, 4},
        {"wrapping to the first", {4, 3}, 1, 0, 4},
        {"a one-network list stays on it", {3}, 0, 0, 3},
    };
    initialise();
    // Set after initialise(), so initialisation succeeds and only the banner loads fail.
    sdk->script().banner_fill = false;
    for (const BannerFailure& c : cases) {
        SCOPED_TRACE(c.name);
        engine->bannerPriority = c.list;
        engine->bannerPriorityIndex = c.index_before;
        // 3 is the entry at index_before in each of the lists, so the engine starts with an id and
        // an index that agree.
        engine->bannerId = 3;
        manager->ShowBanner(BannerPos::Bottom_Center);
        settle();
        EXPECT_EQ(engine->bannerPriorityIndex, c.index_after);
        EXPECT_EQ(engine->bannerId, c.id_after);
        // The vendor SDK is initialised already, and no banner is asked for again by the failure.
        EXPECT_EQ(new_calls(), kLoadBottom);
    }
}

// ---- Full-screen walks ----

struct WalkCase {
    const char* name;
    bool video;
    bool fill;
    std::vector<std::string> events;
    std::vector<std::string> reports;
    bool paid;
};

// These must stay above kWalks: both are built at run time in order of definition, and the table
// joins these strings into its expected reports.
const std::string I = "Interstitial_Android", R = "Rewarded_Android";

// The loaded event comes even when the walk ends without an ad, since it is what closes the
// loading panel. Only the video walk adds the sorry event, so a failed interstitial ends silently.
// The trailing space in each report is part of the compared text.
const WalkCase kWalks[] = {
    {"interstitial fills and shows",
     false,
     true,
     {"OnInterLoadingAd", "OnInterAdLoaded"},
     {I + " :Load ", I + " :on_load_completed ", I + " :Show ", I + " :on_show_started ",
      I + " :on_show_completed "},
     false},
    {"interstitial fails twice: the walk asks the second entry, then ends",
     false,
     false,
     {"OnInterLoadingAd", "OnInterAdLoaded"},
     {I + " :Load ", I + " :on_load_failed ", I + " :Load ", I + " :on_load_failed "},
     false},
    {"rewarded video fills, is watched and pays",
     true,
     true,
     {"OnLoadingAd", "OnAdLoaded"},
     {R + " :Load ", R + " :on_load_completed ", R + " :Show ", R + " :on_show_started ",
      R + " :on_show_completed "},
     true},
    {"rewarded video fails twice: sorry",
     true,
     false,
     {"OnLoadingAd", "OnAdLoaded", "OnSorryPrompt"},
     {R + " :Load ", R + " :on_load_failed ", R + " :Load ", R + " :on_load_failed "},
     false},
};

struct VendorWalkTest : VendorAdsTest, ::testing::WithParamInterface<WalkCase> {};

TEST_P(VendorWalkTest, LoadResultsMoveTheEnginesWalkAndEveryStepIsReported) {
    const WalkCase& c = GetParam();
    initialise();
    sdk->script().fill = c.fill;
    // An entry of 3 leads the walk to this vendor network. Having it twice gives a failed load a
    // second entry to move to, and a second failure then ends the walk.
    engine->fulladPriority = {3, 3};
    engine->videoadPriority = {3, 3};
    if (c.video)
        engine->videoAd();
    else
        engine->fullAd();
    // One wait covers either outcome: a load and a show take 1.25 seconds, two failed loads half a
    // second.
    settle();
    EXPECT_EQ(raised, c.events);
    EXPECT_EQ(reports(), c.reports);
    EXPECT_EQ(AdEngine::startappReward, c.paid);
    // A walk whose loads fail must never reach the show call.
    EXPECT_EQ(sdk->count("show"), c.fill ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Walks, VendorWalkTest, ::testing::ValuesIn(kWalks),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(VendorAdsTest, AVideoThePresenterSeesSkippedPaysNothing) {
    // Once a presenter is installed, the end of a show is up to it, not to the script's one
    // second. The test can then choose the final state itself.
    auto& presenter =
        static_cast<FakePresenter&>(world.install<qv::AdPresenter>(std::make_shared<FakePresenter>()));
    initialise();
    engine->videoadPriority = {3};
    engine->videoAd();
    settle();
    // Stops here if no show is open, because the next line takes the first entry without looking.
    ASSERT_EQ(presenter.open.size(), 1u);
    // Any state other than "COMPLETED" must not pay; this one travels the whole way from the
    // presenter through the SDK to the unit.
    presenter.open.front()("SKIPPED");
    settle();
    EXPECT_FALSE(AdEngine::startappReward);
    EXPECT_TRUE(engine->rewardedAd) << "still due, should the same request end otherwise";
    EXPECT_EQ(reports().back(), R + " :on_show_started ") << "a skipped ending is not reported";
}

// ---- The callback table, straight from the SDK ----

enum class Unit { Interstitial, Rewarded };

// One direct callback: which unit hears it, for which placement and with which final state, and
// whether it must pay and be reported.
struct Completion {
    const char* name;
    Unit unit;
    std::string placement;
    const char* state;
    bool rewarded_before;
    bool pays;
    bool reported;
};

TEST_F(VendorAdsTest, OnlyARewardedPlacementCompletedWhileRewardedAdIsSetPays) {
    // The placement decides, not the unit that hears it: the rewarded placement pays even through
    // the interstitial unit. Paying takes the rewarded placement, "COMPLETED" and rewardedAd
    // together. Reporting takes only "COMPLETED" and one of the two known placements.
    const Completion cases[] = {
        {"rewarded, COMPLETED, reward due", Unit::Rewarded, R, "COMPLETED", true, true, true},
        {"rewarded, COMPLETED, nothing due (an interstitial came between)", Unit::Rewarded, R, "COMPLETED",
         false, false, true},
        {"rewarded, SKIPPED", Unit::Rewarded, R, "SKIPPED", true, false, false},
        {"rewarded, UNKNOWN", Unit::Rewarded, R, "UNKNOWN", true, false, false},
        {"interstitial, COMPLETED, reward due", Unit::Interstitial, I, "COMPLETED", true, false, true},
        {"rewarded placement heard by the interstitial unit", Unit::Interstitial, R, "COMPLETED", true, true,
         true},
        {"interstitial placement heard by the rewarded unit", Unit::Rewarded, I, "COMPLETED", true, false,
         true},
        {"a placement of neither", Unit::Rewarded, "Other_Android", "COMPLETED", true, false, false},
    };
    for (const Completion& c : cases) {
        SCOPED_TRACE(c.name);
        AdEngine::startappReward = false;
        // Both flags are set again for each row, because a row that pays changes them.
        engine->rewardedAd = c.rewarded_before;
        // Events pile up over the rows, so each row is judged by how much the list has grown.
        const size_t before = qv::analytics(world).events().size();
        // Both branches are cast to the common base because the two unit types differ and the
        // conditional needs a single type.
        VendorAdsUnit& unit = c.unit == Unit::Rewarded
                                  ? static_cast<VendorAdsUnit&>(*manager->rewardVendorAds)
                                  : static_cast<VendorAdsUnit&>(*manager->intersitialVendorAds);
        unit.on_show_completed(c.placement, c.state);
        EXPECT_EQ(AdEngine::startappReward, c.pays);
        // Only a payment uses up the due reward. In the first row it goes from true to false; for
        // a completed interstitial it stays true.
        EXPECT_EQ(engine->rewardedAd, c.rewarded_before && !c.pays);
        const auto& events = qv::analytics(world).events();
        // Asserted, not just expected: back() below would read the wrong event, or an empty list,
        // if the count were off.
        ASSERT_EQ(events.size(), before + (c.reported ? 1 : 0));
        if (c.reported) {
            EXPECT_EQ(events.back().params.at("AdUnitID_ANDROID"), c.placement + " :on_show_completed ");
        }
    }
}

TEST_F(VendorAdsTest, CallbacksForAPlacementOfNeitherUnitAreIgnored) {
    // Two entries in each list leave room for an index to move from 0 to 1, so a failure wrongly
    // accepted would show in the checks below.
    engine->fulladPriority = engine->videoadPriority = {3, 3};
    // With a reward due, a completion wrongly accepted would pay, so the unpaid result at the end
    // means something.
    engine->rewardedAd = true;
    for (VendorAdsUnit* unit : {static_cast<VendorAdsUnit*>(manager->intersitialVendorAds.get()),
                                static_cast<VendorAdsUnit*>(manager->rewardVendorAds.get())}) {
        unit->on_load_completed("Other_Android");
        unit->on_load_failed("Other_Android", qv::VendorLoadError::NoFill, "none");
        unit->on_show_failed("Other_Android", qv::VendorShowError::Internal, "broken");
        unit->on_show_started("Other_Android");
        unit->on_show_clicked("Other_Android");
        unit->on_show_completed("Other_Android", "COMPLETED");
    }
    EXPECT_TRUE(qv::analytics(world).events().empty());
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(engine->fullAdPriorityIndex, 0);
    EXPECT_EQ(engine->videoAdPriorityIndex, 0);
    EXPECT_FALSE(AdEngine::startappReward);
    // An accepted load result would ask the SDK for a show, and an empty call list rules that out.
    EXPECT_TRUE(sdk->calls().empty());
}

TEST_F(VendorAdsTest, ShowFailuresStartsAndClicksAreOnlyReported) {
    initialise();
    // Only the interstitial placement fails to show. The rewarded video in the same test plays
    // through, so the two outcomes can be compared in one record.
    sdk->script().show_fails.insert(I);
    sdk->script().click = true;
    engine->fulladPriority = {3};
    engine->videoadPriority = {3};
    engine->fullAd();
    // The interstitial must be over before the video walk begins, so that the two sets of events
    // and reports do not mix.
    settle();
    engine->videoAd();
    settle();
    // The failed show adds no event after OnInterAdLoaded: by then the walk is over, and neither
    // another network nor the sorry panel follows.
    EXPECT_EQ(raised,
              (std::vector<std::string>{"OnInterLoadingAd", "OnInterAdLoaded", "OnLoadingAd", "OnAdLoaded"}));
    // A show that fails is never reported as started. A click is reported between the start and
    // the completion and does not disturb the payment checked below.
    EXPECT_EQ(reports(),
              (std::vector<std::string>{I + " :Load ", I + " :on_load_completed ", I + " :Show ",
                                        I + " :on_show_failed ", R + " :Load ", R + " :on_load_completed ",
                                        R + " :Show ", R + " :on_show_started ", R + " :on_show_clicked ",
                                        R + " :on_show_completed "}));
    EXPECT_TRUE(AdEngine::startappReward);
}

// ---- The manager itself ----

TEST_F(VendorAdsTest, ASecondManagerKeepsInstanceButMakesUnitsOfItsOwn) {
    AdsManager& second = world.create("Second").add_component<AdsManager>();
    // The first manager stays the shared one, and ensure_ads_manager goes on returning it instead
    // of the newcomer.
    EXPECT_EQ(AdsManager::instance.get(), manager);
    EXPECT_EQ(&ensure_ads_manager(world), manager);
    ASSERT_TRUE(second.intersitialVendorAds && second.rewardVendorAds);
    // Each manager has its own pair of units, so the two do not share them.
    EXPECT_NE(second.intersitialVendorAds.get(), manager->intersitialVendorAds.get());
    EXPECT_NE(second.rewardVendorAds.get(), manager->rewardVendorAds.get());
    EXPECT_EQ(second.rewardVendorAds->_rewardedId, "Rewarded_Android");
}

TEST_F(VendorAdsTest, ManagerTakesItsSettingsAndTheAndroidIds) {
    qv::World w;
    // The fixture's manager has already set the statics, so they are cleared for the manager of
    // this second world.
    AdsManager::ResetStatics();
    auto settings = std::make_shared<qv::Settings>();
    settings->set("vendor_ads.android_game_id", "3333333");
    settings->set("vendor_ads.test_mode", "false");
    settings->set("vendor_ads.android_banner_unit_id", "Banner_Dev");
    // Only the iOS interstitial id is set, and the Android one is left out. The manager must then
    // use the Android default and not borrow the iOS value.
    settings->set("vendor_ads.ios_inter_unit_id", "Inter_iOS_Dev");
    settings->set("vendor_ads.android_reward_unit_id", "Reward_Dev");
    w.install<qv::Settings>(settings);
    AdsManager& m = ensure_ads_manager(w);
    EXPECT_EQ(m.game_object().name(), "AdsManager");
    // The manager has to outlive scene changes, because the static instance and its units are used
    // from scene to scene.
    EXPECT_TRUE(m.game_object().survives_scene_loads());
    EXPECT_FALSE(m._testMode);
    EXPECT_EQ(m._bannerId, "Banner_Dev");
    EXPECT_EQ(m._interstitialId, "Interstitial_Android") << "the Android default, not the iOS setting";
    EXPECT_EQ(m._rewardedId, "Reward_Dev");
    // Each unit carries both ids, not just its own. That is how a unit can recognise the other's
    // placement in the callback table above.
    EXPECT_EQ(m.intersitialVendorAds->_rewardedId, "Reward_Dev");
    EXPECT_EQ(m.rewardVendorAds->_interstitialId, "Interstitial_Android");

    m.InitializeAds();
    w.step_frames(60);
    const auto& calls = qv::vendor_ads_sdk(w).calls();
    // With test mode off the request is still sent, with the configured game id, but it is not
    // confirmed.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].argument, "3333333");
    EXPECT_FALSE(AdsManager::isInitializeAds) << "this build serves no live ads";
}

TEST_F(VendorAdsTest, AnUnknownBannerPlacementKeepsTheLastPosition) {
    manager->SetBannerPosition(BannerPos::Top_Center);
    // 7 names no placement, so the position stays as it was. The SDK is still called, with the old
    // value again, which is why the list below has the same entry twice.
    manager->SetBannerPosition(static_cast<BannerPos>(7));
    EXPECT_EQ(manager->_bannerPosition, qv::VendorBannerPosition::TopCenter);
    EXPECT_EQ(new_calls(),
              (std::vector<std::string>{"banner_position top_center", "banner_position top_center"}));
}

TEST(VendorAdsAnalytics, TheGameWritesItsEventsBesideTheSave) {
    namespace fs = std::filesystem;
    // QV_TEST_TMP chooses the directory when it is set; otherwise a folder under the system's
    // temporary directory is used. The process id in the name keeps parallel runs apart.
    const char* root = std::getenv("QV_TEST_TMP");
    const fs::path dir = (root ? fs::path(root) : fs::temp_directory_path() / "quorvik-tests") /
                         ("vendor-analytics." + std::to_string(getpid()));
    // Clears what an earlier run with the same process id may have left, since an old analytics
    // file would upset the event count.
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        quorvik::GameSetup setup;
        // The prefs file is placed in the test's directory, and the analytics file is then
        // expected right beside it.
        setup.prefs = qv::Prefs::open(dir / "prefs.sqlite3");
        quorvik::Game game(std::move(setup));
        qv::analytics(game.world()).custom_event("ad_step", {{"AdUnitID_ANDROID", "Banner_Android :Load "}});
    }
    // Read only after the block has ended and the game is destroyed, so events written as late as
    // shutdown are in the file too.
    const auto events = qv::Analytics::read_file(dir / "analytics.jsonl");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].params.at("AdUnitID_ANDROID"), "Banner_Android :Load ");
    fs::remove_all(dir);
}

TEST_F(VendorAdsTest, AManagerDestroyedWithAnswersOnTheirWayHearsNothing) {
    initialise();
    engine->fulladPriority = {3};
    engine->fullAd();
    // Two answers are now on their way, one for the interstitial load and one for the banner, so
    // both kinds of callback are tested against the destroyed manager.
    manager->LoadBanner();
    world.destroy(manager->game_object());
    settle();  // under the sanitizers a call into the freed units would be caught here
    // The static reference must read as empty once its manager is gone, so code that checks it
    // does not reach a dead object.
    EXPECT_FALSE(AdsManager::instance);
    EXPECT_EQ(raised, std::vector<std::string>{"OnInterLoadingAd"}) << "the walk hears nothing more";
    // Only the report made when the load was requested remains. The load's result would have added
    // another, had it still reached the unit.
    EXPECT_EQ(reports(), std::vector<std::string>{I + " :Load "});
}

}  // namespace
