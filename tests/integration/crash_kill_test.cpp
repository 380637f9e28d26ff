// The game killed with SIGKILL at random moments of a level's route, and right after each of its
// writes to the save, many times over: the save always opens whole, nothing is ever moved aside,
// and its coins, best score, stars and unlocks always form a state the game wrote. The moments
// come from a seeded generator, so a failure replays (give QV_CRASH_SEED to try others).
#include "game_process.h"
#include "platform/save_fixture.h"
#include "platform/store/prefs.h"
#include "state/prefs_codec.h"
#include "support/harness.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <regex>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kRuns = 64;         // killed runs; every fourth epoch starts from a fresh save
constexpr int kRunsPerSave = 4;   // runs on one save before a fresh one: completions rewrite it
constexpr uint32_t kDefaultSeed = 20261225;

std::vector<std::string> route_run(const fs::path& save) {
    return {"--headless", "--seed", "3", "--level", "1-1", "--skip-tutorials", "--script",
            std::string(QV_ROUTE_DIR) + "/mode1_lvl1.txt", "--save", save.string(), "--log-level", "error"};
}

// Watches the save's folder for writes to the save and its journal.
class WriteWatch {
public:
    explicit WriteWatch(const fs::path& dir) {
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        inotify_add_watch(fd_, dir.c_str(), IN_MODIFY);
    }
    ~WriteWatch() { close(fd_); }
    /// Waits up to `ms` for writes and returns how many came, or −1 once the program whose
    /// output is `output_fd` prints its summary or ends (it prints nothing before).
    int writes(int ms, int output_fd) {
        pollfd p[2] = {{fd_, POLLIN, 0}, {output_fd, POLLIN, 0}};
        if (poll(p, 2, ms) <= 0) return 0;
        if (p[1].revents) return -1;
        alignas(inotify_event) char buffer[4096];
        int n = 0;
        for (ssize_t got; (got = read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + got;) {
                const auto* e = reinterpret_cast<const inotify_event*>(at);
                const std::string name = e->len ? e->name : "";
                n += name.starts_with("prefs.sqlite3") && !name.ends_with("-shm");
                at += sizeof(inotify_event) + e->len;
            }
        }
        return n;
    }

private:
    int fd_ = -1;
};

// What the test reads from a save, as the game reads it.
struct Progress {
    bool cash_stored = false;
    int32_t cash = 0, best = 0;
    bool level2_unlocked = false;
    int32_t stars = 0;  // of level 1-1
};

Progress read_progress(const fs::path& save) {
    auto prefs = qv::Prefs::open(save);
    Progress p;
    p.cash_stored = prefs->has_key("Total_cash");
    p.cash = prefs->get_int("Total_cash", 1000);
    p.best = prefs->get_int("ShowHighestScore");
    const auto unlocks = PrefsCodec::LoadBoolArray(*prefs, "isLevelUnock1");
    const auto stars = PrefsCodec::LoadIntArray(*prefs, "NoOfStars_1");
    p.level2_unlocked = unlocks.size() > 1 && unlocks[1];
    p.stars = stars.empty() ? 0 : stars[0];
    return p;
}

// Empty when `p` is a state the game writes on its way through `completed` to `started` wins of
// the route worth `score` each; else what is torn.
std::string torn(const Progress& p, int32_t score, int completed, int started) {
    if (p.level2_unlocked != (p.stars == 3)) return "the unlock and the stars of 1-1 disagree";
    if ((p.cash - 1000) % score != 0) return "coins not a whole number of wins";
    const int wins = (p.cash - 1000) / score;
    if (wins < completed || wins > started) return "coins of " + std::to_string(wins) + " wins";
    if (p.best != (wins > 0 ? score : 0)) return "coins without the best score, or the reverse";
    if (wins > 0 && !p.level2_unlocked) return "coins of a win without its unlock";
    return {};
}

