// The save's path from the command line, as a tester tries it: a folder, a pipe, a device or a
// link to one is refused with status 2 and left alone; a save the game may not write (read-only,
// a read-only folder, a full disk) is read, the run plays on and says so, and the file keeps
// what it had; a key of another type is named in the log.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "game_process.h"
#include "level/attempt_record.h"
#include "platform/save_fixture.h"
#include "platform/store/prefs.h"
#include "platform/ui/immediate_gui.h"
#include "state/game_play_script.h"
#include "state/lessons.h"
#include "state/prefs_codec.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;
using save_test::names_in;
using save_test::TempDir;

// The fixed seed and the scripted route make the play repeatable, so a test can count on the level
// being completed. Warnings have to stay on, as the tests look for them in the error output.
std::vector<std::string> route_run(const fs::path& save) {
    return {"--headless", "--seed", "3", "--level", "1-1", "--skip-tutorials", "--script",
            std::string(QV_ROUTE_DIR) + "/mode1_lvl1.txt", "--save", save.string(), "--log-level", "warn"};
}

// ---- Not a file: refused before anything starts.

struct NotAFile {
    const char* name;
    // Builds the case inside the test's empty folder and returns the path to pass as the save,
    // which may lie elsewhere.
    std::function<fs::path(const fs::path& dir)> make;
    const char* says;
    // GoogleTest finds this through the argument's type; without it a failing case would be
    // printed as raw bytes.
    friend void PrintTo(const NotAFile& c, std::ostream* os) { *os << c.name; }
};

class SaveOption : public testing::TestWithParam<NotAFile> {};

TEST_P(SaveOption, ThatIsNotAFileIsRefusedWithStatusTwoAndLeftAlone) {
    TempDir dir;
    const fs::path save = GetParam().make(dir.path());
    // Taken after make has run, so what the case itself created counts as already there.
    const auto before = names_in(dir.path());
    const auto ended = game_process::run(route_run(save), {}, 20);
    EXPECT_TRUE(ended.exited_with(2)) << "status " << ended.status << "\n" << ended.err;
    EXPECT_NE(ended.err.find("quorvik: the save " + save.string() + " cannot be used: " + GetParam().says),
              std::string::npos)
        << ended.err;
    EXPECT_EQ(ended.out, "") << "no run: nothing played";
    EXPECT_EQ(names_in(dir.path()), before) << "nothing renamed or made beside it";
    // Only the cases built with folder() have this photo; for the pipe and the device the check is
    // passed over.
    if (fs::exists(dir.path() / "folder" / "photo.jpg")) {
        EXPECT_EQ(save_test::read_bytes(dir.path() / "folder" / "photo.jpg"), "the player's own file");
    }
}

fs::path folder(const fs::path& dir) {
    fs::create_directories(dir / "folder");
    save_test::write_bytes(dir / "folder" / "photo.jpg", "the player's own file");
    return dir / "folder";
}

