// The game's stored encodings, byte by byte: saved games depend on every one of them.
#include "state/prefs_codec.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "state/base64.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Pins down how booleans and arrays are laid out in the preference store, and how damaged values
// are reported. An array is a tag byte, 2 for booleans or 1 for integers, followed by its payload,
// and the whole is stored as Base64 text. Boolean arrays carry a four-byte count and then packed
// bits; integer arrays carry just four bytes per entry. Most tests write through the codec and
// inspect the raw bytes, or plant raw bytes and read them through the codec, so that a matching
// mistake in writer and reader cannot hide. The last test uses a database file on disk to make
// writes fail.
class Codec : public testing::Test {
protected:
    std::unique_ptr<qv::Prefs> prefs_ = qv::Prefs::in_memory();
    qv::Prefs& prefs() { return *prefs_; }
    // The bytes behind the Base64 text stored under `key`.
    std::vector<uint8_t> stored_bytes(std::string_view key) {
        // Text that does not decode is recorded as a failure and then treated as no bytes, so the
        // calling test goes on to its own comparison.
        auto bytes = base64::decode(prefs().get_string(key));
        EXPECT_TRUE(bytes.has_value()) << prefs().get_string(key);
        return bytes.value_or(std::vector<uint8_t>{});
    }
    // Goes around the codec, which makes it possible to store arrays that the codec itself would
    // not write.
    void store_bytes(std::string_view key, const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(prefs().set_string(key, base64::encode(bytes)));
    }
};

// ---- Booleans

TEST_F(Codec, BooleansAreTheIntegersOneAndZero) {
    ASSERT_TRUE(PrefsCodec::StoreBool(prefs(), "isMute", true));
    EXPECT_EQ(prefs().get_int("isMute", -1), 1);
    ASSERT_TRUE(PrefsCodec::StoreBool(prefs(), "isMute", false));
    EXPECT_EQ(prefs().get_int("isMute", -1), 0);
}

TEST_F(Codec, OnlyTheIntegerOneReadsAsTrue) {
    const std::pair<int32_t, bool> cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (auto [stored, expected] : cases) {
        prefs().set_int("isTutorial", stored);
        EXPECT_EQ(PrefsCodec::LoadBool(prefs(), "isTutorial"), expected) << stored;
    }
    // A text "1" and a float 1.0 are not converted: only a value stored as an integer can read as
    // true.
    prefs().set_string("as text", "1");
    prefs().set_float("as float", 1.0f);
    EXPECT_FALSE(PrefsCodec::LoadBool(prefs(), "as text"));
    EXPECT_FALSE(PrefsCodec::LoadBool(prefs(), "as float"));
    EXPECT_FALSE(PrefsCodec::LoadBool(prefs(), "missing"));
}

// ---- Boolean arrays

std::vector<bool> bools(std::initializer_list<int> bits) { return std::vector<bool>(bits.begin(), bits.end()); }

// The index is not checked, so it has to be below the size: only(9, 8) sets the last of nine
// entries.
std::vector<bool> only(size_t n, size_t true_at) {
    std::vector<bool> v(n, false);
    v[true_at] = true;
    return v;
}

TEST_F(Codec, BoolArraysAreStoredAsTheGameAlwaysHas) {
    // The text decodes to the bytes 2, 3, 0, 0, 0, 1: the tag, a count of three, and one bit byte
    // with its lowest bit set.
    ASSERT_TRUE(PrefsCodec::StoreBoolArray(prefs(), "three", bools({1, 0, 0})));
    EXPECT_EQ(prefs().get_string("three"), "AgMAAAAB");
    // The mode-1 unlock list as a new game writes it.
    ASSERT_TRUE(PrefsCodec::StoreBoolArray(prefs(), "isLevelUnock1", only(18, 0)));
    // Eighteen entries need three bit bytes, so the value is 5 + 3 = 8 bytes and its text ends in
    // one padding character.
    EXPECT_EQ(prefs().get_string("isLevelUnock1"), "AhIAAAABAAA=");
}

