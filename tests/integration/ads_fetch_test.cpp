// The configuration fetch over real HTTP against the local configuration server: what is sent and
// in which order, how each answer becomes a priority list and which networks it starts, and what
// a server that is down, broken or silent leaves behind.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ads/ad_engine.h"
#include "ads/ads_manager.h"
#include "config_server.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/net/web_requests.h"
#include "platform/services/adcolony_sdk.h"
#include "platform/services/vendor_ads_sdk.h"

namespace {

using quorvik::tools::ConfigAnswers;
using quorvik::tools::ConfigServer;
using Codes = std::vector<int32_t>;

/// A loopback socket that takes connections and either never answers or closes each at once.
class RawListener {
  public:
    // The zeroed address leaves the port at 0, so the kernel picks a free one and tests never
    // compete for a fixed port.
    explicit RawListener(bool close_at_once) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 16);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        // The port chosen by bind is read back through getsockname, in network byte order.
        port_ = ntohs(addr.sin_port);
        // Without this thread nothing is accepted. The kernel still completes connections from the
        // listen backlog, so a client connects, sends its request and hears nothing.
        if (close_at_once)
            closer_ = std::thread([this] {
                while (!stop_) {
                    const int c = ::accept(fd_, nullptr, nullptr);
                    // The accept that shutdown wakes returns a negative value, which must not be
                    // closed; the loop condition then ends the thread.
                    if (c >= 0) ::close(c);
                }
            });
    }
    ~RawListener() {
        // Set before the shutdown, so that the woken thread sees it and leaves instead of
        // accepting again.
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);  // wakes the accept
        // The join comes before the close, so the thread cannot be using the descriptor when it
        // goes. A silent listener has no thread to join.
        if (closer_.joinable()) closer_.join();
        ::close(fd_);
    }
    int port() const { return port_; }

  private:
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread closer_;
};

/// A port nobody listens on: bound, read and closed again.
int closed_port() {
    // The port number is copied out before the probe's destructor closes the socket, so a later
    // connection to it is refused.
    RawListener probe(false);
    return probe.port();
}

struct AdsFetch : ::testing::Test {
    // Declared before the server that is handed a reference to it, so it also outlives the server.
    std::ostringstream server_log;
    std::unique_ptr<ConfigServer> server;
    std::unique_ptr<RawListener> raw;
    qv::log::Capture log;
    std::unique_ptr<qv::World> world;
    // These three point at objects reached through the world: they are null until boot() and must
    // not be used once the world is reset.
    qv::WebRequests* web = nullptr;
    qv::VendorAdsSdk* vendor = nullptr;
    AdEngine* engine = nullptr;

    AdsFetch() {
        // Static state outlives a fixture within one test process, so it is reset before each test
        // builds its engine.
        AdsManager::ResetStatics();
        AdEngine::ResetStatics();
    }
    ~AdsFetch() override {
        world.reset();  // aborts whatever is still on its way before the listeners go
        raw.reset();
        if (server) server->stop();
    }

