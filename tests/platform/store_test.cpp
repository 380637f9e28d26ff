// The save: values survive a reopen exactly, refused writes change nothing, damaged files are kept.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "save_fixture.h"

namespace {

namespace fs = std::filesystem;
using qv::Prefs;

using save_test::names_in;
using save_test::RawDb;
using save_test::read_bytes;
using save_test::TempDir;
using save_test::write_bytes;

// What a damaged save was moved to: the main file and its companions by suffix ("-wal" ...).
struct Aside {
    fs::path main;
    // Holds the contents of each companion, not its path, so tests can compare bytes even if the
    // files change later.
    std::map<std::string, std::string> companions;
};

// "prefs.sqlite3.corrupt-STAMP" with STAMP of digits, T, Z and dashes, maybe followed by the
// companion file's "-wal", "-shm" or "-journal" (returned in `companion`). Read by hand:
// std::regex under the sanitizers' -O2 trips GCC 12's maybe-uninitialized warning in the library.
bool aside_name(const std::string& file, std::string& companion) {
    const std::string prefix = "prefs.sqlite3.corrupt-";
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // name begins with the prefix.
    if (file.rfind(prefix, 0) != 0) return false;
    std::string stamp = file.substr(prefix.size());
    // The caller's string may hold an earlier result. It is left as it was when the prefix does
    // not match.
    companion.clear();
    // The length test keeps a name that is nothing but a suffix from being cut down to an empty
    // stamp.
    for (const char* end : {"-wal", "-shm", "-journal"})
        if (stamp.size() > std::strlen(end) && stamp.ends_with(end)) {
            companion = end;
            // A 16-character stamp followed by "-wal" is 20 characters long, and this cuts it back
            // to 16.
            stamp.resize(stamp.size() - companion.size());
            break;
        }
    // The dash lets through a stamp with a number added, such as one ending in "Z-2", which
    // plain_stamp() would reject. Letters other than T and Z fail, so an unknown suffix is not
    // taken for a moved save.
    return !stamp.empty() && stamp.find_first_not_of("0123456789TZ-") == std::string::npos;
}

// "YYYYMMDDTHHMMSSZ": the stamp of the first save moved aside in a second.
bool plain_stamp(const std::string& stamp) {
    // The size is checked first, which makes the indexes 8 and 15 valid.
    if (stamp.size() != 16 || stamp[8] != 'T' || stamp[15] != 'Z') return false;
    // Covers positions 0 to 14 except the T at 8; the Z at 15 is already checked. The cast is
    // needed because isdigit is undefined for negative char values.
    for (size_t i = 0; i < 15; ++i)
        if (i != 8 && !std::isdigit(static_cast<unsigned char>(stamp[i]))) return false;
    return true;
}

// Gathers what was moved aside in the folder and skips everything else, including the new save and
// its journal. `main` stays empty when no damaged save was moved, so callers that need it check
// that first.
Aside find_aside(const fs::path& dir) {
    Aside aside;
    std::map<std::string, fs::path> found;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string file = e.path().filename().string();
        std::string companion;
        if (!aside_name(file, companion)) continue;
        if (!companion.empty()) {
            aside.companions[companion] = read_bytes(e.path());
        } else {
            // More than one main file fails the test here, so a test that moves several saves has
            // to walk the folder itself.
            EXPECT_TRUE(aside.main.empty()) << "one damaged save, moved once: " << file;
            aside.main = e.path();
        }
    }
    return aside;
}

// ---- Behaviour shared by the in-memory store and the file, the file checked after a reopen.

enum class Kind { Memory, File };

// Runs each test once against memory and once against a file, so both stores must give the same
// answers.
class EveryStore : public testing::TestWithParam<Kind> {
protected:
    void SetUp() override {
        prefs_ = GetParam() == Kind::Memory ? Prefs::in_memory() : Prefs::open(file());
        // Prefs::open can fall back to memory, which has an empty path. Without this check the
        // File run could quietly test the memory store twice.
        ASSERT_EQ(prefs_->path(), GetParam() == Kind::Memory ? fs::path() : file());
    }
    fs::path file() const { return dir_.path() / "prefs.sqlite3"; }
    // The store as the next run of the game sees it.
    Prefs& reopened() {
        if (GetParam() == Kind::File) {
            // The old store must be closed first, as a plain assignment would open the new one
            // while the old still held the file. References from an earlier reopened() call are
            // dead after this. A memory store is kept, since its values would go with it.
            prefs_.reset();
            prefs_ = Prefs::open(file());
        }
        return *prefs_;
    }