TEST_F(Codec, BoolArrayLayoutByteByByte) {
    struct Case {
        std::vector<bool> entries;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {bools({1}), {2, 1, 0, 0, 0, 0x01}},
        {std::vector<bool>(8, true), {2, 8, 0, 0, 0, 0xff}},             // 8 entries: one bit byte
        {only(9, 8), {2, 9, 0, 0, 0, 0x00, 0x01}},                      // 9 need a second one
        {only(10, 9), {2, 10, 0, 0, 0, 0x00, 0x02}},                    // bit i mod 8 of byte 5 + i/8
        {bools({0, 1, 0, 1, 1, 0, 0, 1}), {2, 8, 0, 0, 0, 0x9a}},       // least significant bit first
        {only(300, 299), [] {                                           // count over 255: little-endian
             // 300 is 0x012c, stored low byte first. The bits take 38 bytes, and entry 299 is bit
             // 3 of the last one, since 299 = 37 * 8 + 3, which gives 0x08.
             std::vector<uint8_t> b{2, 0x2c, 0x01, 0, 0};
             b.resize(5 + 38, 0);
             b.back() = 0x08;
             return b;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.entries.size()) + " entries");
        ASSERT_TRUE(PrefsCodec::StoreBoolArray(prefs(), "k", c.entries));
        EXPECT_EQ(stored_bytes("k"), c.bytes);
        EXPECT_EQ(PrefsCodec::LoadBoolArray(prefs(), "k"), c.entries);
    }
}

TEST_F(Codec, CountBeyondTheStoredBitsReadsTheRestAsFalse) {
    // Twenty entries would need three bit bytes but only two are there, so entries 16 to 19 have
    // no bits behind them.
    store_bytes("k", {2, 20, 0, 0, 0, 0xff, 0xff});
    std::vector<bool> expected(20, true);
    for (size_t i = 16; i < 20; ++i) expected[i] = false;
    EXPECT_EQ(PrefsCodec::LoadBoolArray(prefs(), "k"), expected);
    // Bits beyond the count are not entries.
    store_bytes("k", {2, 3, 0, 0, 0, 0xff, 0xff});
    EXPECT_EQ(PrefsCodec::LoadBoolArray(prefs(), "k"), bools({1, 1, 1}));
}

// The log text is the one complete line expected from the load, so an extra or missing message
// fails too.
struct Damaged {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* log;
};