TEST(CrashKill, EveryKilledRunLeavesAWholeSaveTheGameWrote) {
    const char* seed_text = std::getenv("QV_CRASH_SEED");
    const uint32_t seed = seed_text ? static_cast<uint32_t>(std::strtoul(seed_text, nullptr, 10)) : kDefaultSeed;
    std::mt19937 rng(seed);
    const fs::path dir = quorvik::test::Harness::temp_dir("crash_kill");
    const fs::path save = dir / "prefs.sqlite3";

    // One clean run: the route's score, how long a run takes and how many writes it makes.
    int32_t score = 0;
    int writes_per_run = 0;
    double run_seconds = 0;
    {
        WriteWatch watch(dir);
        const auto t0 = std::chrono::steady_clock::now();
        game_process::Running game(route_run(save));
        for (int n; (n = watch.writes(-1, game.output_fd())) >= 0;) writes_per_run += n;
        const auto ended = game.wait();
        run_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ASSERT_TRUE(ended.exited_with(0)) << ended.err;
        std::smatch m;
        ASSERT_TRUE(std::regex_search(ended.out, m, std::regex(R"(outcome=completed .* score=(\d+))"))) << ended.out;
        score = std::stoi(m[1]);
        ASSERT_GT(writes_per_run, 3);
    }

    int killed = 0, integrity_failures = 0, moved_aside = 0, torn_states = 0;
    int completed = 0, started = 0, most_wins = 0;
    for (int run = 0; run < kRuns; ++run) {
        if (run % kRunsPerSave == 0) {
            for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
            completed = started = 0;
        }
        // Half the kills at a moment of the run, half right after one of its writes; now and then
        // a run is let finish, so that later ones start from a win.
        const bool let_finish = rng() % 6 == 0;
        const bool at_a_write = rng() % 2 == 0;
        const int write_number = 1 + static_cast<int>(rng() % static_cast<uint32_t>(writes_per_run));
        const int delay_ms = static_cast<int>(rng() % static_cast<uint32_t>(run_seconds * 1100 + 1));
        SCOPED_TRACE("seed " + std::to_string(seed) + ", run " + std::to_string(run) +
                     (let_finish   ? ", left to finish"
                      : at_a_write ? ", kill at write " + std::to_string(write_number)
                                   : ", kill after " + std::to_string(delay_ms) + " ms"));
        WriteWatch watch(dir);
        game_process::Running game(route_run(save));
        ++started;
        if (let_finish) {
            while (watch.writes(-1, game.output_fd()) >= 0) {
            }
        } else if (at_a_write) {
            for (int seen = 0, n; seen < write_number && (n = watch.writes(-1, game.output_fd())) >= 0;) seen += n;
        } else {
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(delay_ms);
            for (;;) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
                if (left.count() <= 0 || watch.writes(static_cast<int>(left.count()), game.output_fd()) < 0) break;
            }
        }
        if (!let_finish) kill(game.pid(), SIGKILL);
        const auto ended = game.wait();
        if (ended.killed_by(SIGKILL)) {
            ++killed;
        } else {
            ASSERT_TRUE(ended.exited_with(0)) << ended.err;
            ++completed;
        }

        // The save as the next run finds it.
        {
            save_test::RawDb raw(save);
            const auto check = raw.rows("PRAGMA integrity_check");
            integrity_failures += check != std::vector<std::string>{"ok"};
            EXPECT_EQ(check, std::vector<std::string>{"ok"});
        }
        for (const auto& e : fs::directory_iterator(dir)) {
            const std::string name = e.path().filename().string();
            // The save, analytics, and the games service's record beside them (a run killed while
            // writing the record may leave its temporary; a damaged record would be moved aside).
            const bool ours = name == "prefs.sqlite3" || name == "prefs.sqlite3-wal" || name == "prefs.sqlite3-shm" ||
                              name.starts_with("analytics.jsonl") || name == "games_service.json" ||
                              name == "games_service.json.tmp" || name == "mail_outbox.json" ||
                              name == "mail_outbox.json.tmp";
            moved_aside += !ours;
            EXPECT_TRUE(ours) << "moved aside or left behind: " << name;
        }
        const Progress p = read_progress(save);
        if (score > 0) most_wins = std::max(most_wins, (p.cash - 1000) / score);
        const std::string why = torn(p, score, completed, started);
        torn_states += !why.empty();
        EXPECT_EQ(why, "") << "coins " << p.cash << ", best " << p.best << ", level 2 "
                           << (p.level2_unlocked ? "unlocked" : "locked") << ", stars " << p.stars;
    }
    std::printf("crash kill: seed %u, %d runs, %d killed (%d writes a run), %d wins on disk at most, "
                "%d integrity failures, %d moved aside, %d torn\n",
                seed, kRuns, killed, writes_per_run, most_wins, integrity_failures, moved_aside, torn_states);
    EXPECT_GT(killed, kRuns / 2) << "most runs are killed before they end";
    EXPECT_GT(most_wins, 0) << "some saves hold wins, so that their states are checked too";
}

}  // namespace