    // Declared before prefs_, so it is destroyed after it and the store closes while its folder
    // still exists.
    TempDir dir_;
    std::unique_ptr<Prefs> prefs_;
};

using Value = std::variant<int32_t, float, std::string>;
// The type held by the variant decides which setter and getter the tests use.
struct Entry {
    std::string key;
    Value value;
};

const std::vector<Entry>& awkward_entries() {
    // Picked for the ways a value can get lost: the limits of each type, a text with a zero byte
    // (given its length of 3, or it would end after "a"), an empty value, an empty key and a key
    // full of SQL quotes. Keys must differ, because all entries are stored before any is read
    // back.
    static const std::vector<Entry> entries = {
        {"Total_cash", int32_t{1000}},
        {"min", std::numeric_limits<int32_t>::min()},
        {"max", std::numeric_limits<int32_t>::max()},
        {"musicVolume", 0.7f},
        {"negative zero", -0.0f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"huge", std::numeric_limits<float>::max()},
        {"inf", -std::numeric_limits<float>::infinity()},
        {"nan", std::numeric_limits<float>::quiet_NaN()},
        {"isLevelUnock1", std::string("AhIAAAABAAA=")},
        {"empty", std::string()},
        {"nul inside", std::string("a\0b", 3)},
        {"utf8", std::string("Zo\xc3\xab \xe2\x98\x82")},
        {"long", std::string(100000, 'x')},
        {"", int32_t{7}},
        {"it's \"quoted\"; DROP TABLE prefs", int32_t{1}},
    };
    return entries;
}

// The ASSERT below leaves only this helper, so the caller's loop goes on to the next key.
void expect_holds(const Prefs& prefs, const Entry& e) {
    SCOPED_TRACE("key \"" + e.key + "\"");
    ASSERT_TRUE(prefs.has_key(e.key));
    if (const auto* i = std::get_if<int32_t>(&e.value)) {
        // 42 is not among the stored integers, so a lost value that came back as the fallback
        // cannot pass.
        EXPECT_EQ(prefs.get_int(e.key, 42), *i);
    } else if (const auto* f = std::get_if<float>(&e.value)) {
        const float got = prefs.get_float(e.key, 42.0f);
        // NaN is not equal even to itself, so EXPECT_EQ would fail on a correct result.
        if (std::isnan(*f)) {
            EXPECT_TRUE(std::isnan(got));
        } else {
            EXPECT_EQ(got, *f);
            // -0.0f equals 0.0f, so a lost sign is seen only here.
            EXPECT_EQ(std::signbit(got), std::signbit(*f));
        }
    } else {
        // A fallback that is not empty tells a stored empty string from a missing key.
        EXPECT_EQ(prefs.get_string(e.key, "fallback"), std::get<std::string>(e.value));
    }
}

TEST_P(EveryStore, ValuesComeBackExactly) {
    for (const auto& e : awkward_entries()) {
        // std::visit calls the lambda with the value in its real type, and that picks the setter.
        const bool stored = std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // With a plain `if`, all three setters would have to compile for every type, and
                // set_int does not take a string. decltype(v) is a const reference, hence the
                // decay above.
                if constexpr (std::is_same_v<T, int32_t>) return prefs_->set_int(e.key, v);
                if constexpr (std::is_same_v<T, float>) return prefs_->set_float(e.key, v);
                if constexpr (std::is_same_v<T, std::string>) return prefs_->set_string(e.key, v);
            },
            e.value);
        ASSERT_TRUE(stored) << e.key;
    }
    const Prefs& again = reopened();
    for (const auto& e : awkward_entries()) expect_holds(again, e);
}

