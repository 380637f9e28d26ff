// What stands at the save's path: a file is the save, anything else is refused untouched, and a
// save the game may not write is read and played on in memory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "save_fixture.h"

namespace {

namespace fs = std::filesystem;
using qv::Prefs;
using save_test::names_in;
using save_test::read_bytes;
using save_test::TempDir;

// ---- Paths that are not a file: refused, and nothing at them is opened, moved or made.

struct NotAFile {
    // Becomes the last part of the test's name through the lambda at the end of the suite, so it
    // has to be unique and made of letters and digits.
    const char* name;
    std::function<fs::path(const fs::path& dir)> make;  // returns the save path to try
    // Compared whole with refuse_reason() and looked for at the end of the log line, so its
    // wording must match in both places.
    const char* reason;
    // Without this, googletest would print a failing case as raw bytes. As a friend it is found by
    // argument lookup from inside the library.
    friend void PrintTo(const NotAFile& c, std::ostream* os) { *os << c.name; }
};

class SavePathThatIsNotAFile : public testing::TestWithParam<NotAFile> {
protected:
    TempDir dir_;
};

TEST_P(SavePathThatIsNotAFile, IsRefusedAndLeftAlone) {
    const fs::path save = GetParam().make(dir_.path());
    // Listed after make() has run, so the folder, pipe or link it put there counts as what was
    // there before.
    const auto before = names_in(dir_.path());
    EXPECT_EQ(Prefs::refuse_reason(save), GetParam().reason);

    qv::log::Capture log;
    auto prefs = Prefs::open(save);
    EXPECT_TRUE(prefs->path().empty());
    // The store gives this same sentence in all cases. The exact reason goes to refuse_reason()
    // and the log.
    EXPECT_EQ(prefs->unsaved_reason(), "the save's path is not a file");
    // For the Device case the line holds "/dev/null cannot be used: it is a device". For links,
    // the path named is the link's, not its target's.
    EXPECT_TRUE(log.contains(save.string() + " cannot be used: " + GetParam().reason)) << "one clear line";
    EXPECT_TRUE(prefs->set_int("Total_cash", 1040)) << "the run plays on in memory";
    EXPECT_EQ(prefs->get_int("Total_cash"), 1040);
    // Closed before the folder is listed, so a file made or moved while closing would show up too.
    prefs.reset();
    EXPECT_EQ(names_in(dir_.path()), before) << "nothing renamed, nothing made";
    // True just for the two cases that call make_folder. Names alone would not show a changed
    // photo, so its bytes are read.
    if (fs::is_directory(dir_.path() / "folder")) {
        EXPECT_EQ(read_bytes(dir_.path() / "folder" / "photo.jpg"), "the player's own file");
    }
}

fs::path make_folder(const fs::path& dir) {
    fs::create_directories(dir / "folder");
    save_test::write_bytes(dir / "folder" / "photo.jpg", "the player's own file");
    return dir / "folder";
}

fs::path make_fifo(const fs::path& dir) {
    // ASSERT_EQ cannot be used in a function that returns a value. Opening a FIFO to read normally
    // waits for a writer, so a store that opened this one could hang the test instead of failing
    // it.
    EXPECT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    return dir / "pipe";
}

INSTANTIATE_TEST_SUITE_P(
    Store, SavePathThatIsNotAFile,
    testing::Values(
        NotAFile{"Folder", make_folder, "it is a folder"},
        NotAFile{"Fifo", make_fifo, "it is a FIFO (a named pipe)"},
        NotAFile{"Device", [](const fs::path&) { return fs::path("/dev/null"); }, "it is a device"},
        NotAFile{"LinkToAFolder",
                 [](const fs::path& dir) {
                     // make_folder runs first and its result is the link's target. The photo check
                     // in the test then applies to this case as well.
                     fs::create_directory_symlink(make_folder(dir), dir / "link");
                     return dir / "link";
                 },
                 "it is a link to a folder"},
        NotAFile{"LinkToADevice",
                 [](const fs::path& dir) {
                     // Reads from /dev/zero never reach an end, so the link has to be judged by
                     // what it leads to before anything is read.
                     fs::create_symlink("/dev/zero", dir / "link");
                     return dir / "link";
                 },
                 "it is a link to a device"},
        NotAFile{"LinkToNothing",
                 [](const fs::path& dir) {
                     // "gone" is never made, and a link can be created without its target. A plain
                     // path with nothing at it is accepted, as the SavePath test shows, but a
                     // dangling link is not.
                     fs::create_symlink(dir / "gone", dir / "link");
                     return dir / "link";
                 },
                 "it is a link to nothing"},
        NotAFile{"FifoForItsJournal",
                 [](const fs::path& dir) {
                     // The save itself does not exist here, which alone would be fine. The pipe at
                     // its journal's name is enough to refuse the path.
                     EXPECT_EQ(mkfifo((dir / "prefs.sqlite3-wal").c_str(), 0600), 0);
                     return dir / "prefs.sqlite3";
                 },
                 "its journal prefs.sqlite3-wal is a FIFO (a named pipe)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SavePath, AFileALinkToOneAndNothingYetAreSaves) {
    TempDir dir;
    EXPECT_EQ(Prefs::refuse_reason(dir.path() / "prefs.sqlite3"), "");
    // The store is a temporary, closed at the end of this statement, so the next check sees a
    // finished file.
    Prefs::open(dir.path() / "prefs.sqlite3")->set_int("Total_cash", 7);
    EXPECT_EQ(Prefs::refuse_reason(dir.path() / "prefs.sqlite3"), "");
    fs::create_symlink(dir.path() / "prefs.sqlite3", dir.path() / "link");
    auto through_link = Prefs::open(dir.path() / "link");
    EXPECT_EQ(through_link->get_int("Total_cash"), 7);
    // An empty reason means this run is being saved.
    EXPECT_EQ(through_link->unsaved_reason(), "");
}

// ---- Saves the game may read but not write: read, played on in memory, the file untouched.

// A save as a player leaves it after a few levels, closed cleanly.
fs::path make_save(const fs::path& dir) {
    const fs::path save = dir / "prefs.sqlite3";
    auto prefs = Prefs::open(save);
    // These values are repeated in expect_read_and_kept_in_memory() and in TearDown(), so change
    // them together.
    prefs->set_int("Total_cash", 1240);
    prefs->set_int("ShowHighestScore", 240);
    prefs->set_string("isLevelUnock1", "AhIAAAADAAA=");
    return save;
}

// Plays a credit on the store and checks it lasts for the run but not on disk.
void expect_read_and_kept_in_memory(const fs::path& save, const std::string& reason) {
    qv::log::Capture log;
    auto prefs = Prefs::open(save);
    EXPECT_EQ(prefs->get_int("Total_cash"), 1240) << "the progress so far is read, not replaced by 1000";
    EXPECT_EQ(prefs->get_string("isLevelUnock1"), "AhIAAAADAAA=");
    EXPECT_EQ(prefs->unsaved_reason(), reason);
    EXPECT_TRUE(log.contains("progress will last only until the game quits"));
    // Writes must report success even though they stay in memory.
    EXPECT_TRUE(prefs->set_int("Total_cash", 1460)) << "the coins of this run are kept for the run";
    {
        // A batch must work in memory just as a single write does. The block ends it before the
        // values are read back.
        Prefs::Batch batch(*prefs);
        EXPECT_TRUE(prefs->set_int("ShowHighestScore", 260));
        EXPECT_TRUE(batch.commit());
    }
    EXPECT_EQ(prefs->get_int("Total_cash"), 1460);
    EXPECT_EQ(prefs->get_int("ShowHighestScore"), 260);
}

class UnwritableSave : public testing::Test {
protected:
    // Runs after the test body, which must by then have given back the permissions and removed
    // SQLite's companion files. Otherwise the open or the listing below would fail for the wrong
    // reason.
    void TearDown() override {
        // The file as it was: nothing of the run reached it, and it reads as before.
        auto again = Prefs::open(save_);
        EXPECT_EQ(again->get_int("Total_cash"), 1240);
        EXPECT_EQ(again->get_int("ShowHighestScore"), 240);
        // SQLite removes its -wal and -shm files when the last connection closes, so the listing
        // has to wait for this.
        again.reset();
        EXPECT_EQ(names_in(dir_.path()), std::set<std::string>{"prefs.sqlite3"}) << "nothing moved aside";
    }
    // Must be declared before save_, whose initialiser already uses the folder.
    TempDir dir_;
    fs::path save_ = make_save(dir_.path());
};

TEST_F(UnwritableSave, AReadOnlyFileIsReadAndTheRunPlaysOnInMemory) {
    // Root is not held back by permission bits, so the check below runs after
    // become_ordinary_user().
    fs::permissions(save_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    save_test::hand_to_ordinary_user(dir_.path());
    save_test::in_child([&] {
        save_test::become_ordinary_user();
        expect_read_and_kept_in_memory(save_, "the save is read-only");
    });
    // TearDown() opens the save again and expects its usual rights.
    fs::permissions(save_, fs::perms::owner_read | fs::perms::owner_write);
    // SQLite may leave its index beside a file it read; it holds nothing of ours.
    fs::remove(save_.string() + "-shm");
    // fs::remove returns false when there is no such file, so it does not matter whether SQLite
    // left one.
    fs::remove(save_.string() + "-wal");
}

TEST_F(UnwritableSave, AReadOnlyFolderIsReadAndTheRunPlaysOnInMemory) {
    save_test::hand_to_ordinary_user(dir_.path());
    // The file keeps its write permission, but without write permission on the folder no journal
    // can be made beside it. That is why the reason differs from the read-only file's.
    fs::permissions(dir_.path(), fs::perms::owner_read | fs::perms::owner_exec);
    save_test::in_child([&] {
        save_test::become_ordinary_user();
        expect_read_and_kept_in_memory(save_, "the save cannot be written");
    });
    // Needed before TearDown() opens the save and before the folder can be emptied.
    fs::permissions(dir_.path(), fs::perms::owner_all);
}

TEST_F(UnwritableSave, AFullDiskIsReadAndTheRunPlaysOnInMemory) {
    save_test::in_child([&] {
        save_test::fill_the_disk_at(0);
        expect_read_and_kept_in_memory(save_, "the save cannot be written");
    });
    for (const char* companion : {"-shm", "-wal"}) fs::remove(save_.string() + companion);
}

// ---- Keys read as another type than they hold.

TEST(MistypedKey, IsSaidOnceByNameAndReadsAsTheDefault) {
    TempDir dir;
    // The text looks like a number and differs from the default of 1000, so a store that converted
    // it would be caught.
    Prefs::open(dir.path() / "prefs.sqlite3")->set_string("Total_cash", "1240");
    qv::log::Capture log;
    auto prefs = Prefs::open(dir.path() / "prefs.sqlite3");
    // The game may ask on each frame, so repeated reads must not fill the log.
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(prefs->get_int("Total_cash", 1000), 1000);
    EXPECT_EQ(prefs->get_float("Total_cash", 0.5f), 0.5f);
    // Four mistyped reads came before this, three as an integer and one as a float, and together
    // they leave one line.
    EXPECT_EQ(log.count("\"Total_cash\" as a string"), 1);
    EXPECT_TRUE(log.contains("The save holds \"Total_cash\" as a string, which is read as an integer"));
    EXPECT_EQ(prefs->get_string("Total_cash"), "1240") << "the value itself is kept as it is";
}

}  // namespace
