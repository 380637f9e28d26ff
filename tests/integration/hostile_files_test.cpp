// Every kind of file the game reads, made hostile: nested too deep, numbers too large or not
// numbers, too big, not a file at all, a path out of the assets folder. Each is refused with a
// message naming the file, the place and the rule, and nothing crashes, hangs or grows without
// bound. Files from other systems (CRLF lines, a byte order mark) are read as they mean.
#include "app/settings_files.h"
#include "game_process.h"
#include "platform/core/log.h"
#include "platform/core/templates.h"
#include "platform/core/world.h"
#include "platform/input/script.h"
#include "platform/save_fixture.h"
#include "support/harness.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

// `n` must be zero or more: a negative count would become a huge size in the cast, and the reserve
// would throw. The single reservation matters because the cases ask for up to 100000 copies.
std::string repeat(std::string_view s, int n) {
    std::string out;
    out.reserve(s.size() * static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// The parent folders are made first, so a case may name a file in a folder that does not exist
// yet.
void write(const fs::path& p, std::string_view text) {
    fs::create_directories(p.parent_path());
    save_test::write_bytes(p, text);
}

// A file of `bytes` that takes no room: only its size is ever looked at.
void sparse(const fs::path& p, uintmax_t bytes) {
    // The file has to exist before it can be resized, so an empty one is written first. Growing it
    // then leaves a hole instead of data, which keeps the multi-megabyte cases quick.
    write(p, "");
    fs::resize_file(p, bytes);
}

// Nobody ever opens the other end, so a reader that simply opened this path would block for good;
// the refusal has to come from the file's type. The assertion needs a function returning void, and
// on failure it leaves only this function, not its caller.
void fifo(const fs::path& p) {
    fs::create_directories(p.parent_path());
    ASSERT_EQ(mkfifo(p.c_str(), 0600), 0);
}

// ---- Scripts

struct ScriptCase {
    // The name is also the suffix of the generated test's name, so it must be unique within its
    // suite and hold only letters and digits.
    const char* name;
    std::function<void(const fs::path& file)> make;
    const char* refusal;  // a part of the message; null: the script is read
    // GoogleTest finds this by argument-dependent lookup and prints the name in place of the
    // struct's raw bytes.
    friend void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }
};

class HostileScript : public testing::TestWithParam<ScriptCase> {};

// The case puts something at the route's path, then the loader gets that same path. A refused case
// must return false, with the expected text in the error and no events.
TEST_P(HostileScript, IsRefusedWithItsLineAndRule) {
    const fs::path file = quorvik::test::Harness::temp_dir("hostile_script") / "route.txt";
    GetParam().make(file);
    qv::Script script;
    std::string error;
    const bool read = qv::load_script(file, script, error);
    // The values checked in this branch belong to the one accepted case, CrlfAndByteOrderMark. A
    // second accepted script would have to produce the same three events or need expectations of
    // its own.
    if (!GetParam().refusal) {
        ASSERT_TRUE(read) << error;
        // Two command lines give three events: the hold becomes a press at 0.5 and a release, and
        // the click is the third. The comment line gives none.
        ASSERT_EQ(script.events.size(), 3u);
        EXPECT_EQ(script.events[0].at, 0.5);
        EXPECT_EQ(script.events[1].kind, qv::ScriptEvent::Kind::Release);
        // An exact comparison: a carriage return left over from the CRLF ending would stay on the
        // end of the target and fail here.
        EXPECT_EQ(script.events[2].target, "Panel_levelComplete/btns/nxt_btn");
        return;
    }
    EXPECT_FALSE(read);
    EXPECT_NE(error.find(GetParam().refusal), std::string::npos) << error;
    // NanTime makes this matter: its first line is a good press, so a loader that kept what it had
    // read before the bad line would leave an event behind.
    EXPECT_TRUE(script.events.empty());
}

// The limits appear as literal numbers in the expected messages, so changing one in the loader
// means changing it here. HugeFile is one byte over its limit, while OverlongLine has 5008
// characters against 4096. NanTime puts its fault on the second line to show that lines are
// counted.
INSTANTIATE_TEST_SUITE_P(
    Files, HostileScript,
    testing::Values(
        ScriptCase{"NanTime", [](const fs::path& f) { write(f, "0 press 1 2\nnan press 1 2\n"); },
                   "line 2: expected a time in seconds (0 to 10000000), found \"nan\""},
        ScriptCase{"InfiniteHold", [](const fs::path& f) { write(f, "1 hold 10 20 for inf\n"); },
                   "line 1: hold needs \"for SECONDS\" after its point"},
        ScriptCase{"NanHold", [](const fs::path& f) { write(f, "1 hold world 1 2 for nan\n"); },
                   "line 1: hold needs"},
        ScriptCase{"TimeBeyondAnyRun", [](const fs::path& f) { write(f, "1e300 end\n"); }, "line 1: expected a time"},
        ScriptCase{"NanPoint", [](const fs::path& f) { write(f, "1 press world nan 2\n"); },
                   "line 1: press needs a point"},
        ScriptCase{"HugePoint", [](const fs::path& f) { write(f, "1 move 1e30 2\n"); }, "within ±1000000"},
        ScriptCase{"OverlongLine", [](const fs::path& f) { write(f, "1 click " + std::string(5000, 'x') + "\n"); },
                   "line 1: longer than 4096 characters"},
        ScriptCase{"HugeFile", [](const fs::path& f) { sparse(f, qv::ScriptLimits::kMaxBytes + 1); },
                   "it is larger than 67108864 bytes"},
        ScriptCase{"Fifo", fifo, "it is a FIFO (a named pipe)"},
        ScriptCase{"Folder", [](const fs::path& f) { fs::create_directories(f); }, "it is a folder"},
        ScriptCase{"CrlfAndByteOrderMark",
                   [](const fs::path& f) {
                       // A hex escape runs on through every hex digit after it. Here `#` ends the
                       // last one; text starting with a digit or a letter from a to f would be
                       // swallowed into the byte order mark.
                       write(f, "\xEF\xBB\xBF# written on Windows\r\n0.5 hold world 1 2 for 1\r\n"
                                "3 click Panel_levelComplete/btns/nxt_btn\r\n");
                   },
                   nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Reading this device never reaches an end, so a loader that first read the whole file and then
// judged it would not return.
TEST(HostileScriptFromTheCommandLine, DevZeroIsRefusedAtOnce) {
    qv::Script script;
    std::string error;
    EXPECT_FALSE(qv::load_script("/dev/zero", script, error));
    EXPECT_EQ(error, "it is a device");
}

// ---- Levels and templates

struct LevelCase {
    const char* name;
    // Writes into the asset folder; returns the resource path to instantiate.
    std::function<std::string(const fs::path& assets)> make;
    const char* refusal;  // a part of the logged refusal; null: the level is built
    friend void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }
};

class HostileLevel : public testing::TestWithParam<LevelCase> {};

// The case fills a private asset folder and names the resource, then a bare world instantiates it.
// The checks cover the null result, the recorded refusal and what remains in the world.
TEST_P(HostileLevel, IsRefusedWithTheFileThePlaceAndTheRule) {
    const fs::path assets = quorvik::test::Harness::temp_dir("hostile_level");
    // The folders must stand before the case runs: the link case creates its symlink directly in
    // `templates`, and creating a link does not create its parent folder.
    fs::create_directories(assets / "levels" / "Mode1");
    fs::create_directories(assets / "templates");
    const std::string path = GetParam().make(assets);
    qv::World world;
    world.templates().set_asset_root(assets);
    qv::log::Capture log;
    qv::GameObject* root = world.instantiate(path);
    world.step();  // a refused tree goes at the end of the frame
    if (!GetParam().refusal) {
        EXPECT_NE(root, nullptr) << (log.lines().empty() ? "" : log.lines().back());
        return;
    }
    EXPECT_EQ(root, nullptr);
    // One refusal for the whole instance, recorded under the path asked for. When the trouble lies
    // in a nested template such as "sneaky", the path is still the level's.
    ASSERT_EQ(world.templates().refusals(), 1u);
    EXPECT_EQ(world.templates().last_refusal().path, path);
    const std::string& message = world.templates().last_refusal().message;
    EXPECT_NE(message.find(GetParam().refusal), std::string::npos) << message;
    // The bracket cases feed in files of some 200000 characters, so a message quoting its input
    // would break this bound at once.
    EXPECT_LE(message.size(), 400u) << "a message, not a dump of the file";
    EXPECT_LE(world.objects().size(), 1u) << "nothing of the refused level is left";
}

// The returned path is relative to `levels` and has no extension: levels/Mode1/mode1_lvl1.json is
// asked for as "Mode1/mode1_lvl1".
std::string level(const fs::path& assets, std::string_view json) {
    write(assets / "levels" / "Mode1" / "mode1_lvl1.json", json);
    return "Mode1/mode1_lvl1";
}

// Each step opens an object and an array, so it adds two levels of JSON nesting. With a limit of
// 64, the object of step 33 is already too deep. A depth of 1 gives one parent with a single empty
// child.
std::string nested_children(int depth) {
    return repeat(R"({"name": "n", "children": [)", depth) + "{}" + repeat("]}", depth);
}

// Ten of "fan<n+1>" in each "fan<n>": seven steps make ten million objects.
std::string fan_out(const fs::path& assets) {
    // Each file is tiny and shallow, so neither the size limit nor the nesting limit catches this;
    // only counting objects while templates expand can. fan1 to fan6 refer to the next file, and
    // fan7 holds ten plain leaves.
    for (int n = 1; n <= 7; ++n) {
        std::string children;
        for (int i = 0; i < 10; ++i)
            children += std::string(i ? ", " : "") + (n < 7 ? R"({"template": "fan)" + std::to_string(n + 1) + R"("})"
                                                            : std::string(R"({"name": "leaf"})"));
        write(assets / "templates" / ("fan" + std::to_string(n) + ".json"), R"({"children": [)" + children + "]}");
    }
    return level(assets, R"({"name": "fan level", "children": [{"template": "fan1"}]})");
}

// Column 90 in the first case can be worked out: the text before the brackets takes 26 columns, so
// the first bracket is at 27 and the 64th at 90. The enclosing object counts as level one, which
// makes that bracket level 65. Editing the text before the brackets moves the column.
INSTANTIATE_TEST_SUITE_P(
    Files, HostileLevel,
    testing::Values(
        LevelCase{"HundredThousandNestedArrays",
                  [](const fs::path& a) { return level(a, R"({"name": "x", "position": )" + repeat("[", 100000) +
                                                              repeat("]", 100000) + "}"); },
                  "mode1_lvl1.json: line 1, column 90: nested deeper than 64"},
        LevelCase{"ThirtyThousandNestedChildren",
                  [](const fs::path& a) { return level(a, nested_children(30000)); }, "nested deeper than 64"},
        LevelCase{"NumberBeyondDouble", [](const fs::path& a) { return level(a, "{\"position\": [0,\n 1e400, 0]}"); },
                  "line 2, column 2: the number 1e400 is larger than 1000000000"},
        LevelCase{"NumberBeyondInt32",
                  [](const fs::path& a) { return level(a, R"({"position": [0, 0, 0], "layer": 99999999999})"); },
                  "the number 99999999999 is larger"},
        LevelCase{"TemplateFanOut", fan_out, "more than 10000 objects in one instance"},
        LevelCase{"HugeFile",
                  [](const fs::path& a) {
                      // Two mebibytes, twice the limit. It goes round `level()` because there is
                      // no text to write.
                      sparse(a / "levels" / "Mode1" / "mode1_lvl1.json", 2 * 1024 * 1024);
                      return std::string("Mode1/mode1_lvl1");
                  },
                  "it is larger than 1048576 bytes"},
        LevelCase{"FifoAsLevel",
                  [](const fs::path& a) {
                      // Unlike the script and settings loaders, the level lookup does not name the
                      // pipe: it reports that there is no such template.
                      fifo(a / "levels" / "Mode1" / "mode1_lvl1.json");
                      return std::string("Mode1/mode1_lvl1");
                  },
                  "no template \"Mode1/mode1_lvl1\""},
        LevelCase{"AbsoluteTemplatePath",
                  [](const fs::path& a) { return level(a, R"({"children": [{"template": "/etc/passwd"}]})"); },
                  "\"/etc/passwd\" is not a resource path"},
        LevelCase{"TemplatePathUpAndOut",
                  [](const fs::path& a) { return level(a, R"({"children": [{"template": "../../../etc/hosts"}]})"); },
                  "\"../../../etc/hosts\" is not a resource path"},
        LevelCase{"LinkOutOfTheAssets",
                  [](const fs::path& a) {
                      // The target is well-formed JSON beside the asset folder, so nothing but its
                      // location can cause the refusal. Its name is built from the temporary
                      // folder's name to keep it apart from those of other folders.
                      write(a.parent_path() / (a.filename().string() + "-outside.json"), R"({"name": "outside"})");
                      fs::create_symlink(a.parent_path() / (a.filename().string() + "-outside.json"),
                                         a / "templates" / "sneaky.json");
                      return level(a, R"({"children": [{"template": "sneaky"}]})");
                  },
                  "no template \"sneaky\""},
        LevelCase{"CrlfAndByteOrderMark",
                  [](const fs::path& a) {
                      return level(a, "\xEF\xBB\xBF{\r\n  \"name\": \"windows level\",\r\n  \"children\": []\r\n}\r\n");
                  },
                  nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Settings

struct SettingsCase {
    const char* name;
    std::function<void(const fs::path& file)> make;
    const char* refusal;  // a part of the logged line; null: the file is read
    friend void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }
};

class HostileSettings : public testing::TestWithParam<SettingsCase> {};

// Two files are loaded in order, the later one overriding the earlier. The id tells which one
// counted: "B" means the player's file was read, "A" that only the defaults were.
TEST_P(HostileSettings, AreSkippedWithTheLineAndTheRule) {
    const fs::path dir = quorvik::test::Harness::temp_dir("hostile_settings");
    write(dir / "defaults.toml", "[games]\nleaderboard_id = \"A\"\n");
    GetParam().make(dir / "player.toml");
    qv::log::Capture log;
    const qv::Settings s = quorvik::load_settings({{dir / "defaults.toml", dir / "player.toml"}, nullptr});
    if (!GetParam().refusal) {
        EXPECT_EQ(s.get("games.leaderboard_id"), "B") << (log.lines().empty() ? "" : log.lines().back());
        return;
    }
    // FiftyThousandStepKey sets "B" on a good line before its bad one, so a loader that kept the
    // part already read would fail here.
    EXPECT_EQ(s.get("games.leaderboard_id"), "A") << "the player's file is skipped whole, the defaults stay";
    // This one is an assertion because the next check prints the last log line, which needs a log
    // that is not empty.
    ASSERT_EQ(log.count("player.toml"), 1);
    EXPECT_EQ(log.count(GetParam().refusal), 1) << log.lines().back();
    EXPECT_EQ(log.count("the file is skipped"), 1);
}

// An accepted case must set the id to "B" itself, or it looks the same as a skipped file. The
// depth limit of 32 covers dotted keys, table headers, arrays and inline tables alike; the header
// case has 41 steps.
INSTANTIATE_TEST_SUITE_P(
    Files, HostileSettings,
    testing::Values(
        SettingsCase{"FiftyThousandStepKey",
                     [](const fs::path& f) { write(f, "[games]\nleaderboard_id = \"B\"\na" + repeat(".a", 50000) + " = 1\n"); },
                     "line 3: keys and values nest deeper than 32"},
        SettingsCase{"DeepTableHeader", [](const fs::path& f) { write(f, "[x" + repeat(".x", 40) + "]\n"); },
                     "line 1: keys and values nest deeper than 32"},
        SettingsCase{"DeepArrays",
                     [](const fs::path& f) { write(f, "k = " + repeat("[", 100000) + repeat("]", 100000) + "\n"); },
                     "line 1: keys and values nest deeper than 32"},
        SettingsCase{"DeepInlineTables",
                     [](const fs::path& f) { write(f, "k = " + repeat("{ a = ", 5000) + "1" + repeat(" }", 5000) + "\n"); },
                     "keys and values nest deeper than 32"},
        SettingsCase{"HugeFile", [](const fs::path& f) { sparse(f, 8 * 1024 * 1024); },
                     "it is larger than 1048576 bytes"},
        SettingsCase{"Fifo", fifo, "it is a FIFO (a named pipe)"},
        SettingsCase{"DotsInsideQuotedKeysAreNotSteps",
                     [](const fs::path& f) {
                         // The quoted key is a single step however many dots it holds. Counting
                         // its 100 dots as steps would go past the limit of 32 and refuse a valid
                         // file.
                         write(f, "[games]\nleaderboard_id = \"B\"\n\"" + repeat("a.", 100) + "\" = 1\n");
                     },
                     nullptr},
        SettingsCase{"CrlfAndByteOrderMark",
                     [](const fs::path& f) { write(f, "\xEF\xBB\xBF[games]\r\nleaderboard_id = \"B\"\r\n"); },
                     nullptr},
        // Found by fuzzing: a float no integer can hold was converted to one.
        SettingsCase{"FloatBeyondAnyInteger",
                     [](const fs::path& f) { write(f, "huge = 11E111\n[games]\nleaderboard_id = \"B\"\n"); },
                     nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The same, as a tester meets them: the program stops at once, says why, and fails.

struct CommandCase {
    const char* name;
    // Prepares files in `dir`; returns the arguments after "quorvik --headless".
    std::function<std::vector<std::string>(const fs::path& dir)> make;
    // The cases expect 1 when the level cannot be played, and 2 when an argument or the script it
    // names is refused.
    int status;
    const char* says;
    friend void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }
};

class HostileRun : public testing::TestWithParam<CommandCase> {};

// The case prepares its files before the program starts, and its arguments go after the common
// ones. A run that hangs is ended by the 30-second alarm; it then counts as killed by a signal,
// not exited, so the status check fails.
TEST_P(HostileRun, StopsAtOnceWithItsMessage) {
    const fs::path dir = quorvik::test::Harness::temp_dir("hostile_run");
    std::vector<std::string> args = {"--headless", "--save", (dir / "prefs.sqlite3").string()};
    for (auto& a : GetParam().make(dir)) args.push_back(a);
    const fs::path assets = dir / "assets";
    const auto ended = game_process::run(args, [&] {
        // This runs in the child after the fork, so the variable never reaches the test process or
        // later cases. Cases that make no asset folder leave the environment as it was.
        if (fs::exists(assets)) setenv("QUORVIK_ASSETS", assets.c_str(), 1);
    }, 30);
    EXPECT_TRUE(ended.exited_with(GetParam().status)) << "status " << ended.status << "\n" << ended.err;
    EXPECT_NE(ended.err.find(GetParam().says), std::string::npos) << ended.err;
}

// An asset folder with the shipped templates and `level_json` as level 1-1.
std::vector<std::string> with_level(const fs::path& dir, const std::string& level_json) {
    // This also creates `assets` itself, which the recursive copy below needs: it makes the
    // destination folder but not that folder's parents.
    fs::create_directories(dir / "assets" / "levels" / "Mode1");
    fs::copy(fs::path(QV_ASSET_DIR) / "templates", dir / "assets" / "templates", fs::copy_options::recursive);
    // An empty string means no level file at all, which is how MissingLevel gets its case; the
    // folder is still there.
    if (!level_json.empty()) write(dir / "assets" / "levels" / "Mode1" / "mode1_lvl1.json", level_json);
    return {"--level", "1-1", "--seconds", "60"};
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileRun,
    testing::Values(
        CommandCase{"RefusedLevel",
                    [](const fs::path& d) { return with_level(d, R"({"name": "x", "position": [1e400, 0, 0]})"); }, 1,
                    "quorvik: the level Mode1/mode1_lvl1 cannot be played: "},
        CommandCase{"MissingLevel", [](const fs::path& d) { return with_level(d, ""); }, 1,
                    "cannot be played: no template \"Mode1/mode1_lvl1\""},
        CommandCase{"ScriptFromDevZero", [](const fs::path&) { return std::vector<std::string>{"--script", "/dev/zero"}; },
                    2, "quorvik: the script /dev/zero: it is a device"},
        CommandCase{"ScriptThatIsAFifo",
                    [](const fs::path& d) {
                        fifo(d / "pipe");
                        return std::vector<std::string>{"--script", (d / "pipe").string()};
                    },
                    2, "it is a FIFO (a named pipe)"},
        CommandCase{"NanSeconds", [](const fs::path&) { return std::vector<std::string>{"--seconds", "nan"}; }, 2,
                    "--seconds: expected a number of seconds from 0 to 1000000000, got \"nan\""},
        CommandCase{"InfiniteSeconds", [](const fs::path&) { return std::vector<std::string>{"--seconds", "inf"}; },
                    2, "got \"inf\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
