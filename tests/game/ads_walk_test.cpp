// The engine's walks against the test-mode networks: banner choice and its AdColony cases,
// interstitial modes with their event order, rewarded fallbacks and payments, and what a double
// AdColony subscription does.
#include <gtest/gtest.h>

#include "ad_event_recorder.h"

#include <memory>
#include <string>
#include <vector>

#include "ads/ad_engine.h"
#include "ads/ads_manager.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/services/adcolony_sdk.h"
#include "platform/services/vendor_ads_sdk.h"

namespace {

// Requests and shows are told apart by zone alone in the counts below, so the interstitial and
// video zones must differ.
constexpr const char* kInterZone = "vz0000000000000000a1";
constexpr const char* kVideoZone = "vz0000000000000000b2";
constexpr const char* kBannerZone = "dummyAdViewZoneID";

using Codes = std::vector<int32_t>;
using Names = std::vector<std::string>;

// In the priority lists 3 is the vendor network and 4 is AdColony. The networks only answer as the
// world is stepped, so a test scripts the outcome, calls the engine, settles, and then reads the
// recorded events and the networks' own logs.
struct AdsWalk : ::testing::Test {
    qv::World world{1};
    qv::VendorAdsSdk* vendor = nullptr;
    qv::AdColonySdk* adc = nullptr;
    AdsManager* manager = nullptr;
    AdEngine* engine = nullptr;
    // Read through the engine's callback at each check, so a test can go offline after the
    // networks have been initialised.
    bool online = true;
    AdEventRecorder recorder;
    // An alias, not a copy: clearing it empties the recorder itself. It must stay declared after
    // the recorder it refers to.
    Names& events = recorder.events;

    AdsWalk() {
        // Statics outlive the fixture. Without these resets, a configured flag or an untaken
        // reward from one test would decide the next one.
        AdsManager::ResetStatics();
        AdEngine::ResetStatics();
        auto settings = std::make_shared<qv::Settings>();
        settings->set("vendor_ads.android_game_id", "1111111");
        settings->set("adcolony.app_id", "app000000000000000000");
        settings->set("adcolony.interstitial_zone", kInterZone);
        settings->set("adcolony.currency_zone", kVideoZone);
        settings->set("adcolony.banner_zone", kBannerZone);
        world.install<qv::Settings>(settings);
        qv::VendorAdsSdk::Script script;
        // The delays are short but not zero, which leaves room for a test to act between a request
        // and its answer.
        script.init_seconds = script.load_seconds = 0.1;
        script.show_seconds = 0.5;
        vendor = &world.install<qv::VendorAdsSdk>(std::make_shared<qv::VendorAdsSdk>(script));
        adc = &qv::adcolony_sdk(world);
        adc->script.configure_delay = adc->script.request_delay = 0.1;
        adc->script.show_seconds = 0.5;
        manager = &ensure_ads_manager(world);
        // Made without the prompts: they would take the reward these tests look at.
        engine = &world.create("AdEngine").add_component<AdEngine>();
        engine->internet_reachable = [this] { return online; };
        world.step();  // first frame: no server, so every list stays empty
        // Recording starts after the first frame, so nothing raised while the world starts up
        // reaches a test's list.
        recorder.start();
    }