TEST_P(EveryStore, ReadOfAnotherTypeGivesTheFallback) {
    ASSERT_TRUE(prefs_->set_int("isMute", 1));
    ASSERT_TRUE(prefs_->set_float("musicVolume", 0.5f));
    ASSERT_TRUE(prefs_->set_string("name", "7"));
    // In the File run the types now come from the file rather than from what the first store
    // remembers.
    const Prefs& p = reopened();
    EXPECT_EQ(p.get_float("isMute", -1.0f), -1.0f);
    EXPECT_EQ(p.get_string("isMute", "none"), "none");
    // 0.5 is not rounded to 0; the fallback of -1 shows that no conversion took place.
    EXPECT_EQ(p.get_int("musicVolume", -1), -1);
    // The text "7" is not parsed as a number either.
    EXPECT_EQ(p.get_int("name", -1), -1);
    // With no fallback given, a missing key reads as zero or as an empty string.
    EXPECT_EQ(p.get_int("missing"), 0);
    EXPECT_EQ(p.get_float("missing"), 0.0f);
    EXPECT_EQ(p.get_string("missing"), "");
}

TEST_P(EveryStore, WritingAnotherTypeReplacesTheValue) {
    ASSERT_TRUE(prefs_->set_int("key", 5));
    // A key holds one value of one type, so this must replace the integer and not stand beside it.
    ASSERT_TRUE(prefs_->set_string("key", "five"));
    Prefs& p = reopened();
    EXPECT_EQ(p.get_string("key"), "five");
    EXPECT_EQ(p.get_int("key", -1), -1);
    // Back to the first type and the first value: the cache must not think nothing changed.
    ASSERT_TRUE(p.set_int("key", 5));
    // In the File run this call closes the store that `p` refers to, so `p` must not be used
    // afterwards.
    EXPECT_EQ(reopened().get_int("key", -1), 5);
}

TEST_P(EveryStore, DeletedKeysStayDeleted) {
    ASSERT_TRUE(prefs_->set_int("a", 1));
    ASSERT_TRUE(prefs_->set_string("b", "x"));
    EXPECT_TRUE(prefs_->delete_key("a"));
    EXPECT_FALSE(prefs_->has_key("a"));
    // Deleting a key that does not exist counts as success, since the key is absent afterwards as
    // asked.
    EXPECT_TRUE(prefs_->delete_key("never there"));
    Prefs& p = reopened();
    EXPECT_FALSE(p.has_key("a"));
    EXPECT_EQ(p.get_int("a", 9), 9);
    EXPECT_TRUE(p.has_key("b"));
    // Set again after a delete with the value it had before.
    ASSERT_TRUE(p.set_int("a", 1));
    EXPECT_EQ(reopened().get_int("a"), 1);
}

INSTANTIATE_TEST_SUITE_P(Store, EveryStore, testing::Values(Kind::Memory, Kind::File),
                         [](const auto& info) { return info.param == Kind::Memory ? "InMemory" : "File"; });

// ---- The file itself.

class SaveFile : public testing::Test {
protected:
    fs::path file() const { return dir_.path() / "prefs.sqlite3"; }
    TempDir dir_;
};

TEST_F(SaveFile, CanBeReadWithTheSqliteTool) {
    {
        auto prefs = Prefs::open(file());
        ASSERT_TRUE(prefs->set_int("Total_cash", 1000));
        ASSERT_TRUE(prefs->set_float("musicVolume", 0.5f));
        ASSERT_TRUE(prefs->set_string("isLevelUnock1", "AhIAAAABAAA="));
        // Inspecting while the game runs: every write is already in the file.
        RawDb raw(file());
        // `type` is the store's own word for the value, while typeof() is how SQLite really holds
        // it; both must agree. Capitals sort before small letters, so Total_cash comes first.
        EXPECT_THAT(raw.rows("SELECT key, type, typeof(value), value FROM prefs ORDER BY key"),
                    testing::ElementsAre("Total_cash|int|integer|1000", "isLevelUnock1|string|text|AhIAAAABAAA=",
                                         "musicVolume|float|real|0.5"));
        // WAL is recorded in the file, so a second connection can see it. It also lets this reader
        // work while the store is open for writing.
        EXPECT_THAT(raw.rows("PRAGMA journal_mode"), testing::ElementsAre("wal"));
    }
    // A new connection after the store has closed, so the marks are seen in the finished file.
    RawDb raw(file());
    // This id and the version below are what tell a save from another program's database. The
    // WrongApplicationId and NewerFormat cases change one each and expect the file to be refused.
    EXPECT_THAT(raw.rows("PRAGMA application_id"), testing::ElementsAre("1364611659"));
    EXPECT_THAT(raw.rows("PRAGMA user_version"), testing::ElementsAre("1"));
}