INSTANTIATE_TEST_SUITE_P(
    Save, SaveOption,
    testing::Values(NotAFile{"Folder", folder, "it is a folder"},
                    NotAFile{"Fifo",
                             [](const fs::path& dir) {
                                 // Opening a pipe for reading blocks while nobody writes to it, so
                                 // a game that opened the save before looking at its kind would
                                 // hang here.
                                 EXPECT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
                                 return dir / "pipe";
                             },
                             "it is a FIFO"},
                    NotAFile{"Device", [](const fs::path&) { return fs::path("/dev/zero"); }, "it is a device"},
                    NotAFile{"LinkToAFolder",
                             [](const fs::path& dir) {
                                 // The refusal has to name the link as well as what it leads to,
                                 // so this case expects other words than the plain folder.
                                 fs::create_directory_symlink(folder(dir), dir / "link");
                                 return dir / "link";
                             },
                             "it is a link to a folder"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Unwritable: read, played, and the file keeps what it had.

// The save of a player who has finished level 1-1 once: 1,240 coins, best score 240.
fs::path played_once(const fs::path& dir) {
    const fs::path save = dir / "prefs.sqlite3";
    // The handle is let go on return, so the database is closed before a case changes its
    // permissions or the game opens it.
    auto prefs = qv::Prefs::open(save);
    prefs->set_int("Total_cash", 1240);
    prefs->set_int("ShowHighestScore", 240);
    PrefsCodec::StoreBoolArray(*prefs, "isLevelUnock1", std::vector<bool>(18, true));
    return save;
}

struct Unwritable {
    const char* name;
    // The two hooks run in different processes: make prepares the disk from the test, in_child
    // changes only the process that becomes the game.
    std::function<void(const fs::path& dir, const fs::path& save)> make;  // in the test
    std::function<void()> in_child;                                       // before the game starts
    const char* says;
    friend void PrintTo(const Unwritable& c, std::ostream* os) { *os << c.name; }
};

class UnwritableSave : public testing::TestWithParam<Unwritable> {};

TEST_P(UnwritableSave, IsReadPlayedOnAndKeptAsItWas) {
    TempDir dir;
    const fs::path save = played_once(dir.path());
    // Has to follow played_once, which needs a writable folder to create the save.
    GetParam().make(dir.path(), save);
    const auto ended = game_process::run(route_run(save), GetParam().in_child);
    // Rights are given back before the checks: removing the companion files needs a writable
    // folder, and the save is opened again below. The add option leaves the other bits as they
    // are.
    fs::permissions(dir.path(), fs::perms::owner_all, fs::perm_options::add);
    fs::permissions(save, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);

    EXPECT_TRUE(ended.exited_with(0)) << "status " << ended.status << "\n" << ended.err;
    // The exit status alone would not show that the level was played to its end.
    EXPECT_NE(ended.out.find("outcome=completed"), std::string::npos) << ended.out;
    EXPECT_NE(ended.err.find(GetParam().says), std::string::npos) << ended.err;
    EXPECT_NE(ended.err.find("progress will last only until the game quits"), std::string::npos) << ended.err;
    // SQLite keeps these two beside a database in write-ahead mode. Removing one that does not
    // exist is no error, so no check is needed first.
    for (const char* companion : {"-wal", "-shm"}) fs::remove(save.string() + companion);
    auto after = qv::Prefs::open(save);
    EXPECT_EQ(after->get_int("Total_cash"), 1240) << "the file keeps what it had";
    EXPECT_EQ(after->get_int("ShowHighestScore"), 240);
    EXPECT_EQ(PrefsCodec::LoadBoolArray(*after, "isLevelUnock1"), std::vector<bool>(18, true));
    // Closed before the names are listed, because SQLite may keep its companion files there while
    // the database is open.
    after.reset();
    EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"prefs.sqlite3"}) << "nothing moved aside";
}

// Permission bits do not hold root back, so the rights are taken away and the game is also run as
// an ordinary user, who has to own the folder to reach the save.
void keep_read_only(const fs::path& dir, const fs::path& save) {
    fs::permissions(save, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    save_test::hand_to_ordinary_user(dir);
}

void read_only_folder(const fs::path& dir, const fs::path&) {
    save_test::hand_to_ordinary_user(dir);
    // Execute lets the game reach the save inside, but without write nothing can be created beside
    // it, and SQLite needs a journal there. The save's own bits are left alone, hence "cannot be
    // written" and not "is read-only".
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                             fs::perms::others_exec);
}

// FullDisk leaves the files as they are: its condition is set in the child alone, so the test can
// still write afterwards.
INSTANTIATE_TEST_SUITE_P(
    Save, UnwritableSave,
    testing::Values(Unwritable{"ReadOnlyFile", keep_read_only, save_test::become_ordinary_user, "is read-only"},
                    Unwritable{"ReadOnlyFolder", read_only_folder, save_test::become_ordinary_user,
                               "cannot be written"},
                    Unwritable{"FullDisk", [](const fs::path&, const fs::path&) {},
                               [] { save_test::fill_the_disk_at(0); }, "cannot be written"}),
    [](const auto& info) { return std::string(info.param.name); });

// The same run seen from inside: the coins of the run count for the run, and the screen says why
// they will not last.
TEST(UnwritableSaveInPlay, KeepsTheRunsCoinsAndShowsWhyTheyWillNotLast) {
    TempDir dir;
    const fs::path save = played_once(dir.path());
    fs::permissions(save, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    save_test::hand_to_ordinary_user(dir.path());
    // Becoming an ordinary user holds for the whole process, so it happens in a child and the test
    // keeps its own rights for the clean-up below.
    save_test::in_child([&] {
        save_test::become_ordinary_user();
        // Opened after the change of user, so the route has to be readable by the ordinary user
        // too.
        std::ifstream in(std::string(QV_ROUTE_DIR) + "/mode1_lvl1.txt");
        std::stringstream route;
        route << in.rdbuf();
        quorvik::test::Harness::Options options;
        options.save = save;
        qv::Script script;
        std::string error;
        ASSERT_TRUE(qv::parse_script(route.str(), script, error)) << error;
        options.script = std::move(script);
        quorvik::test::Harness h(std::move(options));
        // Lessons would interrupt the scripted route; this does for the harness what
        // --skip-tutorials does for the command line.
        quorvik::mark_lessons_done(h.prefs());
        ASSERT_TRUE(h.game().start_level(1, 1));
        // The notice is drawn by a frame, so one step has to run before the commands are read.
        h.step();
        std::string shown;
        // All texts of the frame are joined, so the comparison also proves that nothing else is
        // drawn with the notice.
        for (const auto& c : h.world().service<qv::ImmediateGui>().commands()) shown += c.content;
        EXPECT_EQ(shown, "Progress cannot be saved: the save is read-only.");
        h.run_seconds(30);
        // Asserted first, since the sums below mean something only for a completed attempt.
        ASSERT_EQ(last_attempt.outcome, AttemptRecord::Outcome::Completed);
        EXPECT_EQ(h.prefs().get_int("Total_cash"), 1240 + last_attempt.score) << "credited for the run";
        // The coins are held both in the prefs and in the game's own variable, and the two have to
        // agree: 1240 plus the score of this attempt.
        EXPECT_EQ(GamePlayScript::Total_cash, 1240 + last_attempt.score);
        bool still_shown = false;
        for (const auto& c : h.world().service<qv::ImmediateGui>().commands())
            still_shown |= c.content.starts_with("Progress");
        EXPECT_FALSE(still_shown) << "said once, at the start";
    });
    fs::permissions(save, fs::perms::owner_read | fs::perms::owner_write);
    // A fresh open reads the file itself: still 1240, so the coins credited above lived only as
    // long as the run.
    EXPECT_EQ(qv::Prefs::open(save)->get_int("Total_cash"), 1240);
}

// ---- A key of another type than the game reads it as.

TEST(MistypedKey, IsNamedInTheLogOnceAndTheRunGoesOn) {
    TempDir dir;
    const fs::path save = dir.path() / "prefs.sqlite3";
    // The Prefs is a temporary, closed at the end of the statement and so before the game opens
    // the same file.
    qv::Prefs::open(save)->set_string("Total_cash", "5000");
    const auto ended = game_process::run(route_run(save));
    EXPECT_TRUE(ended.exited_with(0)) << ended.err;
    const std::string line = "The save holds \"Total_cash\" as a string, which is read as an integer";
    const size_t first = ended.err.find(line);
    EXPECT_NE(first, std::string::npos) << ended.err;
    // If the line is missing, first + 1 wraps round to 0 and this search finds nothing either, so
    // only the check above fails.
    EXPECT_EQ(ended.err.find(line, first + 1), std::string::npos) << "once, though it is read often";
}

}  // namespace