    // Must run before boot() when a test uses this server, because the address given to boot()
    // contains the server's port.
    void serve(ConfigAnswers answers) {
        server = std::make_unique<ConfigServer>(std::move(answers), server_log);
        server->start();
    }
    /// Builds the world and the engine asking `address`; nothing is sent before this.
    void boot(const std::string& address, const std::string& model = {}) {
        world = std::make_unique<qv::World>(1);
        auto settings = std::make_shared<qv::Settings>();
        settings->set("ads.server", address);
        settings->set("ads.appid", "4821");
        settings->set("adcolony.app_id", "app000000000000000000");
        settings->set("adcolony.interstitial_zone", "vz0000000000000000a1");
        settings->set("adcolony.currency_zone", "vz0000000000000000b2");
        settings->set("adcolony.banner_zone", "dummyAdViewZoneID");
        // Settings, web requests and the ads manager all go in before the engine, since adding the
        // engine already sends the probe.
        world->install<qv::Settings>(settings);
        web = &world->install<qv::WebRequests>(std::make_shared<qv::WebRequests>());
        vendor = &qv::vendor_ads_sdk(*world);
        ensure_ads_manager(*world);
        engine = &world->create("AdEngine").add_component<AdEngine>();
        // Replaced so that the outcome depends on the local server alone and not on the machine's
        // own connection. It is set before the first frame, which is early enough for the three
        // forms.
        engine->internet_reachable = [] { return true; };
        if (!model.empty()) engine->model = model;
    }
    std::string local(int port) const { return "http://127.0.0.1:" + std::to_string(port); }
    // True when none of the three waiting routines runs, which also holds before they have
    // started. The strings have to match the engine's routine names letter for letter.
    bool answered() const {
        return engine->running_routines("WaitForRequestBanner") +
                   engine->running_routines("WaitForRequestIntertetial") +
                   engine->running_routines("WaitForRequestVideo") ==
               0;
    }
    /// Steps frames, letting the network move between them, until the three answers are in.
    bool run_until_answered(int max_frames = 500) {
        for (int i = 0; i < max_frames; ++i) {
            world->step();
            // The first frame is not judged, because a count of zero there could mean that the
            // routines have yet to begin.
            if (i > 0 && answered()) return true;
            web->wait(5);
        }
        // Giving up after max_frames makes the caller's assertion fail instead of hanging the test
        // run.
        return false;
    }
    // Splits a copy of the log at its line ends. The server logs one line per request, so the size
    // is the number of requests so far.
    std::vector<std::string> server_lines() const {
        std::vector<std::string> lines;
        std::istringstream in(server_log.str());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(AdsFetch, ProbeFirstThenThreeFormsWithTheSevenFieldsInOrder) {
    serve({});
    // Spaces, "&" and "=" all have a meaning in an encoded form, so this value arrives whole only
    // if it is encoded on sending and decoded by the server.
    const std::string model = "Acme & Sons = Model 7 Pro";
    boot(local(server->port()), model);
    // The probe goes on creation, before any frame.
    for (int i = 0; i < 200 && server_lines().empty(); ++i) web->wait(5);
    // Exactly one line shows that the forms wait for a frame; being an assertion, it also guards
    // the index below.
    ASSERT_EQ(server_lines().size(), 1u);
    EXPECT_NE(server_lines()[0].find("GET /android/jsads1.aspx"), std::string::npos) << server_lines()[0];

    ASSERT_TRUE(run_until_answered());
    const auto lines = server_lines();
    // The probe and the three forms.
    ASSERT_EQ(lines.size(), 4u) << server_log.str();
    // Values that depend on the machine or build come from the engine itself, so the comparison
    // pins the names, the order and the fixed values.
    const std::string fields = "id=\"" + engine->deviceId + "\" AppId=\"4821\" appver=\"" +
                               engine->versionName + "\" osver=\"" + engine->osVersion + "\" model=\"" +
                               model + "\" appname=\"Quorvik\" language=\"" + engine->language + "\" -> 200";
    for (const char* path : {"/sdk/banner.aspx", "/sdk/inter.aspx", "/sdk/reward.aspx"}) {
        const std::string want = std::string("POST ") + path + " " + fields;
        // Whole lines are compared, so a missing, extra or reordered field gives a count of 0 and
        // a repeated request gives 2.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), want), 1) << want << "\n" << server_log.str();
    }
    // The three go out in this order; the server may see them in any.
    std::vector<std::string> sent;
    // The prefix is 27 characters long, so substr(27) leaves just the path, such as
    // "/sdk/banner.aspx".
    for (const auto& line : log.lines())
        if (line.rfind("ads: configuration request ", 0) == 0) sent.push_back(line.substr(27));
    EXPECT_EQ(sent, (std::vector<std::string>{"/sdk/banner.aspx", "/sdk/inter.aspx", "/sdk/reward.aspx"}));
    EXPECT_EQ(engine->bannerPriority, (Codes{4, 3}));
    EXPECT_EQ(engine->fulladPriority, (Codes{3, 4}));
    EXPECT_EQ(engine->videoadPriority, (Codes{4, 3}));
}

struct AnswerCase {
    // Also becomes the test's name, so names must still differ once their punctuation is replaced
    // by underscores.
    const char* name;
    const char *banner, *inter, *reward;
    Codes banner_list, inter_list, video_list;
    // The engine starts with 3, 1 and 1. An empty interstitial or reward answer turns its 1 into
    // 3, while the reward answer "6#7" leaves the 1 in place.
    int banner_id, full_id, reward_id;
    int32_t mode;
    bool vendor_started, adcolony_configured;
};

// Codes are separated by "#". "6#3" lists only 3, and "3#x#4" ends at the unreadable part and
// lists only 3. An interstitial answer needs "~" to fill its list: "3#4~2" gives {3, 4} and mode
// 2, "4~1~2" gives {4} and mode 2, but "3#4" gives no list and mode 1. Started networks need not
// match the list: banner "4#3" configures only AdColony, and "6#7" lists nothing yet starts the
// vendor SDK.
const AnswerCase kAnswers[] = {
    {"banner 4#3", "4#3", "", "", {4, 3}, {}, {}, 4, 3, 3, 1, false, true},
    {"banner 6#3", "6#3", "", "", {3}, {}, {}, 3, 3, 3, 1, true, false},
    {"banner 6#7", "6#7", "", "", {}, {}, {}, 3, 3, 3, 1, true, false},
    {"reward 3#x#4", "", "", "3#x#4", {}, {}, {3}, 3, 3, 3, 1, true, false},
    {"inter 3#4~2", "", "3#4~2", "", {}, {3, 4}, {}, 3, 3, 3, 2, true, true},
    {"inter 3#4", "", "3#4", "", {}, {}, {}, 3, 3, 3, 1, false, false},
    {"inter 3", "", "3", "", {}, {}, {}, 3, 3, 3, 3, false, false},
    {"inter 4~1~2", "", "4~1~2", "", {}, {4}, {}, 3, 4, 3, 2, false, true},
    {"reward 6#7 keeps the first code", "", "", "6#7", {}, {}, {}, 3, 3, 1, 1, false, false},
    {"empty bodies", "", "", "", {}, {}, {}, 3, 3, 3, 1, false, false},
};

// AdsFetch is already a gtest Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class AdsAnswer : public AdsFetch, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(AdsAnswer, BecomesTheListsIdsAndNetworks) {
    const AnswerCase& c = GetParam();
    ConfigAnswers answers;
    // All three bodies are overwritten, because a default ConfigAnswers serves non-empty lists
    // that would otherwise leak into the rows meant to be empty.
    answers.by_path["/sdk/banner.aspx"].body = c.banner;
    answers.by_path["/sdk/inter.aspx"].body = c.inter;
    answers.by_path["/sdk/reward.aspx"].body = c.reward;
    serve(answers);
    boot(local(server->port()));
    ASSERT_TRUE(run_until_answered());
    EXPECT_EQ(engine->bannerPriority, c.banner_list);
    EXPECT_EQ(engine->fulladPriority, c.inter_list);
    EXPECT_EQ(engine->videoadPriority, c.video_list);
    EXPECT_EQ(engine->bannerId, c.banner_id);
    EXPECT_EQ(engine->fullAdId, c.full_id);
    EXPECT_EQ(engine->rewardAdId, c.reward_id);
    EXPECT_EQ(engine->fulladType, c.mode);
    EXPECT_EQ(vendor->count("initialise") > 0, c.vendor_started);
    EXPECT_EQ(!qv::adcolony_sdk(*world).configurations().empty(), c.adcolony_configured);
}

INSTANTIATE_TEST_SUITE_P(Cases, AdsAnswer, ::testing::ValuesIn(kAnswers), [](const auto& info) {
    std::string n;
    // gtest accepts only letters, digits and underscores here, so "banner 4#3" becomes
    // "banner_4_3". The cast is needed because isalnum is undefined for negative char values.
    for (char ch : std::string(info.param.name)) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return n;
});

enum class Broken { Down, ClosesAtOnce, Status500, Silent };
// Indexed by the value of Broken, so both must keep the same order and length.
const char* const kBrokenNames[] = {"Down", "ClosesAtOnce", "Status500", "Silent"};

class AdsBrokenServer : public AdsFetch, public ::testing::WithParamInterface<Broken> {};

TEST_P(AdsBrokenServer, LeavesNoAdAndNoOtherEffect) {
    int port = 0;
    switch (GetParam()) {
        case Broken::Down:
            port = closed_port();
            break;
        case Broken::ClosesAtOnce:
        case Broken::Silent:
            // Held by the fixture and not by this block, so it keeps listening until the world has
            // been torn down.
            raw = std::make_unique<RawListener>(GetParam() == Broken::ClosesAtOnce);
            port = raw->port();
            break;
        case Broken::Status500: {
            ConfigAnswers answers;
            for (auto& [path, answer] : answers.by_path) answer.status = 500;
            serve(answers);
            port = server->port();
            break;
        }
    }
    boot(local(port));
    const bool silent = GetParam() == Broken::Silent;
    if (silent) {
        // No answer will come to wait for, so a fixed, short run of frames is used; it must end
        // before the requests reach their time-out.
        for (int i = 0; i < 120; ++i) {
            world->step();
            web->wait(1);
        }
        EXPECT_FALSE(answered()) << "a silent server keeps its requests waiting";
        // Still the starting codes, as no routine has finished; after a failed fetch the two codes
        // below are 3 instead.
        EXPECT_EQ(engine->bannerId, 3);
        EXPECT_EQ(engine->fullAdId, 1);
        EXPECT_EQ(engine->rewardAdId, 1);
    } else {
        ASSERT_TRUE(run_until_answered());
        EXPECT_EQ(engine->fullAdId, 3);
        EXPECT_EQ(engine->rewardAdId, 3);
    }
    EXPECT_TRUE(engine->bannerPriority.empty());
    EXPECT_TRUE(engine->fulladPriority.empty());
    EXPECT_TRUE(engine->videoadPriority.empty());
    EXPECT_EQ(vendor->calls().size(), 0u) << "no network started";
    EXPECT_TRUE(qv::adcolony_sdk(*world).configurations().empty());

    int inter_loading = 0, sorry = 0;
    // The lambdas hold references to locals and the events are static, so both subscriptions must
    // be removed before the test returns. The checks in between are EXPECTs, which do not leave
    // early.
    AdEngine::OnInterLoadingAd.subscribe(this, "count", [&] { ++inter_loading; });
    AdEngine::OnSorryPrompt.subscribe(this, "count", [&] { ++sorry; });
    engine->UnHide_Ads();
    engine->fullAd();
    engine->videoAd();
    const auto frames = world->time().frame_count();
    world->step_frames(60);
    // With nothing to show, the three ad calls must not stop the world from stepping.
    EXPECT_EQ(world->time().frame_count(), frames + 60);
    EXPECT_FALSE(engine->is_banner);
    // The three calls together raise the loading event once and the sorry prompt not at all.
    EXPECT_EQ(inter_loading, 1);
    EXPECT_EQ(sorry, 0);
    EXPECT_EQ(vendor->calls().size(), 0u);
    AdEngine::OnInterLoadingAd.unsubscribe_all(this);
    AdEngine::OnSorryPrompt.unsubscribe_all(this);
}

INSTANTIATE_TEST_SUITE_P(Cases, AdsBrokenServer,
                         ::testing::Values(Broken::Down, Broken::ClosesAtOnce, Broken::Status500,
                                           Broken::Silent),
                         [](const auto& info) {
                             return std::string(kBrokenNames[static_cast<int>(info.param)]);
                         });

}  // namespace