TEST_F(SaveFile, CreatesItsFolders) {
    // None of these four folders exists yet, so the store has to make the whole chain.
    const fs::path deep = dir_.path() / "home" / ".local" / "share" / "quorvik" / "prefs.sqlite3";
    {
        auto prefs = Prefs::open(deep);
        EXPECT_EQ(prefs->path(), deep);
        ASSERT_TRUE(prefs->set_int("Total_cash", 1));
    }
    EXPECT_EQ(Prefs::open(deep)->get_int("Total_cash"), 1);
}

TEST_F(SaveFile, EmptyFileBecomesTheSave) {
    // To SQLite a file of zero bytes is a valid database with nothing in it, so it must be used
    // and not treated as damaged.
    write_bytes(file(), "");
    qv::log::Capture log;
    {
        auto prefs = Prefs::open(file());
        ASSERT_TRUE(prefs->set_int("x", 3));
    }
    EXPECT_EQ(Prefs::open(file())->get_int("x"), 3);
    EXPECT_FALSE(log.contains("moved"));
    // All stores are closed by now, so SQLite's companion files are gone and only the save is
    // left.
    EXPECT_EQ(names_in(dir_.path()), std::set<std::string>{"prefs.sqlite3"});
}

TEST_F(SaveFile, RefusedWritesChangeNothing) {
    auto prefs = Prefs::open(file());
    ASSERT_TRUE(prefs->set_int("Total_cash", 10));
    ASSERT_TRUE(prefs->set_string("name", "a"));
    RawDb raw(file());
    // Set through a second connection while the store is open, so the store meets them on its next
    // write. RAISE(ABORT) undoes the statement and hands its text to the writer as the error.
    // Three triggers cover the ways a row can change.
    raw.exec(
        "CREATE TRIGGER no_insert BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'saving switched off'); END;"
        "CREATE TRIGGER no_update BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'saving switched off'); END;"
        "CREATE TRIGGER no_delete BEFORE DELETE ON prefs BEGIN SELECT RAISE(ABORT, 'saving switched off'); END;");

    qv::log::Capture log;
    EXPECT_FALSE(prefs->set_int("Total_cash", 11));
    // A refused write may not change the type of a key any more than its value.
    EXPECT_FALSE(prefs->set_float("Total_cash", 1.5f));
    EXPECT_FALSE(prefs->set_string("fresh", "x"));
    EXPECT_FALSE(prefs->delete_key("name"));
    // Reads must still give 10, which fails if the store remembers a new value before the file has
    // accepted it.
    EXPECT_EQ(prefs->get_int("Total_cash"), 10);
    EXPECT_FALSE(prefs->has_key("fresh"));
    EXPECT_EQ(prefs->get_string("name"), "a");
    EXPECT_TRUE(log.contains("saving switched off"));
    EXPECT_TRUE(log.contains(file().string()));

    raw.exec("DROP TRIGGER no_insert; DROP TRIGGER no_update; DROP TRIGGER no_delete;");
    // The refused value is not mistaken for the saved one: the same write now goes through.
    EXPECT_TRUE(prefs->set_int("Total_cash", 11));
    // Closing and opening again shows that the file agrees with what the store reported.
    prefs.reset();
    auto again = Prefs::open(file());
    EXPECT_EQ(again->get_int("Total_cash"), 11);
    EXPECT_EQ(again->get_string("name"), "a");
    EXPECT_FALSE(again->has_key("fresh"));
}

