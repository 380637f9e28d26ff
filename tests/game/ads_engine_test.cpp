// The engine's own life: what it does when made and on its first frame, the sign-in, what the
// public operations do while no list came, and what it tells AdColony when it configures it.
#include <gtest/gtest.h>

#include "ad_event_recorder.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/ad_co_video_ad_calling.h"
#include "ads/ad_engine.h"
#include "ads/ads_manager.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/services/ad_presenter.h"
#include "platform/services/adcolony_sdk.h"
#include "platform/services/games_service.h"
#include "platform/services/vendor_ads_sdk.h"

namespace {

using Names = std::vector<std::string>;

// The shared setting of these tests: a bare world with the ad settings and a recorder on the
// engine's events, but no engine until a test calls make(). Members are destroyed in reverse
// order, so the recorder unsubscribes before the world goes.
struct AdsEngine : ::testing::Test {
    qv::World world{1};
    std::shared_ptr<qv::Settings> settings = std::make_shared<qv::Settings>();
    AdEngine* engine = nullptr;
    AdEventRecorder recorder;
    // A short name for the recorder's list. It is bound when the fixture is built, so it has to be
    // declared after the recorder.
    Names& events = recorder.events;

    // The engine and the vendor manager keep static state that would otherwise carry over from the
    // test before. The resets come first, and the recorder subscribes after them, so that its
    // subscriptions are made on the reset state.
    AdsEngine() {
        AdsManager::ResetStatics();
        AdEngine::ResetStatics();
        settings->set("adcolony.app_id", "app000000000000000000");
        settings->set("adcolony.interstitial_zone", "vz0000000000000000a1");
        settings->set("adcolony.currency_zone", "vz0000000000000000b2");
        settings->set("adcolony.banner_zone", "dummyAdViewZoneID");
        world.install<qv::Settings>(settings);
        recorder.start();
    }
    // Creates the vendor manager before the engine. Adding the component already starts the
    // sign-in, so anything that should influence it, such as a setting, must be in place before
    // this call.
    AdEngine& make() {
        ensure_ads_manager(world);
        engine = &world.create("AdEngine").add_component<AdEngine>();
        return *engine;
    }
};

TEST_F(AdsEngine, CreationSetsInstanceSignsInAndGathersTheIdentity) {
    AdEngine& e = make();
    EXPECT_EQ(AdEngine::instance.get(), &e);
    EXPECT_EQ(e.appname, "Quorvik");
    EXPECT_FALSE(e.versionName.empty());
    EXPECT_FALSE(e.language.empty());
    EXPECT_FALSE(e.deviceId.empty());
    qv::GamesService& games = qv::games_service(world);
    EXPECT_FALSE(games.debug_log_enabled()) << "debug logging goes off before activation";
    EXPECT_TRUE(games.active());
    // Creation alone asks for one sign-in; no frame has run yet.
    EXPECT_EQ(games.authenticate_calls(), 1);
    EXPECT_FALSE(e.is_login) << "the answer comes on a later frame";
    world.step();
    EXPECT_TRUE(e.is_login);

    // A second engine takes the instance over.
    AdEngine& second = world.create("AdEngine 2").add_component<AdEngine>();
    EXPECT_EQ(AdEngine::instance.get(), &second);
}

// Login starts a new sign-in but returns the state known at that moment; the new answer replaces
// the state a frame later. In the second case the first sign-in failed, so Login returns false and
// the state turns true after the step. In the third the player was signed in, so Login returns
// true and the failure then signs them out.
TEST_F(AdsEngine, SignInFollowsTheServiceAnswer) {
    struct Case {
        bool first_succeeds, login_succeeds;
        bool after_start, login_returns, after_login;
    };
    const Case cases[] = {
        {true, true, true, true, true},
        {false, true, false, false, true},
        {true, false, true, true, false},  // Login takes the answer as it comes
        {false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.first_succeeds << c.login_succeeds);
        // A world of its own for each case, so no answer from an earlier case is left. The service
        // is installed and given its answer before the engine exists, because the engine asks for
        // the first sign-in as it is created.
        qv::World w(1);
        auto& games = w.install<qv::GamesService>(std::make_shared<qv::GamesService>());
        games.sign_in_succeeds = c.first_succeeds;
        AdEngine& e = w.create("AdEngine").add_component<AdEngine>();
        w.step();
        EXPECT_EQ(e.is_login, c.after_start);
        games.sign_in_succeeds = c.login_succeeds;
        EXPECT_EQ(e.Login(), c.login_returns) << "Login answers before the service has";
        w.step();
        EXPECT_EQ(e.is_login, c.after_login);
    }
}

TEST_F(AdsEngine, SignInAnswerComesFromTheSetting) {
    // Changes the object that the world already holds, since the settings are shared, and does so
    // before the engine is made.
    settings->set("ads.test_sign_in", "fail");
    AdEngine& e = make();
    // More frames than an answer needs, so a state that is still false means a refusal and not an
    // answer on its way.
    world.step_frames(3);
    EXPECT_FALSE(e.is_login);
}

// Before the first frame the reward format's id is 1, and the failed fetch moves it to 3 within
// that frame. The loop then clears the button flag by hand and finds it set again after each
// single step, so the engine raises it every frame and not just once.
TEST_F(AdsEngine, FirstFrameKeepsTheScreenOnAndEveryFrameOffersTheRewardButtons) {
    AdEngine& e = make();
    EXPECT_FALSE(e.screen_never_sleeps);
    EXPECT_EQ(e.rewardAdId, 1);
    world.step();
    EXPECT_TRUE(e.screen_never_sleeps);
    // No server: every format ends as after a failed fetch.
    EXPECT_EQ(e.bannerId, 3);
    EXPECT_EQ(e.fullAdId, 3);
    EXPECT_EQ(e.rewardAdId, 3);
    for (int i = 0; i < 3; ++i) {
        AdCoVideoAdCalling::is_reward_btn = false;
        world.step();
        EXPECT_TRUE(AdCoVideoAdCalling::is_reward_btn);
    }
}

// Without a list of networks an operation can raise at most its own first event. Offline, the
// video raises "Sorry" while the interstitial stays silent. A reachability query that throws
// counts as being online: the results for -1 equal those for 1.
TEST_F(AdsEngine, WithoutListsOnlyTheEventsOfEachOperationAreRaised) {
    struct Case {
        const char* name;
        void (AdEngine::*op)();
        int reachability;  // 1 online, 0 offline, -1 the query fails
        Names events;
    };
    // UnHide_Ads is overloaded, so its entry needs the cast to pick the version without arguments;
    // the other names convert by themselves.
    const Case cases[] = {
        {"video offline", &AdEngine::videoAd, 0, {"Sorry"}},
        {"video online", &AdEngine::videoAd, 1, {}},
        {"video, failing query", &AdEngine::videoAd, -1, {}},
        {"interstitial offline", &AdEngine::fullAd, 0, {}},
        {"interstitial online", &AdEngine::fullAd, 1, {"InterLoading"}},
        {"interstitial, failing query", &AdEngine::fullAd, -1, {"InterLoading"}},
        {"banner", static_cast<void (AdEngine::*)()>(&AdEngine::UnHide_Ads), 1, {}},
        {"hide", &AdEngine::Hide_Ads, 1, {}},
    };
    AdEngine& e = make();
    // The first frame ends the fetch of the lists before any operation is called, so the cases all
    // begin from the same state.
    world.step();
    qv::VendorAdsSdk& vendor = qv::vendor_ads_sdk(world);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The engine asks this function whether the network is there. It takes the number by
        // value, so it stays valid after the loop has moved on to another case.
        e.internet_reachable = [r = c.reachability] {
            if (r < 0) throw std::runtime_error("no network service");
            return r == 1;
        };
        // Drops what the case before has raised, so each comparison sees one operation only.
        events.clear();
        (e.*c.op)();
        // Gives an event or a request that comes late the time to show itself before the checks.
        world.step_frames(60);
        EXPECT_EQ(events, c.events);
        EXPECT_FALSE(e.is_banner);
    }
    // Checked once after the loop, so it covers all the cases together.
    EXPECT_TRUE(vendor.calls().empty()) << "no network is asked for anything";
    EXPECT_EQ(qv::adcolony_sdk(world).configurations().size(), 0u);
}