TEST_F(Codec, DamagedBoolArraysReadEmptyAndSaySo) {
    // The integer-array row is six bytes long on purpose: it passes the length check and gets the
    // message about its type. The last two rows hold counts of -1 and 2147483647 over a single bit
    // byte; a count merely a few bits too long is accepted, as the test above shows.
    const Damaged cases[] = {
        {"shorter than 6 bytes", {2, 3, 0, 0}, "Corrupt preference file for isLevelUnock2"},
        {"a count but no bits", {2, 0, 0, 0, 0}, "Corrupt preference file for isLevelUnock2"},
        {"nothing at all", {}, "Corrupt preference file for isLevelUnock2"},
        {"an int array", {1, 3, 0, 0, 0, 1}, "isLevelUnock2 is not a boolean array"},
        {"a negative count", {2, 0xff, 0xff, 0xff, 0xff, 1}, "Corrupt preference file for isLevelUnock2"},
        {"a count of billions", {2, 0xff, 0xff, 0xff, 0x7f, 1}, "Corrupt preference file for isLevelUnock2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store_bytes("isLevelUnock2", c.bytes);
        // Opened after the value is planted, so it holds only what the load says.
        qv::log::Capture log;
        EXPECT_THAT(PrefsCodec::LoadBoolArray(prefs(), "isLevelUnock2"), IsEmpty());
        EXPECT_THAT(log.lines(), ElementsAre(c.log));
    }
}

// ---- Integer arrays

TEST_F(Codec, IntArrayLayoutByteByByte) {
    const std::vector<int32_t> values = {1, -1, std::numeric_limits<int32_t>::min(),
                                         std::numeric_limits<int32_t>::max(), 0x01020304};
    ASSERT_TRUE(PrefsCodec::StoreIntArray(prefs(), "k", values));
    // There is no count, only the tag and four bytes per value, low byte first: 0x01020304 becomes
    // 4, 3, 2, 1 and the minimum becomes 0, 0, 0, 0x80.
    EXPECT_EQ(stored_bytes("k"), (std::vector<uint8_t>{1, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0, 0, 0, 0x80, 0xff, 0xff,
                                                       0xff, 0x7f, 4, 3, 2, 1}));
    EXPECT_EQ(PrefsCodec::LoadIntArray(prefs(), "k"), values);
}

TEST_F(Codec, EighteenStarsAreOneHundredCharacters) {
    const std::vector<int32_t> stars = {3, 2, 1, 0, 3, 3, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    ASSERT_TRUE(PrefsCodec::StoreIntArray(prefs(), "NoOfStars_1", stars));
    // One tag byte plus 18 * 4 makes 73 bytes; Base64 turns each started group of three into four
    // characters, so 25 groups give 100.
    EXPECT_EQ(prefs().get_string("NoOfStars_1").size(), 100u);
    EXPECT_EQ(stored_bytes("NoOfStars_1").size(), 73u);
    EXPECT_EQ(PrefsCodec::LoadIntArray(prefs(), "NoOfStars_1"), stars);
}

TEST_F(Codec, DamagedIntArraysReadEmptyAndSaySo) {
    // The boolean row is five bytes, a length that would fit one integer, so only its tag can give
    // it away.
    const Damaged cases[] = {
        {"6 bytes: 5 is not a multiple of 4", {1, 0, 0, 0, 0, 0}, "Corrupt preference file for NoOfStars_2"},
        {"nothing at all", {}, "Corrupt preference file for NoOfStars_2"},
        {"a boolean array", {2, 1, 0, 0, 0}, "NoOfStars_2 is not a int array"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store_bytes("NoOfStars_2", c.bytes);
        qv::log::Capture log;
        EXPECT_THAT(PrefsCodec::LoadIntArray(prefs(), "NoOfStars_2"), IsEmpty());
        EXPECT_THAT(log.lines(), ElementsAre(c.log));
    }
    // The tag alone is a well-formed array of no entries.
    store_bytes("NoOfStars_2", {1});
    qv::log::Capture log;
    EXPECT_THAT(PrefsCodec::LoadIntArray(prefs(), "NoOfStars_2"), IsEmpty());
    EXPECT_THAT(log.lines(), IsEmpty());
}

// ---- What both array kinds share

TEST_F(Codec, ValuesThatAreNotBase64ReadEmptyAndSaySo) {
    prefs().set_int("an int", 5);
    // One text has seven characters, which is no multiple of four; the next has the right length
    // but holds a character outside the alphabet.
    for (const char* text : {"AgMAAAA", "AgMA!AAB", "not base64 at all"}) {
        SCOPED_TRACE(text);
        prefs().set_string("k", text);
        qv::log::Capture log;
        EXPECT_THAT(PrefsCodec::LoadBoolArray(prefs(), "k"), IsEmpty());
        EXPECT_THAT(PrefsCodec::LoadIntArray(prefs(), "k"), IsEmpty());
        // Two equal lines because each of the two loaders reports the key once.
        EXPECT_THAT(log.lines(), ElementsAre("Corrupt preference file for k", "Corrupt preference file for k"));
    }
    qv::log::Capture log;
    EXPECT_THAT(PrefsCodec::LoadBoolArray(prefs(), "an int"), IsEmpty());
    // The store names the key read as text; the codec then finds no array in the empty text.
    EXPECT_THAT(log.lines(), ElementsAre(testing::HasSubstr("\"an int\" as an integer, which is read as a string"),
                                         "Corrupt preference file for an int"));
}

// A key that was never written is normal for a new save and logs nothing, whereas a key that holds
// an empty text is reported as corrupt.
TEST_F(Codec, MissingArraysReadEmptyQuietly) {
    qv::log::Capture log;
    EXPECT_THAT(PrefsCodec::LoadBoolArray(prefs(), "isLevelUnock3"), IsEmpty());
    EXPECT_THAT(PrefsCodec::LoadIntArray(prefs(), "NoOfStars_3"), IsEmpty());
    EXPECT_THAT(log.lines(), IsEmpty());
}

TEST_F(Codec, EmptyArraysAreRefusedAndNothingIsWritten) {
    qv::log::Capture log;
    // The refusal has to come before any write, which the key checks below confirm; the stored
    // array further down likewise has to survive a refused overwrite.
    EXPECT_FALSE(PrefsCodec::StoreBoolArray(prefs(), "isLevelUnock1", {}));
    EXPECT_FALSE(PrefsCodec::StoreIntArray(prefs(), "NoOfStars_1", {}));
    EXPECT_FALSE(prefs().has_key("isLevelUnock1"));
    EXPECT_FALSE(prefs().has_key("NoOfStars_1"));
    EXPECT_THAT(log.lines(), ElementsAre("The bool array cannot have 0 entries when setting isLevelUnock1",
                                         "The int array cannot have 0 entries when setting NoOfStars_1"));
    // A value already there stays.
    ASSERT_TRUE(PrefsCodec::StoreBoolArray(prefs(), "isLevelUnock1", only(18, 0)));
    EXPECT_FALSE(PrefsCodec::StoreBoolArray(prefs(), "isLevelUnock1", {}));
    EXPECT_EQ(prefs().get_string("isLevelUnock1"), "AhIAAAABAAA=");
}

TEST_F(Codec, ArraysOfEverySizeComeBack) {
    // A fixed start makes every run use the same values, so a failing size can be repeated.
    uint32_t bits = 0x9e3779b9;
    for (size_t n = 1; n <= 40; ++n) {
        std::vector<bool> flags;
        std::vector<int32_t> ints;
        for (size_t i = 0; i < n; ++i) {
            bits = bits * 1664525u + 1013904223u;
            // The flag is the top bit of the same word that is stored as an integer, so a flag is
            // true exactly where its integer is negative.
            flags.push_back((bits >> 31) != 0);
            ints.push_back(static_cast<int32_t>(bits));
        }
        ASSERT_TRUE(PrefsCodec::StoreBoolArray(prefs(), "flags", flags));
        ASSERT_TRUE(PrefsCodec::StoreIntArray(prefs(), "ints", ints));
        // The division rounds up to whole bit bytes: 8 entries give 5 + 1 and 9 give 5 + 2.
        EXPECT_EQ(stored_bytes("flags").size(), 5 + (n + 7) / 8) << n;
        EXPECT_EQ(PrefsCodec::LoadBoolArray(prefs(), "flags"), flags) << n;
        EXPECT_EQ(PrefsCodec::LoadIntArray(prefs(), "ints"), ints) << n;
    }
}

// Makes a real save refuse inserts, then checks that the writers pass the failure on and leave no
// key behind.
TEST(CodecOnARefusingSave, WritersReturnFalse) {
    const char* root = std::getenv("QV_TEST_TMP");
    // The process id keeps test runs that go on at the same time out of each other's directory.
    const auto dir = (root ? std::filesystem::path(root) : std::filesystem::temp_directory_path() / "quorvik-tests") /
                     ("CodecOnARefusingSave." + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    // Opened before the second connection because the trigger below needs the prefs table to exist
    // already.
    auto prefs = qv::Prefs::open(dir / "prefs.sqlite3");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
    // The trigger lives in the database file, so it also stops inserts made through the codec's
    // own connection.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    EXPECT_FALSE(PrefsCodec::StoreBool(*prefs, "isMute", true));
    EXPECT_FALSE(PrefsCodec::StoreBoolArray(*prefs, "isLevelUnock1", only(18, 0)));
    EXPECT_FALSE(PrefsCodec::StoreIntArray(*prefs, "NoOfStars_1", std::vector<int32_t>(18, 0)));
    EXPECT_FALSE(prefs->has_key("isMute") || prefs->has_key("isLevelUnock1") || prefs->has_key("NoOfStars_1"));
    // Closes the store before its directory is deleted; after a failure the directory is kept so
    // the database can be looked at.
    prefs.reset();
    if (!testing::Test::HasFailure()) std::filesystem::remove_all(dir);
}

}  // namespace