TEST_F(SaveFile, DamagedRowReadsAsMissingAndTheRestIsKept) {
    Prefs::open(file())->set_int("Total_cash", 10);
    // Both rows claim to be integers. 'yes' is text, and 5000000000 is above the int32 maximum of
    // 2147483647, so it would be wrong if it were cut to 32 bits.
    RawDb(file()).exec("INSERT INTO prefs VALUES('isMute', 'int', 'yes'), ('big', 'int', 5000000000)");
    qv::log::Capture log;
    auto prefs = Prefs::open(file());
    EXPECT_EQ(prefs->get_int("Total_cash"), 10);
    EXPECT_FALSE(prefs->has_key("isMute"));
    EXPECT_FALSE(prefs->has_key("big"));
    // One line for each of the two bad rows, and none for the good one.
    EXPECT_EQ(log.count("damaged value"), 2);
    EXPECT_EQ(names_in(dir_.path()).size(), 3u) << "save, -wal and -shm only: nothing moved aside";
}

TEST_F(SaveFile, ValuesAndKeysLargerThanAnyOfOursReadAsMissing) {
    Prefs::open(file())->set_int("Total_cash", 10);
    // The value is 2097152 zero bytes, far more than the 100000 characters that awkward_entries()
    // needs to get back. The printf repeats 'k' 5000 times to make the key.
    RawDb(file()).exec("INSERT INTO prefs VALUES('huge', 'string', zeroblob(2 * 1024 * 1024)),"
                       "(printf('%.*c', 5000, 'k'), 'int', 1)");
    qv::log::Capture log;
    auto prefs = Prefs::open(file());
    EXPECT_EQ(prefs->get_int("Total_cash"), 10);
    EXPECT_FALSE(prefs->has_key("huge"));
    EXPECT_EQ(log.count("damaged value for huge"), 1);
    // The log gives the length of such a key instead of the key itself.
    EXPECT_EQ(log.count("a key of 5000 bytes"), 1);
}

TEST_F(SaveFile, UncreatableSaveFallsBackToMemory) {
    // No folder can be made below a plain file, whoever runs the test, so this does not depend on
    // permissions.
    write_bytes(dir_.path() / "blocker", "a file where a folder should be");
    const fs::path impossible = dir_.path() / "blocker" / "prefs.sqlite3";
    qv::log::Capture log;
    auto prefs = Prefs::open(impossible);
    EXPECT_TRUE(prefs->path().empty());
    EXPECT_TRUE(prefs->set_int("Total_cash", 5));
    EXPECT_EQ(prefs->get_int("Total_cash"), 5);
    EXPECT_TRUE(log.contains(impossible.string()));
    EXPECT_TRUE(log.contains("only until the game quits"));
    // The store must not remove the file in its way to make room for the folder.
    EXPECT_EQ(read_bytes(dir_.path() / "blocker"), "a file where a folder should be");
}

// ---- Files that are not a readable save: moved aside whole, and the game starts afresh.

void make_text(const fs::path& p) { write_bytes(p, "Total_cash=1000\nisMute=0\n"); }

// A healthy SQLite database that is simply not ours, so being readable is not enough to be taken
// as a save.
void make_foreign_db(const fs::path& p) {
    RawDb(p).exec("CREATE TABLE photos(id INTEGER PRIMARY KEY, name TEXT); INSERT INTO photos(name) VALUES('cat');");
}

void make_wrong_application_id(const fs::path& p) {
    // The table's name, its columns and version 1 look like a save, but the application id is
    // another program's.
    RawDb(p).exec(
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT, value); PRAGMA application_id = 42;"
        "PRAGMA user_version = 1;");
}

void make_marks_without_table(const fs::path& p) {
    // Starting from a real save puts the right marks in the file. The temporary store is closed
    // before RawDb opens it.
    Prefs::open(p)->set_int("Total_cash", 5);
    RawDb(p).exec("DROP TABLE prefs;");
}

void make_wrong_shape(const fs::path& p) {
    Prefs::open(p)->set_int("Total_cash", 5);
    // The marks stay right and the table keeps its name, so only a look at its columns can tell.
    RawDb(p).exec("DROP TABLE prefs; CREATE TABLE prefs(key TEXT, amount INTEGER);");
}

void make_newer_format(const fs::path& p) {
    Prefs::open(p)->set_int("Total_cash", 5);
    // The store writes version 1. A save of version 2 must be kept for the program that
    // understands it, even though its rows would read well today.
    RawDb(p).exec("PRAGMA user_version = 2;");
}