// ConfigureAds hands over the ids from the settings with the zones in the order interstitial,
// banner, currency, and the options and metadata come with the same call. Whether the engine then
// counts as configured depends on the zones reported back.
TEST_F(AdsEngine, AdColonyIsConfiguredWithTheGameIdsOptionsAndMetadata) {
    AdEngine& e = make();
    qv::AdColonySdk& sdk = qv::adcolony_sdk(world);
    sdk.script.configured_zones = Names{};  // this configuration reports no zone
    e.ConfigureAds();
    ASSERT_EQ(sdk.configurations().size(), 1u);
    const auto& c = sdk.configurations()[0];
    EXPECT_EQ(c.app_id, "app000000000000000000");
    EXPECT_EQ(c.zones, (Names{"vz0000000000000000a1", "dummyAdViewZoneID", "vz0000000000000000b2"}));
    EXPECT_TRUE(c.options.gdpr_required);
    EXPECT_EQ(c.options.gdpr_consent, "1");
    EXPECT_EQ(c.options.user_id, "foo");
    EXPECT_EQ(c.options.orientation, qv::AdColonyOrientation::All);
    ASSERT_EQ(c.options.custom.size(), 1u);
    EXPECT_EQ(c.options.custom[0].second, "Happy Fun Time!");
    ASSERT_TRUE(c.metadata);
    EXPECT_EQ(c.metadata->age, 35);
    EXPECT_EQ(c.metadata->interests, (Names{"gaming", "hiking"}));
    EXPECT_DOUBLE_EQ(c.metadata->latitude, 47.6469425);
    EXPECT_DOUBLE_EQ(c.metadata->longitude, -122.2004281);
    EXPECT_EQ(c.metadata->zip_code, "98033");
    EXPECT_EQ(c.metadata->household_income, 75000);
    EXPECT_EQ(c.metadata->education, "Bachelors");

    // Waits for the answer first: the flag must still be false after the SDK has reported, not
    // only while it is pending.
    world.step_frames(60);
    EXPECT_FALSE(AdEngine::is_ADC_Configured) << "no zone: not configured";
    // Removes the scripted answer, so the SDK reports zones again and the second call succeeds.
    sdk.script.configured_zones.reset();
    e.ConfigureAds();
    world.step_frames(60);
    EXPECT_TRUE(AdEngine::is_ADC_Configured);
}

