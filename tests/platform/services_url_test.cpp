// Opening store pages: only plain web addresses reach the system's opener, whatever the settings say.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/services/url_opener.h"

namespace {

// Rows of an address and its expected answer each run through a new qv::UrlOpener, where the
// return value, the backend call and the log line must agree. A second test leaves the backend
// unset.
struct UrlCase {
    const char* url;
    bool opens;
};

const UrlCase kUrls[] = {
    {"https://store.example.com/apps/details?id=com.quorvik.game", true},
    {"http://127.0.0.1:8765/page", true},
    {"file:///etc/passwd", false},
    {"javascript:alert(1)", false},
    {"--help", false},
    {"https://", false},
    {"https:///path", false},
    {"https://a.example/x y", false},
    {"https://a.example/\"; rm -rf ~", false},
    {"https://a.example/\n", false},
    {"HTTPS://A.EXAMPLE", false},  // spelled as the settings never do: refused rather than guessed at
    {"", false},
};

TEST(UrlOpener, OnlyPlainWebAddressesReachTheBackend) {
    for (const UrlCase& c : kUrls) {
        SCOPED_TRACE(c.url);
        qv::UrlOpener opener;
        std::vector<std::string> handed;
        // The backend always succeeds, so a false from open() means that the address itself was
        // refused.
        opener.backend = [&](const std::string& url) {
            handed.push_back(url);
            return true;
        };
        qv::log::Capture log;
        EXPECT_EQ(opener.open(c.url), c.opens);
        EXPECT_EQ(handed.size(), c.opens ? 1u : 0u);
        EXPECT_EQ(log.contains("not an http or https address"), !c.opens);
    }
    // The prefix has 18 characters, so this address has 3018. Its characters are all acceptable,
    // which leaves length as the reason for the refusal.
    EXPECT_FALSE(qv::openable_url(std::string("https://a.example/") + std::string(3000, 'a')));
}

TEST(UrlOpener, WithoutABackendThePageIsNotedAndLogged) {
    qv::UrlOpener opener;
    qv::log::Capture log;
    // Having no backend counts as success.
    EXPECT_TRUE(opener.open("https://store.example.com/x"));
    EXPECT_EQ(opener.opened(), std::vector<std::string>{"https://store.example.com/x"});
    EXPECT_TRUE(log.contains("https://store.example.com/x"));
}

}  // namespace
