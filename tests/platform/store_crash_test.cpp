// Killing the game at any moment loses no write that had returned, leaves no value half written,
// and keeps each batch of writes whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/prefs.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSlots = 24;
constexpr int kKills = 20;
constexpr uint32_t kSeed = 20261222;
// The writer runs ahead of the test by at most a pipe full of reports (64 KiB of 12-byte reports).
constexpr int kMaxRunAhead = 65536 / 12 + 2;

using Slot = std::optional<std::variant<int32_t, std::string>>;
using State = std::array<Slot, kSlots>;

struct Change {
    int slot;
    Slot value;  // nullopt: delete the key
};

// One write, or a batch of several that must reach the disk together.
using Op = std::vector<Change>;

std::string key_of(int slot) { return "slot" + std::to_string(slot); }

// The writer's operations, the same sequence for the writer and for the test that replays it.
// Strings of up to a few pages make many kills land inside a write or a checkpoint.
class Ops {
public:
    Ops(uint32_t seed, int kill) : rng_(seed), kill_(kill) {}
    Op next() {
        ++seq_;
        const bool batch = rng_() % 4 == 0;
        const int changes = batch ? 2 + static_cast<int>(rng_() % 4) : 1;
        Op op;
        for (int i = 0; i < changes; ++i) op.push_back(change(i));
        return op;
    }

private:
    Change change(int part) {
        const int slot = static_cast<int>(rng_() % kSlots);
        const uint32_t kind = rng_() % 20;
        const auto length = static_cast<size_t>(rng_() % 9000);
        const char fill = static_cast<char>('a' + rng_() % 26);
        // Appended piece by piece: GCC 12 at -O2 misreads `"k" + std::string` as an overlapping copy.
        std::string stamp = "k";
        stamp.append(std::to_string(kill_)).append("s").append(std::to_string(seq_)).append("p").append(
            std::to_string(part));
        if (kind < 3) return {slot, std::nullopt};
        if (kind < 6) return {slot, Slot(static_cast<int32_t>(kill_ * 1000000 + seq_ * 8 + part))};
        return {slot, Slot(stamp + ":" + std::string(length, fill))};
    }

    std::mt19937 rng_;
    int kill_;
    int seq_ = 0;
};

// Tells the test how many operations are durable so far.
void report(int fd, uint32_t done) {
    const uint32_t message[3] = {done, 0, 0};
    if (write(fd, message, sizeof message) != sizeof message) _exit(4);
}

[[noreturn]] void write_until_killed(const fs::path& path, uint32_t seed, int kill, int report_fd) {
    auto prefs = qv::Prefs::open(path);
    if (prefs->path() != path) _exit(3);
    Ops ops(seed, kill);
    for (uint32_t done = 1;; ++done) {
        const Op op = ops.next();
        std::optional<qv::Prefs::Batch> batch;
        if (op.size() > 1) batch.emplace(*prefs);
        for (const Change& change : op) {
            // Inside a batch every write is reported too, so that kills land inside batches.
            if (batch) report(report_fd, done - 1);
            const std::string key = key_of(change.slot);
            bool ok = true;
            if (!change.value) {
                ok = prefs->delete_key(key);
            } else if (const auto* i = std::get_if<int32_t>(&*change.value)) {
                ok = prefs->set_int(key, *i);
            } else {
                ok = prefs->set_string(key, std::get<std::string>(*change.value));
            }
            if (!ok) _exit(2);
        }
        if (batch && !batch->commit()) _exit(2);
        report(report_fd, done);
    }
}

bool read_report(int fd, uint32_t (&report)[3]) {
    auto* p = reinterpret_cast<char*>(report);
    size_t got = 0;
    while (got < sizeof report) {
        const ssize_t n = read(fd, p + got, sizeof report - got);
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

State read_state(const qv::Prefs& prefs) {
    State state;
    constexpr int32_t kNoInt = std::numeric_limits<int32_t>::min();
    for (int s = 0; s < kSlots; ++s) {
        const std::string key = key_of(s);
        if (!prefs.has_key(key)) continue;
        if (const int32_t i = prefs.get_int(key, kNoInt); i != kNoInt) {
            state[s] = i;
        } else {
            state[s] = prefs.get_string(key);
        }
    }
    return state;
}

std::string describe(const Slot& slot) {
    if (!slot) return "absent";
    if (const auto* i = std::get_if<int32_t>(&*slot)) return "int " + std::to_string(*i);
    const auto& s = std::get<std::string>(*slot);
    return "string " + s.substr(0, s.find(':')) + " of " + std::to_string(s.size()) + " bytes";
}

TEST(StoreCrash, KilledWriterLosesNoReturnedWriteAndTearsNoValue) {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    const char* root = std::getenv("QV_TEST_TMP");
    const fs::path dir = (root ? fs::path(root) : fs::temp_directory_path() / "quorvik-tests") /
                         (std::string(info->name()) + "." + std::to_string(getpid()));
    fs::remove_all(dir);
    const fs::path path = dir / "prefs.sqlite3";

    std::mt19937 rng(kSeed);
    State expected;  // the save as the test knows it, which the writer starts from
    for (int round = 1; round <= kKills; ++round) {
        SCOPED_TRACE("seed " + std::to_string(kSeed) + ", kill " + std::to_string(round));
        const int kill_after = static_cast<int>(rng() % 800) + 1;
        const uint32_t writer_seed = static_cast<uint32_t>(rng());

        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            write_until_killed(path, writer_seed, round, fds[1]);
        }
        close(fds[1]);
        int reported = 0;
        int durable = 0;  // operations the writer had finished by its last report
        uint32_t report[3];
        while (reported < kill_after && read_report(fds[0], report)) {
            ++reported;
            durable = static_cast<int>(report[0]);
        }
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        close(fds[0]);
        ASSERT_EQ(reported, kill_after) << "the writer stopped by itself, wait status " << status;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "wait status " << status;

        qv::log::Capture log;
        auto prefs = qv::Prefs::open(path);
        ASSERT_EQ(prefs->path(), path);
        EXPECT_EQ(log.count(path.string()), 0) << "the save after a kill opens without a word";
        const State stored = read_state(*prefs);
        prefs.reset();

        // Writes are durable in order and batches whole, so the save must be exactly the state
        // after some number of the writer's operations, and at least as many as it had reported.
        Ops ops(writer_seed, round);
        const State start = expected;
        int mismatched = 0;
        for (int s = 0; s < kSlots; ++s) mismatched += expected[s] != stored[s];
        std::optional<int> matched_after;
        for (int done = 1; done <= durable + kMaxRunAhead && !matched_after; ++done) {
            for (const Change& change : ops.next()) {
                mismatched -= expected[change.slot] != stored[change.slot];
                expected[change.slot] = change.value;
                mismatched += expected[change.slot] != stored[change.slot];
            }
            if (done >= durable && mismatched == 0) matched_after = done;
        }
        if (!matched_after) {
            std::ostringstream diff;
            Ops replay(writer_seed, round);
            State at_report = start;
            for (int done = 1; done <= durable; ++done)
                for (const Change& change : replay.next()) at_report[change.slot] = change.value;
            for (int s = 0; s < kSlots; ++s) {
                diff << "\n  slot " << s << ": stored " << describe(stored[s]) << ", after the last report "
                     << describe(at_report[s]);
            }
            FAIL() << "the save matches no run of the writer that had finished " << durable << " operations"
                   << diff.str();
        }
        expected = stored;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
        << "only the save itself: nothing moved aside, no journal left after a clean close";
    if (!testing::Test::HasFailure()) fs::remove_all(dir);
}

}  // namespace
