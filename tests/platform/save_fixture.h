// Helpers the save's tests share: a folder per test, bytes in and out of files, a second SQLite
// connection that looks at the save as the sqlite3 tool would, and a child process that runs
// under a condition the test cannot set on itself (a full disk, an unprivileged user).
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace save_test {

namespace fs = std::filesystem;

/// A folder of its own for each test; kept when the test fails, for a look at the files.
class TempDir {
public:
    TempDir() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name() + "." + std::to_string(getpid());
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        const char* root = std::getenv("QV_TEST_TMP");
        path_ = (root ? fs::path(root) : fs::temp_directory_path() / "quorvik-tests") / name;
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() {
        if (testing::Test::HasFailure()) return;
        std::error_code ec;
        // Tests take write permission away; give it back so the folder can go.
        for (const auto& e : fs::recursive_directory_iterator(path_, ec))
            if (!e.is_symlink()) fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

inline std::string read_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_bytes(const fs::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::set<std::string> names_in(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

/// A second connection to the save, the way the sqlite3 tool or another program would see it.
class RawDb {
public:
    explicit RawDb(const fs::path& p) { EXPECT_EQ(sqlite3_open(p.c_str(), &db_), SQLITE_OK); }
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;
    void exec(const std::string& sql) {
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "") << sql;
        sqlite3_free(err);
    }
    /// Every row of `sql`, columns joined by "|" as the sqlite3 tool prints them.
    std::vector<std::string> rows(const std::string& sql) {
        std::vector<std::string> out;
        auto collect = [](void* sink, int n, char** values, char**) {
            std::string row;
            // Appended piece by piece: GCC 12 at -O2 misreads `"|" + std::string` as an overlapping copy.
            for (int i = 0; i < n; ++i) {
                if (i) row += '|';
                row += values[i] ? values[i] : "NULL";
            }
            static_cast<std::vector<std::string>*>(sink)->push_back(row);
            return 0;
        };
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), collect, &out, &err), SQLITE_OK) << (err ? err : "");
        sqlite3_free(err);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

/// Runs `body` in a forked child and fails the test if the child's expectations failed (the
/// child prints its own failures). The child shares nothing with the test but the files.
inline void in_child(const std::function<void()>& body) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        body();
        std::fflush(nullptr);
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed, wait status " << status;
}

/// Makes every file this process writes stop growing past `bytes`, as a full disk does: the
/// write fails (EFBIG) and the process goes on. For a child only.
inline void fill_the_disk_at(uintmax_t bytes) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
}

/// The user "nobody", for permissions: root reads and writes whatever the mode bits say.
inline constexpr uid_t kNobody = 65534;

/// Turns this child into an ordinary user, so that the mode bits apply to it. For a child only;
/// does nothing when the tests already run as an ordinary user.
inline void become_ordinary_user() {
    if (geteuid() != 0) return;
    ASSERT_EQ(setgid(kNobody), 0);
    ASSERT_EQ(setuid(kNobody), 0);
}

/// Gives `path` (and, for a folder, everything in it) to the user become_ordinary_user() turns
/// into, so that its mode bits decide what that user may do.
inline void hand_to_ordinary_user(const fs::path& path) {
    if (geteuid() != 0) return;
    if (fs::is_directory(path)) {
        for (const auto& e : fs::recursive_directory_iterator(path))
            EXPECT_EQ(lchown(e.path().c_str(), kNobody, kNobody), 0);
    }
    EXPECT_EQ(lchown(path.c_str(), kNobody, kNobody), 0);
}

}  // namespace save_test