    /// As if the server had answered these lists (the fetch itself is tested over HTTP).
    void answer(Codes banner, Codes inter, Codes video, int32_t mode = 1) {
        // The lists go in before the three initialisations that depend on them. Each list that
        // starts with AdColony asks it to configure while no earlier configuration has completed,
        // so {4} for both interstitial and video gives two configurations and doubles the
        // handlers.
        engine->bannerPriority = std::move(banner);
        engine->fulladPriority = std::move(inter);
        engine->videoadPriority = std::move(video);
        engine->fulladType = mode;
        engine->initializebannerSdk();
        engine->initializefulladSdk();
        engine->initializevideoadSdk();
    }
    /// Long enough for every answer of the quick scripts, a whole show included.
    void settle() { world.step_frames(90); }
    // The fill is set per placement, so the vendor's interstitial and rewarded video can succeed
    // or fail independently.
    void fill_vendor(const std::string& placement, bool fills) {
        vendor->script().fill_by_placement[placement] = fills;
    }
    // Counts only shows of this placement; initialisations, loads and shows of the other placement
    // are left out.
    int vendor_shows(const std::string& placement) {
        int n = 0;
        for (const auto& c : vendor->calls()) n += c.op == "show" && c.argument == placement;
        return n;
    }
};

// ---- Banner ----

TEST_F(AdsWalk, AdColonyBannerWaitsForConfigurationAndIsDroppedByAHideBeforeIt) {
    // Both passes share one fixture, so the request counter keeps running and each pass compares
    // with its own starting value.
    for (bool hide_first : {false, true}) {
        SCOPED_TRACE(hide_first ? "hidden before configuration" : "still wanted at configuration");
        // The first pass leaves this static true. Without the reset the second pass would find
        // AdColony already configured and would have no waiting request to drop.
        AdEngine::is_ADC_Configured = false;
        const int before = adc->ad_view_requests();
        answer({4, 3}, {}, {});
        engine->UnHide_Ads();
        EXPECT_EQ(adc->ad_view_requests(), before) << "nothing is asked before configuration";
        if (hide_first) engine->Hide_Ads();
        settle();
        ASSERT_TRUE(AdEngine::is_ADC_Configured);
        EXPECT_EQ(adc->ad_view_requests(), before + (hide_first ? 0 : 1));
        if (!hide_first) {
            ASSERT_EQ(adc->live_ad_views().size(), 1u);
            EXPECT_FALSE(adc->live_ad_views().back().top);
            EXPECT_EQ(adc->live_ad_views().back().zone_id, kBannerZone);
        }
        engine->Hide_Ads();
    }
}

// Showing again without hiding does not replace the earlier view: three calls leave three live
// views. arrayList is the engine's record of them, and a single hide has to empty both it and the
// network's list.
TEST_F(AdsWalk, EveryAdColonyViewIsDestroyedByOneHide) {
    answer({4}, {}, {});
    settle();
    for (int i = 0; i < 3; ++i) engine->UnHide_Ads();
    settle();
    EXPECT_EQ(adc->ad_view_requests(), 3);
    EXPECT_EQ(engine->arrayList.size(), 3u);
    engine->Hide_Ads();
    EXPECT_TRUE(adc->live_ad_views().empty());
    EXPECT_TRUE(engine->arrayList.empty());
    EXPECT_FALSE(engine->is_banner);
}

TEST_F(AdsWalk, UnHideTopPlacesAdColonyAtTheTopAndTheVendorAlwaysAtTheTop) {
    answer({4}, {}, {});
    settle();
    engine->UnHide_Ads(true);
    engine->UnHide_Ads(false);
    settle();
    ASSERT_EQ(adc->live_ad_views().size(), 2u);
    EXPECT_TRUE(adc->live_ad_views()[0].top);
    EXPECT_FALSE(adc->live_ad_views()[1].top);

    // The banner list holds only AdColony, so the vendor is selected by hand. Its first call only
    // starts the initialisation, which is why the same call is repeated after settling.
    engine->bannerId = 3;
    engine->UnHide_Ads(false);  // the vendor's first call initialises it
    settle();
    engine->UnHide_Ads(false);
    EXPECT_EQ(manager->banner_pos, BannerPos::Top_Center);
    EXPECT_EQ(vendor->banner_position(), qv::VendorBannerPosition::TopCenter);
}

TEST_F(AdsWalk, AFailedAdColonyViewWrapsToTheVendorWhichTheNextUnHideAsks) {
    answer({3, 4}, {4}, {});  // AdColony configured by the interstitial list
    settle();
    ASSERT_TRUE(AdEngine::is_ADC_Configured);
    // Index and id are set together because they must agree: entry 1 of {3, 4} is AdColony. When
    // its view fails, the index moves past the end and wraps to 0, which selects network 3. The
    // failure only changes the choice; the request waits for the next UnHide_Ads.
    engine->bannerPriorityIndex = 1;
    engine->bannerId = 4;
    adc->script.banner_loads = false;
    engine->UnHide_Ads();
    settle();
    EXPECT_EQ(engine->bannerPriorityIndex, 0);
    EXPECT_EQ(engine->bannerId, 3);
    // The size before the call is also the index of the first call made after it. The prefix check
    // accepts whichever banner operation that is.
    const auto calls = vendor->calls().size();
    engine->UnHide_Ads();
    ASSERT_GT(vendor->calls().size(), calls) << "the vendor network is asked next";
    EXPECT_EQ(vendor->calls()[calls].op.rfind("banner", 0), 0u) << vendor->calls()[calls].op;
}

TEST_F(AdsWalk, BannerChoiceCyclesAndAnEmptyListAsksNothing) {
    answer({}, {}, {});
    engine->UnHide_Ads();
    EXPECT_FALSE(engine->is_banner);
    engine->Hide_Ads();  // nothing shown: only the flag
    EXPECT_TRUE(vendor->calls().empty());
    EXPECT_EQ(adc->ad_view_requests(), 0);

    // The index advances before it is read: from 0 the four calls visit 1, 2, 0 and 1, giving 3,
    // 3, 4, 3. It is left at 1, outside the one-entry list that follows, and must still come back
    // to 0.
    engine->bannerPriority = {4, 3, 3};
    Codes seen;
    for (int i = 0; i < 4; ++i) seen.push_back(engine->change_bannerPriority());
    EXPECT_EQ(seen, (Codes{3, 3, 4, 3}));
    engine->bannerPriority = {4};
    EXPECT_EQ(engine->change_bannerPriority(), 4) << "a one-entry list stays on its network";
}

// ---- Interstitial ----

struct InterCase {
    const char* name;
    Codes inter, video;
    int32_t mode;
    bool vendor_fills, adc_fills, online;
    Names events;
    int adc_inter_shows, adc_video_shows, vendor_inter_shows, vendor_video_shows;
    int adc_inter_requests;
};

// InterLoaded marks the end of the walk, not a show: with {4} failing it is still raised and every
// show count is 0. In mode 2 with two videos, the rewarded walk's events follow InterLoading.
// Offline raises nothing, not even InterLoading.
const InterCase kInterCases[] = {
    {"mode 1: vendor fails, AdColony fills",
     {3, 4},
     {},
     1,
     false,
     true,
     true,
     {"InterLoading", "InterLoaded"},
     1,
     0,
     0,
     0,
     1},
    {"mode 1: vendor fills", {3, 4}, {}, 1, true, true, true, {"InterLoading", "InterLoaded"}, 0, 0, 1, 0, 0},
    {"mode 1: the only network fails",
     {4},
     {},
     1,
     true,
     false,
     true,
     {"InterLoading", "InterLoaded"},
     0,
     0,
     0,
     0,
     1},
    // The failure handler marks the request failed after it has asked again, so the second
    // attempt's failure is taken for the first one's and the walk stops there.
    {"mode 1: AdColony twice, asked twice",
     {4, 4},
     {},
     1,
     true,
     false,
     true,
     {"InterLoading"},
     0,
     0,
     0,
     0,
     2},
    {"mode 2: a one-entry video list", {3}, {3}, 2, true, true, true, {"InterLoading"}, 0, 0, 0, 0, 0},
    {"mode 2: a video in the slot",
     {3},
     {3, 4},
     2,
     true,
     true,
     true,
     {"InterLoading", "Loading", "AdLoaded"},
     0,
     0,
     0,
     1,
     0},
    {"mode 2: every video fails",
     {3},
     {3, 4},
     2,
     false,
     false,
     true,
     {"InterLoading", "Loading", "AdLoaded", "Sorry"},
     0,
     0,
     0,
     0,
     0},
    {"mode 2: an empty interstitial list", {}, {3, 4}, 2, true, true, true, {"InterLoading"}, 0, 0, 0, 0, 0},
    {"mode 3: no interstitial", {3, 4}, {3, 4}, 3, true, true, true, {"InterLoading"}, 0, 0, 0, 0, 0},
    {"empty list", {}, {}, 1, true, true, true, {"InterLoading"}, 0, 0, 0, 0, 0},
    {"offline", {3, 4}, {}, 1, true, true, false, {}, 0, 0, 0, 0, 0},
};

class InterWalk : public AdsWalk, public ::testing::WithParamInterface<InterCase> {};

TEST_P(InterWalk, RaisesItsEventsAndShowsWhatFilled) {
    const InterCase& c = GetParam();
    answer({}, c.inter, c.video, c.mode);
    settle();  // the networks' initialisations
    // Fills and connection are changed only after initialisation has settled, so a row describes
    // the ad request alone and not a network that failed to start.
    fill_vendor(manager->_interstitialId, c.vendor_fills);
    fill_vendor(manager->_rewardedId, c.vendor_fills);
    adc->script.fill_default = c.adc_fills;
    online = c.online;
    events.clear();
    engine->fullAd();
    settle();
    EXPECT_EQ(events, c.events);
    int adc_inter = 0, adc_video = 0, adc_inter_requests = 0;
    // The conditional picks which counter to increment; a show in any zone other than the
    // interstitial one counts as a video.
    for (const auto& ad : adc->shown_ads()) (ad.zone_id == kInterZone ? adc_inter : adc_video)++;
    for (const auto& zone : adc->requested_zones()) adc_inter_requests += zone == kInterZone;
    EXPECT_EQ(adc_inter, c.adc_inter_shows);
    EXPECT_EQ(adc_video, c.adc_video_shows);
    EXPECT_EQ(vendor_shows(manager->_interstitialId), c.vendor_inter_shows);
    EXPECT_EQ(vendor_shows(manager->_rewardedId), c.vendor_video_shows);
    EXPECT_EQ(adc_inter_requests, c.adc_inter_requests);
    // This holds in mode 2 as well, where the ad shown is a rewarded video that played to its end.
    EXPECT_FALSE(AdEngine::startappReward) << "no interstitial slot ever pays";
}

// Test names may hold only letters, digits and underscores, so "mode 1: vendor fills" becomes
// mode_1__vendor_fills. Two rows whose names differ only in punctuation would collide.
INSTANTIATE_TEST_SUITE_P(Cases, InterWalk, ::testing::ValuesIn(kInterCases), [](const auto& info) {
    std::string n;
    for (char ch : std::string(info.param.name)) n += std::isalnum(ch) ? ch : '_';
    return n;
});

// ---- Rewarded video ----

struct VideoCase {
    const char* name;
    Codes video;
    bool vendor_fills, adc_fills, online;
    Names events;
    int adc_shows, vendor_shows;
};

// AdLoaded comes before Sorry when the whole walk fails, so it does not mean that a video is
// available. Offline goes straight to Sorry, while an empty list online raises nothing at all.
const VideoCase kVideoCases[] = {
    {"vendor fails, AdColony fills", {3, 4}, false, true, true, {"Loading", "AdLoaded"}, 1, 0},
    {"vendor fills", {3, 4}, true, true, true, {"Loading", "AdLoaded"}, 0, 1},
    {"AdColony alone fails", {4}, true, false, true, {"Loading", "AdLoaded", "Sorry"}, 0, 0},
    {"every network fails", {3, 4}, false, false, true, {"Loading", "AdLoaded", "Sorry"}, 0, 0},
    {"offline", {3, 4}, true, true, false, {"Sorry"}, 0, 0},
    {"empty list online", {}, true, true, true, {}, 0, 0},
};

class VideoWalk : public AdsWalk, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(VideoWalk, FallsBackInOrderAndSaysSorryWhenNothingCame) {
    const VideoCase& c = GetParam();
    answer({}, {}, c.video);
    settle();
    fill_vendor(manager->_rewardedId, c.vendor_fills);
    adc->script.fill_default = c.adc_fills;
    online = c.online;
    events.clear();
    engine->videoAd();
    settle();
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(static_cast<int>(adc->shown_ads().size()), c.adc_shows);
    EXPECT_EQ(vendor_shows(manager->_rewardedId), c.vendor_shows);
    // The flag can be read after the show because this world has no prompt to take the reward and
    // clear it.
    EXPECT_EQ(AdEngine::startappReward, c.adc_shows + c.vendor_shows > 0)
        << "a watched video is due its reward";
}

INSTANTIATE_TEST_SUITE_P(Cases, VideoWalk, ::testing::ValuesIn(kVideoCases), [](const auto& info) {
    std::string n;
    for (char ch : std::string(info.param.name)) n += std::isalnum(ch) ? ch : '_';
    return n;
});

// The vendor rows vary how the show ends, and the AdColony rows vary the reports and
// subscriptions. The fields of the network not in use have no bearing on a row.
struct PayCase {
    const char* name;
    int32_t network;           // the one network of the video list
    const char* vendor_state;  // how the vendor show ends
    int adc_reports;           // reward reports per AdColony video
    bool adc_success;
    int requests;  // videoAd calls before the one that plays (AdColony subscribes each time)
    bool interstitial_between;
    int pays;
};

// Payment follows the vendor's COMPLETED state alone, but any AdColony report pays, even one whose
// success flag is false. Repeated reports and repeated subscriptions still pay once. An
// interstitial request made while the video plays cancels its payment on both networks.
const PayCase kPayCases[] = {
    {"vendor completed", 3, "COMPLETED", 1, true, 1, false, 1},
    {"vendor skipped", 3, "SKIPPED", 1, true, 1, false, 0},
    {"vendor unknown", 3, "UNKNOWN", 1, true, 1, false, 0},
    {"vendor completed after an interstitial request", 3, "COMPLETED", 1, true, 1, true, 0},
    {"AdColony reward", 4, "", 1, true, 1, false, 1},
    {"AdColony duplicated report", 4, "", 2, true, 1, false, 1},
    {"AdColony report with a false success flag", 4, "", 1, false, 1, false, 1},
    {"AdColony after three requests", 4, "", 1, true, 3, false, 1},
    {"AdColony after an interstitial request", 4, "", 1, true, 1, true, 0},
};

class VideoPay : public AdsWalk, public ::testing::WithParamInterface<PayCase> {};

TEST_P(VideoPay, PaysAtMostOncePerRewardedVideo) {
    const PayCase& c = GetParam();
    // The interstitial list names the vendor so that AdColony is configured by the video list
    // alone; a 4 here would double its handlers and blur what the repeated requests test.
    answer({}, {3}, {c.network});
    settle();
    vendor->script().show_state = c.vendor_state;
    adc->script.reward_reports = c.adc_reports;
    adc->script.reward_success = c.adc_success;
    // A longer show than the fixture's, so that the interstitial request made after 20 frames
    // falls while the video is still playing.
    adc->script.show_seconds = vendor->script().show_seconds = 1;
    fill_vendor(manager->_interstitialId, false);  // an interstitial request in between shows nothing
    // No frame passes between these calls, so all the requests are made before the first answer
    // can arrive.
    for (int i = 1; i < c.requests; ++i) engine->videoAd();
    engine->videoAd();
    // Watches each payment as it is made and takes it, as the reward prompt does.
    int pays = 0;
    // Clearing the flag after each count is what makes a second payment visible; left set, two
    // payments would look like one.
    auto take = [&] {
        if (AdEngine::startappReward) ++pays;
        AdEngine::startappReward = false;
    };
    // The flag is looked at on each report as well as after each frame, since two reports in one
    // frame would otherwise be counted as a single payment.
    adc->OnRewardGranted.subscribe(this, "take",
                                   [&](const std::string&, bool, const std::string&, int) { take(); });
    world.step_frames(20);  // the video is ready and showing
    if (c.interstitial_between) engine->fullAd();
    for (int i = 0; i < 120; ++i) {
        world.step();
        take();
    }
    // The handler refers to locals of this test, while the network lives on in the fixture, so it
    // must be removed before the test returns.
    adc->OnRewardGranted.unsubscribe_all(this);
    EXPECT_EQ(pays, c.pays);
}

INSTANTIATE_TEST_SUITE_P(Cases, VideoPay, ::testing::ValuesIn(kPayCases), [](const auto& info) {
    std::string n;
    for (char ch : std::string(info.param.name)) n += std::isalnum(ch) ? ch : '_';
    return n;
});

// ---- AdColony subscribed twice ----

TEST_F(AdsWalk, TwoConfigurationsBeforeCompletionRunEveryHandlerTwice) {
    answer({}, {4}, {4});  // both formats ask AdColony to configure before it answers
    ASSERT_EQ(adc->configurations().size(), 2u);
    settle();
    EXPECT_TRUE(AdEngine::is_ADC_Configured);
    EXPECT_EQ(adc->configurations().size(), 2u) << "configured once completed: nobody asks again";

    engine->fullAd();
    settle();
    // InterLoading comes from the one call to fullAd, but the single answer passes through two
    // subscriptions, so InterLoaded and the show happen twice.
    EXPECT_EQ(events, (Names{"InterLoading", "InterLoaded", "InterLoaded"}));
    ASSERT_EQ(adc->shown_ads().size(), 2u) << "the same ad is shown twice";
    EXPECT_EQ(adc->shown_ads()[0].id, adc->shown_ads()[1].id);
}

TEST_F(AdsWalk, AFailureReportMovesTheWalkOnceHoweverOftenItArrives) {
    answer({}, {4}, {4, 4, 3});  // two configurations: every handler runs twice per report
    ASSERT_EQ(adc->configurations().size(), 2u);
    settle();
    adc->script.fill_default = false;
    engine->videoAd();
    // The first failure is due after 0.1 seconds and the second no earlier than 0.2, so the frame
    // count must land between them. A change to the request delay needs a change here too.
    world.step_frames(8);  // the first failure report has arrived, the second request's not yet
    EXPECT_EQ(engine->videoAdPriorityIndex, 1);
    // The first report has already moved the index from 0 to 1 although two handlers heard it.
    // Raising it again while the second request is pending must not skip that request.
    adc->OnRequestInterstitialFailedWithZone.raise(kVideoZone);  // that report again
    EXPECT_EQ(engine->videoAdPriorityIndex, 1);
    EXPECT_EQ(events, (Names{"Loading"}));
}

TEST_F(AdsWalk, DoubleSubscriptionRecordsAViewTwiceAndMovesAFailedBannerTwoPlaces) {
    answer({4, 3, 4}, {4}, {});  // banner and interstitial both configure
    ASSERT_EQ(adc->configurations().size(), 2u);
    settle();
    engine->UnHide_Ads();
    settle();
    EXPECT_EQ(adc->ad_view_requests(), 1);
    EXPECT_EQ(engine->arrayList.size(), 2u) << "one view, recorded by each subscription";
    engine->Hide_Ads();
    EXPECT_TRUE(adc->live_ad_views().empty());

    adc->script.banner_loads = false;
    engine->UnHide_Ads();
    settle();
    // Each of the two handlers advances the index for the same failure: 0 to 1 to 2, which selects
    // the last 4 of {4, 3, 4}. A single subscription would have stopped at index 1, the vendor.
    EXPECT_EQ(engine->bannerPriorityIndex, 2);
    EXPECT_EQ(engine->bannerId, 4);
}

}  // namespace
