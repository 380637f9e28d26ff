// A configuration server that hangs, trickles or never reads: every request ends at its time-out
// with one log line, and the ad engine goes on as it does after any failed fetch. The limits are
// short here (a fraction of a second) so the tests stay quick; the game's own are settings.
#include "ads/ad_engine.h"
#include "ads/ads_manager.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/net/web_requests.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// A loopback server that misbehaves on purpose. It takes connections (or not) on its own thread
// and answers never, or one byte, until the test ends.
class StubbornServer {
public:
    enum class Way { Hangs, Trickles, NeverReads };

    explicit StubbornServer(Way way) : way_(way) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        socklen_t len = sizeof addr;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        EXPECT_EQ(listen(listener_, 16), 0);
        EXPECT_EQ(pipe(wake_), 0);
        // Never reading: the kernel completes the connection and holds the request unread.
        if (way_ != Way::NeverReads) thread_ = std::thread([this] { serve(); });
    }
    ~StubbornServer() {
        if (write(wake_[1], "x", 1) != 1) ADD_FAILURE() << "cannot wake the server";
        if (thread_.joinable()) thread_.join();
        for (int fd : clients_) close(fd);
        for (int fd : {listener_, wake_[0], wake_[1]}) close(fd);
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    void serve() {
        for (;;) {
            pollfd fds[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
            if (poll(fds, 2, -1) < 0 || fds[1].revents) return;
            const int client = accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            clients_.push_back(client);
            char request[4096];
            (void)!read(client, request, sizeof request);  // the request's first part; the rest waits
            if (way_ == Way::Trickles) {
                const char* start = "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n4";
                (void)!write(client, start, std::char_traits<char>::length(start));
            }
        }
    }

    Way way_;
    int listener_ = -1;
    int wake_[2] = {-1, -1};
    int port_ = 0;
    std::thread thread_;
    std::vector<int> clients_;
};

struct Stubborn {
    const char* name;
    StubbornServer::Way way;
    qv::WebLimits limits;
    const char* curl_says;  // part of the time-out's message
    friend void PrintTo(const Stubborn& c, std::ostream* os) { *os << c.name; }
};

class StubbornConfigServer : public testing::TestWithParam<Stubborn> {};

TEST_P(StubbornConfigServer, RequestEndsAtItsTimeOutWithOneLogLine) {
    StubbornServer server(GetParam().way);
    qv::World world(1);
    auto& web = world.install(std::make_shared<qv::WebRequests>(GetParam().limits));
    qv::log::Capture log;
    std::optional<qv::WebResponse> r;
    const std::string url = server.url("/sdk/banner.aspx");
    web.post_form(url, {{"id", "x"}}, [&](const qv::WebResponse& resp) { r = resp; });
    int frames = 0;
    // Frames go on meanwhile; the wait between them stands in for the rest of a frame's work.
    for (; frames < 1000 && !r; ++frames) {
        world.step();
        web.wait(10);
    }
    ASSERT_TRUE(r) << "still pending after " << frames << " frames";
    EXPECT_TRUE(r->timed_out);
    EXPECT_FALSE(r->ok());
    EXPECT_NE(r->error.find(GetParam().curl_says), std::string::npos) << r->error;
    EXPECT_EQ(web.pending(), 0);
    ASSERT_EQ(log.count("web: POST " + url + " failed: timed out: "), 1);
    EXPECT_EQ(log.lines().size(), 1u);
}

qv::WebLimits short_limits(long total_ms) {
    qv::WebLimits l;
    l.connect_ms = 300;
    l.total_ms = total_ms;
    l.slow_bytes_per_second = 16;
    l.slow_seconds = 1;
    return l;
}

INSTANTIATE_TEST_SUITE_P(
    Net, StubbornConfigServer,
    testing::Values(Stubborn{"Hangs", StubbornServer::Way::Hangs, short_limits(400), "timed out after"},
                    Stubborn{"NeverReads", StubbornServer::Way::NeverReads, short_limits(400), "timed out after"},
                    // Well inside its total time, the trickle is cut by the slow-transfer limit.
                    Stubborn{"Trickles", StubbornServer::Way::Trickles, short_limits(20000), "too slow"}),
    [](const auto& info) { return std::string(info.param.name); });

// The whole fetch against a server that hangs: the engine logs each of its four requests once and
// goes on as after any failed fetch, with empty lists and its first codes.
TEST(StubbornConfigServerAndTheAdEngine, FetchesEndAndTheEngineGoesOn) {
    StubbornServer server(StubbornServer::Way::Hangs);
    AdsManager::ResetStatics();
    AdEngine::ResetStatics();
    qv::World world(1);
    auto settings = std::make_shared<qv::Settings>();
    settings->set("ads.server", server.url(""));
    world.install<qv::Settings>(settings);
    world.install(std::make_shared<qv::WebRequests>(short_limits(300)));
    ensure_ads_manager(world);
    AdEngine& engine = world.create("AdEngine").add_component<AdEngine>();
    engine.internet_reachable = [] { return true; };
    qv::log::Capture log;
    auto waiting = [&] {
        return engine.running_routines("WaitForRequestBanner") + engine.running_routines("WaitForRequestIntertetial") +
               engine.running_routines("WaitForRequestVideo");
    };
    world.step();
    ASSERT_EQ(waiting(), 3);
    for (int i = 0; i < 1000 && waiting() > 0; ++i) {
        world.service<qv::WebRequests>().wait(10);
        world.step();
    }
    EXPECT_EQ(waiting(), 0) << "every configuration request has ended";
    EXPECT_EQ(log.count("failed: timed out"), 3 + (engine.url.empty() ? 0 : 1)) << "one line each";
    for (const char* path : {"/sdk/banner.aspx", "/sdk/inter.aspx", "/sdk/reward.aspx"})
        EXPECT_EQ(log.count(std::string("web: POST ") + server.url(path) + " failed: timed out"), 1) << path;
    EXPECT_TRUE(engine.bannerPriority.empty());
    EXPECT_EQ(engine.bannerId, 3);
}

}  // namespace
