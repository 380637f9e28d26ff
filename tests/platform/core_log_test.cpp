// The log capture tests rely on: every level is recorded while a capture lives, whatever the
// console shows, and each capture sees only what was logged during its life.
#include <gtest/gtest.h>

#include "platform/core/log.h"

namespace {

TEST(CoreLogCapture, RecordsEveryLevelInOrder) {
    qv::log::set_console_level("error");
    qv::log::Capture log;
    qv::log::debug("door {} opened", 3);
    qv::log::info("level loaded");
    qv::log::warn("slow frame");
    qv::log::error("no scene \"{}\"", "x");
    qv::log::set_console_level("info");
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"door 3 opened", "level loaded", "slow frame", "no scene \"x\""}));
    EXPECT_TRUE(log.contains("scene"));
    EXPECT_EQ(log.count("o"), 4);
    EXPECT_FALSE(log.contains("nothing like this"));
    log.clear();
    EXPECT_TRUE(log.lines().empty());
}

TEST(CoreLogCapture, EachCaptureSeesItsOwnLifeOnly) {
    qv::log::Capture outer;
    qv::log::info("before");
    {
        qv::log::Capture inner;
        qv::log::info("during");
        EXPECT_EQ(inner.lines(), (std::vector<std::string>{"during"}));
    }
    qv::log::info("after");
    EXPECT_EQ(outer.lines(), (std::vector<std::string>{"before", "during", "after"}));
}

TEST(CoreLogCapture, ConsoleLevelsAreCheckedByName) {
    EXPECT_TRUE(qv::log::set_console_level("warn"));
    EXPECT_TRUE(qv::log::set_console_level("off"));
    EXPECT_FALSE(qv::log::set_console_level("loud"));
    EXPECT_TRUE(qv::log::set_console_level("info"));
}

}  // namespace
