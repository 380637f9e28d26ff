// Analytics: the JSON line of each event, the file beside the save, and a file that cannot be written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/services/analytics.h"

namespace {

namespace fs = std::filesystem;

// Feeds events to Analytics objects and compares what they hold in memory with what read_file
// finds in the file they write. Each test that touches the disk takes a folder named after itself
// and the process id, so tests running side by side stay apart. The folder is cleared but not
// created here: a test that puts something in it first must create it, while another relies on
// Analytics to do so. Separate runs are played by separate Analytics objects on the same path.
fs::path fresh_dir() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    const char* root = std::getenv("QV_TEST_TMP");
    const fs::path dir = (root ? fs::path(root) : fs::temp_directory_path() / "quorvik-tests") /
                         (std::string("analytics.") + info->name() + "." + std::to_string(getpid()));
    fs::remove_all(dir);
    return dir;
}

TEST(Analytics, EventLineHasNameParamsAndUtcTime) {
    qv::Analytics a;
    // The trailing space and the inner quotes are deliberate: parsing the line back must return
    // both values unchanged, so escaping and trimming are covered together.
    a.custom_event("ad_step", {{"AdUnitID_ANDROID", "Rewarded_Android :Load "}, {"quote", "say \"hi\""}});
    ASSERT_EQ(a.events().size(), 1u);
    const auto j = nlohmann::json::parse(qv::Analytics::to_json_line(a.events()[0]));
    EXPECT_EQ(j["event"], "ad_step");
    EXPECT_EQ(j["params"]["AdUnitID_ANDROID"], "Rewarded_Android :Load ");
    EXPECT_EQ(j["params"]["quote"], "say \"hi\"");
    const std::string time = j["time"];
    // Ten characters of date, the T, eight of time and the Z make 20, so fractions of a second or
    // a numeric offset would fail here.
    ASSERT_EQ(time.size(), 20u) << time;  // 2026-01-02T03:04:05Z
    EXPECT_EQ(time[4], '-');
    EXPECT_EQ(time[10], 'T');
    EXPECT_EQ(time.back(), 'Z');
    EXPECT_TRUE(a.file().empty()) << "no file without a save";
}

TEST(Analytics, EventsAreAppendedBesideTheSaveAndReadBack) {
    const fs::path dir = fresh_dir();
    const fs::path file = qv::Analytics::file_beside(dir / "prefs.sqlite3");
    EXPECT_EQ(file, dir / "analytics.jsonl");
    // With no save path there is no folder to sit beside, so the answer is an empty path, not a
    // bare file name.
    EXPECT_TRUE(qv::Analytics::file_beside({}).empty());
    {
        // The inner block destroys this object before the second one opens the file, as the end of
        // one run and the start of the next.
        qv::Analytics first(file);  // makes the missing folder
        first.custom_event("one", {{"k", "1"}});
    }
    qv::Analytics second(file);
    second.custom_event("two", {});
    { std::ofstream(file, std::ios::app) << "not json\n"; }
    const auto events = qv::Analytics::read_file(file);
    ASSERT_EQ(events.size(), 2u) << "a later run appends; a broken line is skipped";
    EXPECT_EQ(events[0].name, "one");
    EXPECT_EQ(events[0].params.at("k"), "1");
    EXPECT_EQ(events[1].name, "two");
    // The time is fixed when the event is recorded and written out as it stands, so the copy in
    // memory and the one read back agree exactly.
    EXPECT_EQ(events[1].time, second.events()[0].time);
    fs::remove_all(dir);
}

TEST(Analytics, ALongRunStreamsEveryEventButKeepsOnlyTheLatestInMemory) {
    const fs::path dir = fresh_dir();
    const fs::path file = dir / "analytics.jsonl";
    // Three times the memory limit, so events must be dropped from memory while the file still has
    // to hold them all.
    const int sent = static_cast<int>(qv::Analytics::kRecent) * 3;
    {
        qv::Analytics a(file);
        for (int i = 0; i < sent; ++i) a.custom_event("step", {{"n", std::to_string(i)}});
        ASSERT_EQ(a.events().size(), qv::Analytics::kRecent);
        EXPECT_EQ(a.events().back().params.at("n"), std::to_string(sent - 1));
        // Streamed as they happen: the file is whole while the run goes on.
        EXPECT_EQ(qv::Analytics::read_file(file).size(), static_cast<size_t>(sent));
    }
    fs::remove_all(dir);
}

TEST(Analytics, AnOverlongFileMakesWayForTheNewRun) {
    const fs::path dir = fresh_dir();
    fs::create_directories(dir);
    const fs::path file = dir / "analytics.jsonl";
    const std::string old_line = qv::Analytics::to_json_line({"old", {}, "2026-01-01T00:00:00Z"}) + "\n";
    {
        std::ofstream out(file, std::ios::binary);
        // n counts the bytes already written and the loop stops once it passes the limit, so the
        // file ends up over kMaxFileBytes by at most one line.
        for (uintmax_t n = 0; n <= qv::Analytics::kMaxFileBytes; n += old_line.size()) out << old_line;
    }
    qv::Analytics a(file);
    a.custom_event("new", {});
    const auto events = qv::Analytics::read_file(file);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "new");
    EXPECT_GT(fs::file_size(dir / "analytics.jsonl.1"), qv::Analytics::kMaxFileBytes) << "kept once, beside it";
    fs::remove_all(dir);
}

TEST(Analytics, AFileThatCannotBeWrittenWarnsOnceAndKeepsEventsInMemory) {
    const fs::path dir = fresh_dir();
    // A folder under the file's name makes opening it for writing fail even for root, which
    // permission bits would not.
    fs::create_directories(dir / "analytics.jsonl");  // a folder where the file should be
    // Capturing starts before the Analytics object exists, so a warning from its constructor is
    // counted as well as one from a later event.
    qv::log::Capture log;
    qv::Analytics a(dir / "analytics.jsonl");
    a.custom_event("one", {});
    a.custom_event("two", {});
    EXPECT_EQ(log.count("analytics: cannot write"), 1);
    EXPECT_EQ(a.events().size(), 2u);
    fs::remove_all(dir);
}

}  // namespace