// A real save with enough rows to span many pages, cut short.
void make_truncated(const fs::path& p, double keep) {
    {
        // The block closes the store before the file is cut. Closing folds the journal into the
        // main file; otherwise many rows could still be outside it.
        auto prefs = Prefs::open(p);
        // 300 values of 200 characters are 60000 bytes before keys and page overhead. The letter
        // goes from a to z and starts over.
        for (int i = 0; i < 300; ++i) prefs->set_string("key" + std::to_string(i), std::string(200, 'a' + i % 26));
    }
    // `keep` is the share of the file that stays. At 0.0005 a file of 80000 bytes is cut to 40,
    // which is inside SQLite's 100-byte header. The file must be at least 2000 bytes for anything
    // to remain.
    fs::resize_file(p, static_cast<uintmax_t>(static_cast<double>(fs::file_size(p)) * keep));
}

struct DamagedCase {
    const char* name;
    // Has to leave a file at exactly this path, with its own stores and connections closed,
    // because the test reads the bytes right afterwards.
    std::function<void(const fs::path&)> make;
    friend void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }
};

class DamagedSave : public testing::TestWithParam<DamagedCase> {
protected:
    fs::path file() const { return dir_.path() / "prefs.sqlite3"; }
    TempDir dir_;
};

TEST_P(DamagedSave, IsMovedAsideWholeAndANewSaveStarts) {
    GetParam().make(file());
    const std::string original = read_bytes(file());
    // An empty file would be taken as a new save, so a case that made one would test nothing here.
    ASSERT_FALSE(original.empty());

    qv::log::Capture log;
    auto prefs = Prefs::open(file());
    ASSERT_EQ(prefs->path(), file()) << "a damaged save must not send the game to memory only";
    EXPECT_FALSE(prefs->has_key("Total_cash"));
    // key1 comes from the truncated cases, Total_cash from several of the others; neither may leak
    // into the new save.
    EXPECT_FALSE(prefs->has_key("key1"));
    ASSERT_TRUE(prefs->set_int("Total_cash", 1000));
    prefs.reset();
    EXPECT_EQ(Prefs::open(file())->get_int("Total_cash"), 1000);

    const Aside aside = find_aside(dir_.path());
    ASSERT_FALSE(aside.main.empty());
    const std::string moved = aside.main.filename().string();
    // This is the first save moved in a fresh folder, so its stamp must be the plain one with
    // nothing added.
    EXPECT_TRUE(moved.rfind("prefs.sqlite3.corrupt-", 0) == 0 &&
                plain_stamp(moved.substr(std::string("prefs.sqlite3.corrupt-").size())))
        << aside.main;
    EXPECT_EQ(read_bytes(aside.main), original) << "the damaged save is kept byte for byte";
    // SQLite makes a journal and an index when it opens a file of WAL mode; reading the damaged
    // save must not have put anything into that journal.
    for (const auto& [suffix, bytes] : aside.companions) {
        // An index or an empty journal is accepted. A journal with bytes in it or a "-journal"
        // file would mean something was written to the damaged save.
        EXPECT_TRUE(suffix == "-shm" || (suffix == "-wal" && bytes.empty())) << suffix;
    }
    // The log has covered both opens by now, so this also shows that opening the new save raised
    // no second complaint.
    EXPECT_EQ(log.count(file().string() + " could not be read"), 1);
    EXPECT_EQ(log.count(aside.main.string()), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Store, DamagedSave,
    testing::Values(DamagedCase{"TextFile", make_text}, DamagedCase{"AnotherProgramsDatabase", make_foreign_db},
                    DamagedCase{"WrongApplicationId", make_wrong_application_id},
                    DamagedCase{"NoPrefsTable", make_marks_without_table},
                    DamagedCase{"PrefsTableOfAnotherShape", make_wrong_shape},
                    DamagedCase{"NewerFormat", make_newer_format},
                    DamagedCase{"TruncatedToAHalf", [](const fs::path& p) { make_truncated(p, 0.5); }},
                    DamagedCase{"TruncatedInsideTheHeader", [](const fs::path& p) { make_truncated(p, 0.0005); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFile, JournalsTravelWithTheDamagedSave) {
    // Another program's database whose last writes live only in its journal: SQLite would fold
    // them in and delete the journal on close if we let it.
    const fs::path other = dir_.path() / "other.db";
    {
        RawDb writer(other);
        // With automatic checkpoints off, SQLite leaves the rows in the journal instead of copying
        // them into the database.
        writer.exec("PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;");
        writer.exec("CREATE TABLE photos(name TEXT); INSERT INTO photos VALUES('cat');");
        // Copied while the writer is still open, as its close would fold the journal in and delete
        // it. The index is not copied, since SQLite can rebuild it from the journal.
        fs::copy_file(other, file());
        fs::copy_file(dir_.path() / "other.db-wal", dir_.path() / "prefs.sqlite3-wal");
    }
    const std::string db = read_bytes(file());
    const std::string wal = read_bytes(dir_.path() / "prefs.sqlite3-wal");
    // With an empty journal the comparisons below would pass without proving anything.
    ASSERT_FALSE(wal.empty());

    // Opens and closes the store in one statement, so both moments at which SQLite could touch the
    // journal are past.
    ASSERT_EQ(Prefs::open(file())->path(), file());
    const Aside aside = find_aside(dir_.path());
    ASSERT_FALSE(aside.main.empty());
    EXPECT_EQ(read_bytes(aside.main), db);
    // at() throws when the journal was not moved, which fails the test.
    EXPECT_EQ(aside.companions.at("-wal"), wal);
    // SQLite finds a journal by the database's full name plus "-wal", so the cat appears only if
    // both files were moved under matching names. This comes last because opening the pair may
    // fold the journal in.
    EXPECT_THAT(RawDb(aside.main).rows("SELECT name FROM photos"), testing::ElementsAre("cat"));
}

TEST_F(SaveFile, TextJournalsAreKeptToo) {
    // None of the three files is in SQLite's format, so they must be moved by name without being
    // understood.
    write_bytes(file(), "not a database");
    write_bytes(dir_.path() / "prefs.sqlite3-wal", "not a journal");
    write_bytes(dir_.path() / "prefs.sqlite3-shm", "not an index");
    ASSERT_EQ(Prefs::open(file())->path(), file());
    const Aside aside = find_aside(dir_.path());
    EXPECT_EQ(read_bytes(aside.main), "not a database");
    // Exactly these two companions may be found, in any order.
    EXPECT_THAT(aside.companions, testing::UnorderedElementsAre(testing::Pair("-wal", "not a journal"),
                                                                testing::Pair("-shm", "not an index")));
}

TEST_F(SaveFile, JournalWithoutItsDatabaseIsKept) {
    // There is no main file. Left where it is, this would sit at the very name that the new save's
    // own journal needs.
    write_bytes(dir_.path() / "prefs.sqlite3-wal", "the journal of a save that is gone");
    ASSERT_EQ(Prefs::open(file())->path(), file());
    const Aside aside = find_aside(dir_.path());
    EXPECT_THAT(aside.companions,
                testing::ElementsAre(testing::Pair("-wal", "the journal of a save that is gone")));
}

TEST_F(SaveFile, SecondDamagedSaveDoesNotReplaceTheFirst) {
    // A set drops duplicates, so the texts must differ for a lost file to show as a smaller set.
    std::set<std::string> contents;
    for (const char* text : {"first damaged save", "second damaged save", "third damaged save"}) {
        // From the second pass on, this overwrites the new save that the pass before created and
        // closed.
        write_bytes(file(), text);
        // Same second, most likely: the names must still differ.
        ASSERT_EQ(Prefs::open(file())->path(), file());
    }
    for (const auto& e : fs::directory_iterator(dir_.path())) {
        // Only the prefix is checked, because names made within one second may carry more than the
        // plain stamp. find_aside() would fail on several main files.
        if (e.path().filename().string().starts_with("prefs.sqlite3.corrupt-")) contents.insert(read_bytes(e.path()));
    }
    EXPECT_EQ(contents, (std::set<std::string>{"first damaged save", "second damaged save", "third damaged save"}));
}

}  // namespace
