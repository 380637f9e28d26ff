// The configuration server's answers as the ad engine reads them: every odd body the server may
// send ends in a list of supported codes, possibly empty, and never in a fault.
#include "ads/ad_config_answer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Codes = std::vector<int32_t>;
const Codes kSupported = {3, 4};

struct ListCase {
    const char* body;
    Codes read;       // before the filter
    Codes supported;  // after it
};

class CodeList : public ::testing::TestWithParam<ListCase> {};

TEST_P(CodeList, ReadsUpToTheFirstBadPieceThenKeepsTheSupportedOnes) {
    Codes list;
    read_codes(GetParam().body, list);
    EXPECT_EQ(list, GetParam().read);
    keep_supported(list, kSupported);
    EXPECT_EQ(list, GetParam().supported);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CodeList,
    ::testing::Values(ListCase{"4#3", {4, 3}, {4, 3}}, ListCase{"6#3", {6, 3}, {3}}, ListCase{"6#7", {6, 7}, {}},
                      ListCase{"3#x#4", {3}, {3}}, ListCase{"3", {3}, {3}}, ListCase{"", {}, {}},
                      ListCase{" 4 # 3 ", {4, 3}, {4, 3}}, ListCase{"#3", {}, {}}, ListCase{"3##4", {3}, {3}},
                      ListCase{"3#", {3}, {3}}, ListCase{"+3#-4", {3, -4}, {3}},
                      ListCase{"3#2147483648", {3}, {3}}, ListCase{"3#4~2", {3}, {3}},
                      ListCase{"4#4#3", {4, 4, 3}, {4, 4, 3}}));

struct InterCase {
    const char* body;
    Codes list;
    int32_t mode;  // starts at 1
};

class InterstitialAnswer : public ::testing::TestWithParam<InterCase> {};

TEST_P(InterstitialAnswer, ModeAfterTheLastTildeCodesBeforeTheFirst) {
    Codes list;
    int32_t mode = 1;
    read_interstitial_answer(GetParam().body, list, mode);
    EXPECT_EQ(list, GetParam().list);
    EXPECT_EQ(mode, GetParam().mode);
}

INSTANTIATE_TEST_SUITE_P(Answers, InterstitialAnswer,
                         ::testing::Values(InterCase{"3#4~2", {3, 4}, 2}, InterCase{"3#4~1", {3, 4}, 1},
                                           InterCase{"3#4", {}, 1},     // "3#4" is no number: nothing
                                           InterCase{"3", {}, 3},       // a mode, but no "~": no list
                                           InterCase{"4~1~2", {4}, 2},  // last "~" for the mode
                                           InterCase{"", {}, 1}, InterCase{"~2", {}, 2},
                                           InterCase{"3#x~2", {3}, 2}, InterCase{"3#4~", {}, 1}));

}  // namespace
