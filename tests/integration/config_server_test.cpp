// The local ad configuration server answers as configured and logs each request with its form
// fields in order, as the game's web requests send them.
#include "config_server.h"
#include "platform/core/world.h"
#include "platform/net/web_requests.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

namespace {

using quorvik::tools::ConfigAnswers;
using quorvik::tools::ConfigServer;

class ConfigServerTest : public ::testing::Test {
protected:
    // Turns the asynchronous request into a blocking call: the callback fills r while web.wait()
    // moves the network along. A null form sends a GET, otherwise the fields go as a POST.
    qv::WebResponse fetch(const std::string& path, const qv::FormFields* form) {
        std::optional<qv::WebResponse> r;
        const std::string url = "http://127.0.0.1:" + std::to_string(server->port()) + path;
        auto done = [&](const qv::WebResponse& resp) { r = resp; };
        form ? web.post_form(url, *form, done) : web.get(url, done);
        for (int i = 0; i < 500 && !r; ++i) web.wait(10);
        // If no answer came within the 500 waits, status 0 and an empty body make the caller's
        // checks fail.
        return r.value_or(qv::WebResponse{0, "", "no answer"});
    }
    void serve(ConfigAnswers answers) {
        server = std::make_unique<ConfigServer>(std::move(answers), log);
        server->start();
    }
    // Declared before the server, which keeps writing to it, so it is destroyed after the server.
    std::ostringstream log;
    std::unique_ptr<ConfigServer> server;
    qv::WebRequests web;
};

TEST_F(ConfigServerTest, AnswersEachResourceAndLogsTheFormInOrder) {
    ConfigAnswers answers;
    std::string error;
    // A line that begins with "#" is a comment, yet a "#" inside a value is kept as part of the
    // body.
    ASSERT_TRUE(answers.read("# test answers\nbanner = 6#3\ninter = 3#x#4~2\nreward.status = 500\n", error)) << error;
    serve(answers);
    EXPECT_EQ(fetch("/android/jsads1.aspx", nullptr).status, 200);
    const qv::FormFields form = {{"id", "abc"}, {"AppId", "12"}, {"model", "A & B = C"}};
    EXPECT_EQ(fetch("/sdk/banner.aspx", &form).body, "6#3");
    EXPECT_EQ(fetch("/sdk/inter.aspx", &form).body, "3#x#4~2");
    EXPECT_EQ(fetch("/sdk/reward.aspx", &form).status, 500);
    // Stopped before the log is read, so that no request is still being logged.
    server->stop();
    const std::string text = log.str();
    EXPECT_NE(text.find("GET /android/jsads1.aspx -> 200"), std::string::npos) << text;
    EXPECT_NE(text.find("POST /sdk/banner.aspx id=\"abc\" AppId=\"12\" model=\"A & B = C\" -> 200"), std::string::npos)
        << text;
    EXPECT_NE(text.find("POST /sdk/reward.aspx id=\"abc\""), std::string::npos) << text;
}

TEST(ConfigAnswersFile, NamesTheBadLine) {
    ConfigAnswers answers;
    std::string error;
    EXPECT_FALSE(answers.read("banner = 4\nvideo = 3\n", error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    // A status has to be a number.
    EXPECT_FALSE(answers.read("inter.status = lots\n", error));
}

}  // namespace