// Even with a delay of 0 the answer waits for the next step, so a caller can finish its own work
// after a request before any handler runs.
TEST_F(AdsEngine, AdColonyAnswersOnLaterFramesOnly) {
    make();
    qv::AdColonySdk& sdk = qv::adcolony_sdk(world);
    sdk.script.request_delay = 0;
    int filled = 0;
    sdk.OnRequestInterstitial.subscribe(this, "count", [&](const qv::AdColonyAd&) { ++filled; });
    sdk.request_interstitial("vz0000000000000000a1", std::nullopt);
    EXPECT_EQ(filled, 0) << "never from inside the call that asked";
    world.step();
    EXPECT_EQ(filled, 1);
    // The handler refers to a local counter and the SDK lives on in the world, so it has to be
    // removed before the function returns.
    sdk.OnRequestInterstitial.unsubscribe_all(this);
}

/// Keeps every show open until the test ends it, and every banner strip it is given.
class HoldingPresenter : public qv::AdPresenter {
  public:
    // The completion callbacks of the shows in progress. Calling one with a state ends that show,
    // which puts the end of an ad in the hands of the test.
    std::vector<ShowDone> open;
    // The ids of the strips now on screen.
    std::vector<int> strips;
    void show_fullscreen(std::string_view, std::string_view, bool, float, ShowDone done) override {
        open.push_back(std::move(done));
    }
    int show_banner(std::string_view, std::string_view, bool) override {
        // The first strip gets id 1 and the second id 2.
        strips.push_back(static_cast<int>(strips.size()) + 1);
        return strips.back();
    }
    // Removes the strip with that id; an unknown id changes nothing.
    void hide_banner(int id) override { std::erase(strips, id); }
};

// The script grants two rewards for each ad, so a completed show must count 2 and a skipped one 0,
// while both close exactly once.
TEST_F(AdsEngine, AdColonyShowsThroughThePresenterAndRewardsOnlyAWatchedAd) {
    auto& presenter = world.install<qv::AdPresenter>(std::make_shared<HoldingPresenter>());
    auto& holding = static_cast<HoldingPresenter&>(presenter);
    qv::AdColonySdk& sdk = qv::adcolony_sdk(world);
    sdk.script.reward_reports = 2;
    for (const char* state : {"COMPLETED", "SKIPPED"}) {
        SCOPED_TRACE(state);
        int rewards = 0, closed = 0;
        sdk.OnRewardGranted.subscribe(this, "count",
                                      [&](const std::string&, bool, const std::string&, int) { ++rewards; });
        sdk.OnClosed.subscribe(this, "count", [&](const qv::AdColonyAd&) { ++closed; });
        sdk.show({7, "vz0000000000000000b2"});
        ASSERT_EQ(holding.open.size(), 1u);
        // Far longer than an ad would run, yet nothing closes, since the callback has not been
        // called.
        world.step_frames(600);
        EXPECT_EQ(closed, 0) << "the presenter decides when the ad is over";
        holding.open.back()(state);
        // Emptied so that the next round again finds exactly one open show.
        holding.open.clear();
        EXPECT_EQ(closed, 0) << "its end is reported from the SDK's own frame step";
        world.step();
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(rewards, std::string(state) == "COMPLETED" ? 2 : 0);
        // Both handlers refer to counters that belong to this round of the loop. Left in place,
        // they would write to them after they are gone when the next show ends.
        sdk.OnRewardGranted.unsubscribe_all(this);
        sdk.OnClosed.unsubscribe_all(this);
    }

    sdk.script.request_delay = 0;
    // One strip at each edge of the screen. Both requests are answered in the next step, and
    // destroying one view must take away its own strip and leave the other.
    sdk.request_ad_view("dummyAdViewZoneID", qv::AdColonyBannerSize::Banner, true, std::nullopt);
    sdk.request_ad_view("dummyAdViewZoneID", qv::AdColonyBannerSize::Banner, false, std::nullopt);
    world.step();
    ASSERT_EQ(holding.strips.size(), 2u);
    sdk.destroy_ad_view(sdk.live_ad_views().front());
    EXPECT_EQ(holding.strips.size(), 1u);
}

// The second call returns the engine made by the first instead of creating another. The vendor
// manager appears as well, although this test never calls make().
TEST_F(AdsEngine, EnsureMakesOneSurvivingEngineWithTheVendorManager) {
    AdEngine& e = ensure_ad_engine(world);
    EXPECT_EQ(&ensure_ad_engine(world), &e);
    EXPECT_TRUE(AdsManager::instance);
    EXPECT_TRUE(e.game_object().survives_scene_loads());
}

}  // namespace
