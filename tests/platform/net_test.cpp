// Web requests against a real HTTP server on loopback: answers, forms in order, failures, and a
// server that never answers, which must not hold up a frame.
#include "platform/core/world.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/net/web_requests.h"

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

// curl_easy_init as the tests see it (the program is linked with --wrap=curl_easy_init): the real
// one, unless a test makes handle creation fail.
namespace {
bool fail_handle_creation = false;
}
extern "C" CURL* __real_curl_easy_init();
extern "C" CURL* __wrap_curl_easy_init() { return fail_handle_creation ? nullptr : __real_curl_easy_init(); }

namespace {

// A loopback server on a free port, serving on its own thread while the test runs.
class LocalServer {
public:
    LocalServer() {
        server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("4#3", "text/plain"); });
        server_.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            last_body_ = req.body;
            last_type_ = req.get_header_value("Content-Type");
            res.set_content("ok", "text/plain");
        });
        server_.Get("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        server_.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(qv::WebRequests::kMaxBody + 1, 'x'), "text/plain");
        });
        server_.Get("/silent", [this](const httplib::Request&, httplib::Response&) {
            std::unique_lock lock(mutex_);
            released_.wait(lock, [this] { return release_; });
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() before the accept loop runs would be lost, and the thread would never end.
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~LocalServer() {
        {
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    std::string last_body() {
        std::lock_guard lock(mutex_);
        return last_body_;
    }
    std::string last_type() {
        std::lock_guard lock(mutex_);
        return last_type_;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    std::string last_body_, last_type_;
};

class WebRequestsTest : public ::testing::Test {
protected:
    // Runs frames, letting the network move between them, until `r` is filled (at most ~5 s).
    void until_done(const std::optional<qv::WebResponse>& r) {
        for (int i = 0; i < 500 && !r; ++i) {
            web.wait(10);
            world.step();
        }
    }
    LocalServer server;
    qv::World world{1};
    qv::WebRequests& web = world.install(std::make_shared<qv::WebRequests>());
};

TEST_F(WebRequestsTest, GetBringsBackStatusAndBody) {
    std::optional<qv::WebResponse> r;
    web.get(server.url("/hello"), [&](const qv::WebResponse& resp) { r = resp; });
    EXPECT_EQ(web.pending(), 1);
    until_done(r);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->ok()) << r->error;
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->body, "4#3");
    EXPECT_EQ(web.pending(), 0);
}

TEST_F(WebRequestsTest, FormFieldsArriveInOrderAndIntact) {
    const qv::FormFields fields = {{"appid", "quorvik"}, {"model", "Acme One & Two = 3"}, {"os", "Linux 6.1"}};
    std::optional<qv::WebResponse> r;
    web.post_form(server.url("/form"), fields, [&](const qv::WebResponse& resp) { r = resp; });
    until_done(r);
    ASSERT_TRUE(r && r->ok()) << (r ? r->error : "no answer");
    EXPECT_EQ(server.last_type(), "application/x-www-form-urlencoded");
    EXPECT_EQ(server.last_body(), "appid=quorvik&model=Acme%20One%20%26%20Two%20%3D%203&os=Linux%206.1");
    // What a form parser makes of it is what was sent.
    httplib::Params parsed;
    httplib::detail::parse_query_text(server.last_body(), parsed);
    EXPECT_EQ(parsed.find("model")->second, "Acme One & Two = 3");
}

struct Failure {
    const char* name;
    const char* path;  // empty: nothing listens there
    long status;
    bool error;
};

class WebFailures : public WebRequestsTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(WebFailures, EndInOneCallbackThatSaysWhat) {
    const Failure& f = GetParam();
    std::optional<qv::WebResponse> r;
    int calls = 0;
    const std::string url = *f.path ? server.url(f.path) : "http://127.0.0.1:1/closed";
    web.get(url, [&](const qv::WebResponse& resp) {
        r = resp;
        ++calls;
    });
    until_done(r);
    for (int i = 0; i < 10; ++i) world.step();
    ASSERT_TRUE(r);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(r->ok());
    EXPECT_EQ(r->status, f.status);
    EXPECT_EQ(!r->error.empty(), f.error) << r->error;
}

INSTANTIATE_TEST_SUITE_P(WebRequests, WebFailures,
                         ::testing::Values(Failure{"Refused", "", 0, true}, Failure{"ServerError", "/broken", 500, false},
                                           Failure{"TooLarge", "/huge", 200, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebRequestsTest, ASilentServerHoldsNoFrameAndQuittingDropsIt) {
    bool called = false;
    web.get(server.url("/silent"), [&](const qv::WebResponse&) { called = true; });
    for (int i = 0; i < 120; ++i) world.step();  // two seconds of frames, none of them waiting
    EXPECT_FALSE(called);
    EXPECT_EQ(web.pending(), 1);
    web.abort_all();
    EXPECT_TRUE(called);
    EXPECT_EQ(web.pending(), 0);
}

TEST_F(WebRequestsTest, RequestsGoOutAtTheNextPumpAndAnAbortBeforeThatSendsNothing) {
    // A run that asks and quits before its first frame never sets up the network at all.
    std::optional<qv::WebResponse> early;
    web.post_form(server.url("/form"), {{"first", "1"}}, [&](const qv::WebResponse& r) { early = r; });
    EXPECT_EQ(web.pending(), 1);
    web.abort_all();
    ASSERT_TRUE(early);
    EXPECT_EQ(early->error, "aborted");
    std::optional<qv::WebResponse> r;
    web.post_form(server.url("/form"), {{"second", "2"}}, [&](const qv::WebResponse& resp) { r = resp; });
    until_done(r);
    ASSERT_TRUE(r && r->ok()) << (r ? r->error : "no answer");
    EXPECT_EQ(server.last_body(), "second=2") << "the aborted form never went out";
}

TEST_F(WebRequestsTest, WithALoaderRequestsWaitUntilCurlIsLoaded) {
    // The window's way: curl loads on a worker, and no frame waits for it meanwhile.
    static bool started = false, ready = false;
    qv::WebRequests::set_loader({[] { started = true; }, [] { return ready; }});
    std::optional<qv::WebResponse> r;
    web.post_form(server.url("/form"), {{"late", "1"}}, [&](const qv::WebResponse& resp) { r = resp; });
    EXPECT_TRUE(started) << "the first request starts the load";
    for (int i = 0; i < 30; ++i) world.step();
    EXPECT_FALSE(r);
    EXPECT_EQ(web.pending(), 1);
    EXPECT_EQ(server.last_body(), "") << "nothing went out before curl was there";
    ready = true;
    until_done(r);
    qv::WebRequests::set_loader({});
    ASSERT_TRUE(r && r->ok()) << (r ? r->error : "no answer");
    EXPECT_EQ(server.last_body(), "late=1");
}

TEST_F(WebRequestsTest, ARequestThatCannotStartEndsAtTheNextPumpNotInsideTheCall) {
    fail_handle_creation = true;
    std::vector<std::string> ended;
    qv::log::Capture log;
    // A form request: its body used to be set on a transfer already freed by the failed start.
    web.post_form(server.url("/form"), {{"id", "x"}}, [&](const qv::WebResponse& r) { ended.push_back("post " + r.error); });
    web.get(server.url("/hello"), [&](const qv::WebResponse& r) {
        ended.push_back("get " + r.error);
        // Starting another from the callback is fine: it waits for the pump after.
        web.get(server.url("/hello"), [&](const qv::WebResponse& again) { ended.push_back("again " + again.error); });
    });
    EXPECT_TRUE(ended.empty()) << "no callback runs inside get or post_form";
    EXPECT_EQ(web.pending(), 2);
    world.step();  // they go out, or fail to, at the pump
    fail_handle_creation = false;
    EXPECT_EQ(ended, (std::vector<std::string>{"post cannot start a request", "get cannot start a request"}));
    EXPECT_EQ(log.count("cannot start a request"), 2);
    EXPECT_EQ(web.pending(), 1);
    std::optional<qv::WebResponse> last;
    web.get(server.url("/hello"), [&](const qv::WebResponse& r) { last = r; });
    until_done(last);
    ASSERT_TRUE(last && last->ok());
}

TEST_F(WebRequestsTest, EveryFailureIsOneInfoLineWithStatusAndSize) {
    std::optional<qv::WebResponse> broken, huge, fine;
    qv::log::Capture log;
    web.get(server.url("/broken"), [&](const qv::WebResponse& r) { broken = r; });
    until_done(broken);
    web.get(server.url("/huge"), [&](const qv::WebResponse& r) { huge = r; });
    until_done(huge);
    web.get(server.url("/hello"), [&](const qv::WebResponse& r) { fine = r; });
    until_done(fine);
    ASSERT_EQ(log.lines().size(), 2u) << "a request that works says nothing";
    EXPECT_EQ(log.lines()[0], "web: GET " + server.url("/broken") + " failed: status 500, 0 bytes");
    EXPECT_EQ(log.lines()[1].rfind("web: GET " + server.url("/huge") + " failed: the answer is larger than 64 KiB; status 200, ", 0),
              0u)
        << log.lines()[1];
}

TEST(WebLimitsFromSettings, ReadSecondsAndKeepDefaultsForNonsense) {
    qv::Settings s;
    s.set("net.connect_timeout", "1.5");
    s.set("net.total_timeout", "nan");
    s.set("net.slow_bytes_per_second", "100");
    s.set("net.slow_seconds", "-4");
    const qv::WebLimits limits = qv::web_limits_from(s);
    EXPECT_EQ(limits.connect_ms, 1500);
    EXPECT_EQ(limits.total_ms, qv::WebLimits{}.total_ms);
    EXPECT_EQ(limits.slow_bytes_per_second, 100);
    EXPECT_EQ(limits.slow_seconds, qv::WebLimits{}.slow_seconds);
}

TEST(WebForm, EncodesEveryReservedCharacter) {
    EXPECT_EQ(qv::WebRequests::encode_form({{"a b", "x&y=z"}, {"empty", ""}, {"utf8", "é"}}),
              "a%20b=x%26y%3Dz&empty=&utf8=%C3%A9");
}

}  // namespace
