// Batches: the writes of one event reach the disk together or not at all, and the cache follows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "save_fixture.h"

namespace {

namespace fs = std::filesystem;
using qv::Prefs;
using save_test::RawDb;
using save_test::TempDir;
using testing::ElementsAre;

// A save as a completed level leaves it: coins and best score before the next credit.
class Batch : public testing::Test {
protected:
    void SetUp() override {
        prefs_ = Prefs::open(file());
        ASSERT_TRUE(prefs_->set_int("Total_cash", 1000));
        ASSERT_TRUE(prefs_->set_int("ShowHighestScore", 0));
        ASSERT_TRUE(prefs_->set_string("old", "gone after the batch"));
    }
    fs::path file() const { return dir_.path() / "prefs.sqlite3"; }
    std::vector<std::string> on_disk() { return RawDb(file()).rows("SELECT key, value FROM prefs ORDER BY key"); }
    // The cache as the game reads it, in the order of on_disk().
    std::vector<std::string> in_cache() const {
        std::vector<std::string> rows;
        for (const char* key : {"ShowHighestScore", "Total_cash", "fresh", "old"}) {
            if (!prefs_->has_key(key)) continue;
            const std::string v = key == std::string("fresh") || key == std::string("old")
                                      ? prefs_->get_string(key)
                                      : std::to_string(prefs_->get_int(key));
            rows.push_back(std::string(key) + "|" + v);
        }
        return rows;
    }
    // Every write of the batch the tests make, in the order a completion makes them.
    void write_the_event() {
        EXPECT_TRUE(prefs_->set_int("Total_cash", 1240));
        EXPECT_TRUE(prefs_->set_string("fresh", "new key"));
        EXPECT_TRUE(prefs_->delete_key("old"));
    }

    TempDir dir_;
    std::unique_ptr<Prefs> prefs_;
};

const std::vector<std::string> kBefore = {"ShowHighestScore|0", "Total_cash|1000", "old|gone after the batch"};
const std::vector<std::string> kAfter = {"ShowHighestScore|240", "Total_cash|1240", "fresh|new key"};

TEST_F(Batch, ReadsSeeEachWriteAtOnceAndTheDiskSeesAllAtTheEnd) {
    Prefs::Batch batch(*prefs_);
    write_the_event();
    EXPECT_EQ(prefs_->get_int("Total_cash"), 1240) << "the game reads its own writes in the same frame";
    EXPECT_FALSE(prefs_->has_key("old"));
    EXPECT_EQ(on_disk(), kBefore) << "another program sees nothing of an open batch";
    EXPECT_TRUE(prefs_->set_int("ShowHighestScore", 240));
    EXPECT_TRUE(batch.commit());
    EXPECT_EQ(on_disk(), kAfter);
    EXPECT_EQ(in_cache(), kAfter);
    prefs_.reset();
    prefs_ = Prefs::open(file());
    EXPECT_EQ(in_cache(), kAfter);
}

TEST_F(Batch, NestedBatchesCommitWithTheOutermost) {
    {
        Prefs::Batch outer(*prefs_);
        {
            Prefs::Batch inner(*prefs_);
            write_the_event();
            EXPECT_TRUE(inner.commit()) << "nothing has failed so far";
        }
        EXPECT_EQ(on_disk(), kBefore) << "the inner batch joined the outer one";
        EXPECT_TRUE(prefs_->set_int("ShowHighestScore", 240));
    }  // the outer batch commits as it goes
    EXPECT_EQ(on_disk(), kAfter);
    // Once the outermost has ended, writes are single transactions again.
    EXPECT_TRUE(prefs_->set_int("Total_cash", 7));
    EXPECT_THAT(RawDb(file()).rows("SELECT value FROM prefs WHERE key = 'Total_cash'"), ElementsAre("7"));
}

TEST_F(Batch, OneRefusedWriteUndoesTheWholeBatchOnDiskAndInTheCache) {
    RawDb raw(file());
    raw.exec(
        "CREATE TRIGGER no_best BEFORE UPDATE ON prefs WHEN new.key = 'ShowHighestScore' "
        "BEGIN SELECT RAISE(ABORT, 'best score refused'); END;");
    qv::log::Capture log;
    {
        Prefs::Batch outer(*prefs_);
        Prefs::Batch inner(*prefs_);
        write_the_event();
        EXPECT_FALSE(prefs_->set_int("ShowHighestScore", 240));
        EXPECT_FALSE(prefs_->set_int("Total_Stars", 3)) << "the rest of a sunk batch is refused at once";
        EXPECT_FALSE(inner.commit());
        EXPECT_FALSE(outer.commit());
    }
    EXPECT_EQ(in_cache(), kBefore);
    EXPECT_FALSE(prefs_->has_key("Total_Stars"));
    EXPECT_EQ(on_disk(), kBefore);
    EXPECT_TRUE(log.contains("best score refused"));

    raw.exec("DROP TRIGGER no_best;");
    // The store is not stuck: the same event goes through once the disk takes it.
    Prefs::Batch again(*prefs_);
    write_the_event();
    EXPECT_TRUE(prefs_->set_int("ShowHighestScore", 240));
    EXPECT_TRUE(again.commit());
    EXPECT_EQ(on_disk(), kAfter);
}

TEST_F(Batch, ARefusedCommitLeavesDiskAndCacheAsBeforeTheBatch) {
    prefs_.reset();
    save_test::in_child([this] {
        qv::log::Capture log;
        prefs_ = Prefs::open(file());
        const fs::path wal = file().string() + "-wal";
        // The disk fills up before the batch: its pages reach the journal only as it commits.
        save_test::fill_the_disk_at(fs::file_size(wal));
        Prefs::Batch batch(*prefs_);
        write_the_event();
        EXPECT_TRUE(prefs_->set_int("ShowHighestScore", 240));
        EXPECT_EQ(in_cache(), kAfter);
        EXPECT_FALSE(batch.commit());
        EXPECT_EQ(in_cache(), kBefore);
        EXPECT_TRUE(log.contains("refused a batch"));
    });
    EXPECT_EQ(on_disk(), kBefore);
}

TEST(InMemoryBatch, ReadsSeeTheWritesAndTheCommitKeepsThem) {
    auto prefs = Prefs::in_memory();
    ASSERT_TRUE(prefs->set_int("Total_cash", 1000));
    {
        Prefs::Batch batch(*prefs);
        EXPECT_TRUE(prefs->set_int("Total_cash", 1240));
        EXPECT_TRUE(prefs->set_int("ShowHighestScore", 240));
        EXPECT_EQ(prefs->get_int("Total_cash"), 1240);
        EXPECT_TRUE(batch.commit());
        EXPECT_TRUE(batch.commit()) << "a second call gives the first answer";
    }
    EXPECT_EQ(prefs->get_int("Total_cash"), 1240);
    EXPECT_EQ(prefs->get_int("ShowHighestScore"), 240);
}

}  // namespace
