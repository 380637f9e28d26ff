// A purchase is one write: a buyer killed at any moment leaves a save that SQLite finds sound, in
// which every coin missing is a power-up owned (coins + 500 × stock never changes), and in which
// every purchase it had reported is kept.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include "menus/store_purchase.h"
#include "menus/store_script.h"
#include "platform/core/log.h"
#include "platform/save_fixture.h"
#include "platform/store/prefs.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;
using quorvik::test::Harness;

constexpr int kKills = 30;
constexpr uint32_t kSeed = 20261225;
constexpr int32_t kStartCoins = 50'000'000;  // never runs out, however far a buyer runs ahead

int64_t worth(const qv::Prefs& prefs) {
    int64_t total = prefs.get_int("Total_cash");
    for (const StorePage& page : store_pages())
        total += int64_t(kPowerUpPrice) * prefs.get_int(page.stock_key);
    return total;
}

int64_t owned(const qv::Prefs& prefs) {
    int64_t total = 0;
    for (const StorePage& page : store_pages()) total += prefs.get_int(page.stock_key);
    return total;
}

// Buys the six power-ups in turn, reporting each purchase once it has returned, until killed.
[[noreturn]] void buy_until_killed(const fs::path& save, int report_fd) {
    auto prefs = qv::Prefs::open(save);
    if (prefs->path() != save) _exit(3);
    for (uint32_t n = 0;; ++n) {
        if (buy_power(*prefs, store_pages()[n % 6].stock_key) != PurchaseResult::Bought) _exit(2);
        if (write(report_fd, &n, sizeof n) != sizeof n) _exit(4);
    }
}

TEST(StorePurchaseCrash, AKilledBuyerNeverLosesCoinsForNothing) {
    const fs::path save = Harness::temp_dir("purchase-crash") / "prefs.sqlite3";
    int64_t before = 0;
    {
        auto prefs = qv::Prefs::open(save);
        prefs->set_int("Total_cash", kStartCoins);
        before = worth(*prefs);
    }
    std::mt19937 rng(kSeed);
    int64_t reported = 0;
    for (int round = 1; round <= kKills; ++round) {
        SCOPED_TRACE("seed " + std::to_string(kSeed) + ", kill " + std::to_string(round));
        const int kill_after = static_cast<int>(rng() % 300) + 1;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            buy_until_killed(save, fds[1]);
        }
        close(fds[1]);
        int got = 0;
        uint32_t n = 0;
        while (got < kill_after && read(fds[0], &n, sizeof n) == sizeof n) ++got;
        // A purchase takes a fraction of a millisecond: a spin of random length (on no clock) lets
        // the kill land anywhere in the buyer's loop, inside a purchase's write or between two.
        for (volatile uint32_t spin = rng() % 20'000'000; spin > 0;) spin = spin - 1;
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        close(fds[0]);
        ASSERT_EQ(got, kill_after) << "the buyer stopped by itself, wait status " << status;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "wait status " << status;
        reported += got;  // the buyer may have gone further since

        EXPECT_EQ(save_test::RawDb(save).rows("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
        qv::log::Capture log;
        auto prefs = qv::Prefs::open(save);
        ASSERT_EQ(prefs->path(), save) << "the save after a kill opens as it is";
        EXPECT_EQ(worth(*prefs), before) << "coins + 500 x stock";
        EXPECT_GE(owned(*prefs), reported) << "every purchase that returned is kept";
    }
}

}  // namespace
