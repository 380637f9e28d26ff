// The vendor SDK stand-in: when its callbacks arrive, what its test-mode script answers, and how
// shows go through the presenter.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/services/ad_presenter.h"
#include "platform/services/vendor_ads_sdk.h"

namespace {

using qv::VendorAdsSdk;

/// Writes one line per callback: "<callback> <placement>[ <detail>]".
class Listener : public qv::VendorInitListener, public qv::VendorLoadListener, public qv::VendorShowListener {
  public:
    // All three listener interfaces write to this one list, so it also shows the order between
    // initialisation, load and show callbacks.
    std::vector<std::string> lines;

    void on_initialization_complete() override { lines.push_back("init_complete"); }
    void on_initialization_failed(std::string_view) override { lines.push_back("init_failed"); }
    void on_load_completed(std::string_view p) override { lines.push_back("loaded " + std::string(p)); }
    // The message text is dropped and only the error kind is kept, so the tests do not depend on
    // wording.
    void on_load_failed(std::string_view p, qv::VendorLoadError e, std::string_view) override {
        lines.push_back("load_failed " + std::string(p) + " " + load_error(e));
    }
    void on_show_failed(std::string_view p, qv::VendorShowError e, std::string_view) override {
        lines.push_back("show_failed " + std::string(p) + " " + show_error(e));
    }
    void on_show_started(std::string_view p) override { lines.push_back("started " + std::string(p)); }
    void on_show_clicked(std::string_view p) override { lines.push_back("clicked " + std::string(p)); }
    void on_show_completed(std::string_view p, std::string_view state) override {
        lines.push_back("completed " + std::string(p) + " " + std::string(state));
    }

  private:
    // Any value other than the two named ones reads as "internal", including one added to the enum
    // later.
    static std::string load_error(qv::VendorLoadError e) {
        return e == qv::VendorLoadError::NoFill           ? "no_fill"
               : e == qv::VendorLoadError::NotInitialized ? "not_init"
                                                          : "internal";
    }
    static std::string show_error(qv::VendorShowError e) {
        return e == qv::VendorShowError::NotReady         ? "not_ready"
               : e == qv::VendorShowError::NotInitialized ? "not_init"
                                                          : "internal";
    }
};

/// Answers each full-screen show with a fixed state once the test says the player is done.
class FakePresenter : public qv::AdPresenter {
  public:
    std::vector<std::string> shown;
    // Completion callbacks of the shows started so far. The presenter only stores them; a show
    // ends when the test calls its entry.
    std::vector<ShowDone> open;
    std::vector<std::pair<int, bool>> strips;  // id, top
    int next_id = 1;

    void show_fullscreen(std::string_view network, std::string_view placement, bool video, float,
                         ShowDone done) override {
        shown.push_back(std::string(network) + " " + std::string(placement) + (video ? " video" : " still"));
        open.push_back(std::move(done));
    }
    // The stored and the returned id are the same number, since the increment happens after both
    // uses. The first strip gets 1.
    int show_banner(std::string_view, std::string_view, bool top) override {
        strips.emplace_back(next_id, top);
        return next_id++;
    }
    // An id that is not in the list removes nothing.
    void hide_banner(int id) override {
        std::erase_if(strips, [id](const auto& s) { return s.first == id; });
    }
};

// These times are whole numbers of frames at 60 a second: 30 for the initialisation, 15 for a load
// and 60 for a show. That lets a test check the last frame before an answer and then the frame
// that brings it.
VendorAdsSdk::Script quick_script() {
    VendorAdsSdk::Script s;
    s.init_seconds = 0.5;
    s.load_seconds = 0.25;
    s.show_seconds = 1;
    return s;
}

// Members are built in order, so the world exists before the SDK is installed in it. They are
// destroyed in reverse, so the listener goes before the world.
struct VendorSdkTest : ::testing::Test {
    qv::World world;
    VendorAdsSdk& sdk = world.install<VendorAdsSdk>(std::make_shared<VendorAdsSdk>(quick_script()));
    Listener listener;

