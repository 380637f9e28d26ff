// Scripts type text as a keyboard would, into the field that has the focus.
#include <gtest/gtest.h>

#include "platform/input/script.h"

namespace {

TEST(InputScriptTyping, TypeLinesCarryTheirText) {
    qv::Script script;
    std::string error;
    ASSERT_TRUE(qv::parse_script("1 type \"It keeps crashing, please fix\"\n2 type ok\n", script, error))
        << error;
    ASSERT_EQ(script.events.size(), 2u);
    EXPECT_EQ(script.events[0].kind, qv::ScriptEvent::Kind::Type);
    EXPECT_EQ(script.events[0].target, "It keeps crashing, please fix");
    EXPECT_EQ(script.events[1].target, "ok");
    EXPECT_FALSE(qv::parse_script("0 back\n1 type\n", script, error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_NE(error.find("type"), std::string::npos) << error;
}

}  // namespace