    // Steps exactly the 30 frames that the initialisation takes, then drops its "init_complete"
    // line so that a test starts with an empty list.
    void initialise() {
        sdk.initialise("1234567", true, &listener);
        world.step_frames(30);
        ASSERT_TRUE(sdk.initialised());
        listener.lines.clear();
    }
};

TEST_F(VendorSdkTest, CallbacksArriveOnLaterFramesInUnscaledTime) {
    // A paused game still gets its ads answered: the SDK counts real time, not game time.
    world.time().set_time_scale(0);
    sdk.initialise("1234567", true, &listener);
    EXPECT_TRUE(listener.lines.empty()) << "never from inside the call";
    world.step_frames(29);
    EXPECT_TRUE(listener.lines.empty()) << "0.5 s are 30 frames";
    world.step();
    EXPECT_EQ(listener.lines, std::vector<std::string>{"init_complete"});

    sdk.load("Inter", &listener);
    // 14 frames are about 0.233 s, just short of the 0.25 s load. The one line present is still
    // "init_complete".
    world.step_frames(14);
    EXPECT_EQ(listener.lines.size(), 1u);
    world.step();
    EXPECT_EQ(listener.lines.back(), "loaded Inter");
}

TEST_F(VendorSdkTest, InitialisationAnswers) {
    struct Case {
        const char* name;
        bool test_mode;
        // What the script is told, not what the row expects: the live row has true here and still
        // hears "init_failed".
        bool succeeds;
        const char* heard;
    };
    const Case cases[] = {
        {"test mode, working", true, true, "init_complete"},
        {"test mode, scripted failure", true, false, "init_failed"},
        {"live mode: this build has no live ads", false, true, "init_failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world and SDK for each row keep one row's initialised state out of the next; the
        // fixture's own SDK is not used.
        qv::World w;
        auto& s = w.install<VendorAdsSdk>(std::make_shared<VendorAdsSdk>(quick_script()));
        s.script().init_succeeds = c.succeeds;
        Listener l;
        s.initialise("1234567", c.test_mode, &l);
        w.step_frames(40);
        EXPECT_EQ(l.lines, std::vector<std::string>{c.heard});
        EXPECT_EQ(s.initialised(), std::string(c.heard) == "init_complete");
    }
}

TEST_F(VendorSdkTest, ARepeatedInitialiseAnswersOnceForTheLatest) {
    sdk.initialise("1234567", true, &listener);
    world.step_frames(10);
    // Only 10 of the 30 frames have passed, so the first answer is still on its way. The new call
    // replaces it; otherwise the 60 frames below would bring two lines.
    sdk.initialise("1234567", true, &listener);
    world.step_frames(60);
    EXPECT_EQ(listener.lines, std::vector<std::string>{"init_complete"});
    EXPECT_EQ(sdk.count("initialise"), 2);
}

TEST_F(VendorSdkTest, ALongRunKeepsEveryCountButOnlyTheLatestCalls) {
    initialise();
    // Three times the limit forces old entries out of the list, so a correct count cannot be taken
    // from the list's length.
    const int loads = static_cast<int>(VendorAdsSdk::kKeptCalls) * 3;
    for (int i = 0; i < loads; ++i) sdk.load("Inter_" + std::to_string(i), nullptr);
    EXPECT_EQ(sdk.count("load"), loads);
    EXPECT_EQ(sdk.count("initialise"), 1);
    ASSERT_EQ(sdk.calls().size(), VendorAdsSdk::kKeptCalls);
    EXPECT_EQ(sdk.calls().back().argument, "Inter_" + std::to_string(loads - 1));
    world.step_frames(20);  // the answers go to nobody
}

TEST_F(VendorSdkTest, LoadAndShowOutcomes) {
    initialise();
    // An entry here overrides the general fill setting for its own placement. "Broken" has no
    // entry and loads as usual.
    sdk.script().fill_by_placement["Empty"] = false;
    // This affects shows only, which is why "Broken" is first reported as loaded.
    sdk.script().show_fails.insert("Broken");

    sdk.load("Empty", &listener);
    sdk.load("Broken", &listener);
    world.step_frames(20);
    sdk.show("Broken", &listener);
    // Nothing was loaded for this placement, so it is "not_ready", while the loaded "Broken" fails
    // as scripted. Both failures arrive on the next frame in the order of the calls, without
    // waiting for the show time.
    sdk.show("Never_Loaded", &listener);
    world.step();
    EXPECT_EQ(listener.lines, (std::vector<std::string>{"load_failed Empty no_fill", "loaded Broken",
                                                        "show_failed Broken internal",
                                                        "show_failed Never_Loaded not_ready"}));
}

TEST_F(VendorSdkTest, LoadBeforeInitialisationFails) {
    // The call is accepted and the failure comes through the callback, with an error of its own
    // that differs from an empty fill.
    sdk.load("Inter", &listener);
    world.step_frames(20);
    EXPECT_EQ(listener.lines, std::vector<std::string>{"load_failed Inter not_init"});
}

TEST_F(VendorSdkTest, AShowWithoutPresenterEndsInTheScriptedStateAndUsesTheLoad) {
    initialise();
    sdk.script().show_state = "SKIPPED";
    sdk.script().click = true;
    sdk.load("Video", &listener);
    world.step_frames(20);
    sdk.show("Video", &listener);
    world.step();
    EXPECT_EQ(listener.lines, (std::vector<std::string>{"loaded Video", "started Video", "clicked Video"}));
    // The second is counted from the frame that reported the start. 59 frames leave it one short,
    // and the next step ends the show, 61 steps after show() was called.
    world.step_frames(59);
    EXPECT_EQ(listener.lines.size(), 3u) << "the test ad runs its full second";
    world.step();
    EXPECT_EQ(listener.lines.back(), "completed Video SKIPPED");

    sdk.show("Video", &listener);  // a load serves one show
    world.step();
    EXPECT_EQ(listener.lines.back(), "show_failed Video not_ready");
}

TEST_F(VendorSdkTest, APresenterDecidesHowTheShowEnds) {
    auto& presenter = world.install<qv::AdPresenter>(std::make_shared<FakePresenter>());
    // The cast holds because the object installed on the line above was made as a FakePresenter.
    auto& fake = static_cast<FakePresenter&>(presenter);
    initialise();
    // Membership here is what makes the presenter receive video as true; the recorded line would
    // end in "still" without it.
    sdk.script().video_placements.insert("Video");
    // Deliberately unlike the "SKIPPED" passed below, so the final line proves that the
    // presenter's state wins over the script's.
    sdk.script().show_state = "COMPLETED";
    sdk.load("Video", &listener);
    world.step_frames(20);
    sdk.show("Video", &listener);
    // Twice the scripted show time, enough for the SDK to have ended the show if its own timer
    // still applied.
    world.step_frames(120);
    ASSERT_EQ(fake.shown, std::vector<std::string>{"vendor Video video"});
    EXPECT_EQ(listener.lines.back(), "started Video") << "nothing ends until the presenter says so";
    // The completion is heard straight from this call, with no frame stepped in between.
    fake.open.front()("SKIPPED");
    EXPECT_EQ(listener.lines.back(), "completed Video SKIPPED");
}

TEST_F(VendorSdkTest, NoCallbackReachesAListenerThatIsGone) {
    initialise();
    auto gone = std::make_unique<Listener>();
    sdk.load("Inter", gone.get());
    // Two answers of different kinds are now waiting for the same listener when it is destroyed.
    sdk.initialise("1234567", true, gone.get());
    gone.reset();
    world.step_frames(60);  // under the sanitizers a stale call would be caught here
    // The answers must also leave the queue, not merely stay silent.
    EXPECT_EQ(sdk.pending(), 0u);
}

TEST_F(VendorSdkTest, BannerLoadShowHideAndDestroy) {
    auto& fake =
        static_cast<FakePresenter&>(world.install<qv::AdPresenter>(std::make_shared<FakePresenter>()));
    initialise();
    std::vector<std::string> heard;
    // The position is set before the load, and the strip checked further down takes its place from
    // it.
    sdk.banner_set_position(qv::VendorBannerPosition::TopCenter);
    sdk.banner_load("Banner",
                    {[&] { heard.push_back("load"); }, [&](std::string_view) { heard.push_back("error"); }});
    // Called while the load is still running. It is not remembered, so the banner does not appear
    // when the load finishes.
    sdk.banner_show("Banner", {});
    world.step_frames(20);
    EXPECT_TRUE(sdk.banner_is_loaded());
    EXPECT_FALSE(sdk.banner_is_shown()) << "a show before the load has finished does nothing";

    sdk.banner_show("Banner", {[&] { heard.push_back("show"); }, [&] { heard.push_back("hide"); }, {}});
    world.step();
    ASSERT_EQ(fake.strips.size(), 1u);
    EXPECT_TRUE(fake.strips[0].second) << "loaded at the top";

    // With false the strip goes but the loaded banner stays; with true, as used below, the load is
    // given up as well.
    sdk.banner_hide(false);
    world.step();
    EXPECT_TRUE(fake.strips.empty());
    EXPECT_TRUE(sdk.banner_is_loaded()) << "hiding keeps it";

    sdk.banner_load("Banner", {[&] { heard.push_back("load"); }, {}});
    sdk.banner_hide(true);
    world.step_frames(20);
    EXPECT_FALSE(sdk.banner_is_loaded()) << "destroying also drops the load on its way";
    // "load" appears once because the second load was dropped before its 15 frames were over, and
    // without an error. "hide" appears once because the second banner_hide found nothing on
    // screen.
    EXPECT_EQ(heard, (std::vector<std::string>{"load", "show", "hide"}));
}

TEST_F(VendorSdkTest, ABannerThatDoesNotFillReportsItsError) {
    initialise();
    sdk.script().banner_fill = false;
    std::string error;
    // The load callback is left empty, so the SDK has to cope with an absent one, and only the
    // error can be heard.
    sdk.banner_load("Banner", {{}, [&](std::string_view m) { error = m; }});
    world.step_frames(20);
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(sdk.banner_is_loaded());
}

TEST(VendorSdkScript, ReadFromSettings) {
    qv::Settings s;
    s.set("vendor_ads.sim_init_seconds", "0.250000");
    s.set("vendor_ads.sim_init_succeeds", "false");
    s.set("vendor_ads.sim_fill", "false");
    // Blanks around a name are trimmed and the empty piece after the last comma is ignored, which
    // leaves two entries, "A" and "B".
    s.set("vendor_ads.sim_no_fill", "A, B ,");
    s.set("vendor_ads.sim_show_state", "UNKNOWN");
    s.set("vendor_ads.sim_show_fails", "C");
    s.set("vendor_ads.sim_banner_fill", "false");
    s.set("vendor_ads.sim_load_seconds", "soon");  // not a number: the default stays
    s.set("vendor_ads.android_reward_unit_id", "R");
    const VendorAdsSdk::Script script = qv::vendor_script_from(&s);
    EXPECT_DOUBLE_EQ(script.init_seconds, 0.25);
    EXPECT_FALSE(script.init_succeeds);
    EXPECT_FALSE(script.fill);
    EXPECT_EQ(script.fill_by_placement.size(), 2u);
    EXPECT_FALSE(script.fill_by_placement.at("B"));
    EXPECT_EQ(script.show_state, "UNKNOWN");
    EXPECT_TRUE(script.show_fails.contains("C"));
    EXPECT_FALSE(script.banner_fill);
    // Compared with a default-constructed script, so the check still holds if the default changes.
    EXPECT_DOUBLE_EQ(script.load_seconds, VendorAdsSdk::Script{}.load_seconds);
    // The reward unit needs no list of its own: its id from the settings is entered as a video
    // placement.
    EXPECT_TRUE(script.video_placements.contains("R"));
}

}  // namespace
