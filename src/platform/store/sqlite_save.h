// The on-disk half of Prefs: one SQLite connection to the save, its statements prepared once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/store/pref_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace qv::store {

/// Marks a database as a Quorvik save: PRAGMA application_id ("QVRK") and PRAGMA user_version.
inline constexpr int32_t kApplicationId = 0x5156524B;
inline constexpr int32_t kFormatVersion = 1;

class SqliteSave {
public:
    enum class Status {
        Ok,        // the save is open
        NotOurs,   // the bytes at the path are not a save this game can read
        Unusable,  // the path cannot be used (no permission, busy, I/O error); the file was not judged
    };
    struct Opened {
        Status status = Status::Unusable;
        std::string reason;                // why, when not Ok
        std::unique_ptr<SqliteSave> save;  // set exactly when Ok
    };

    /// Opens or creates the save at `path` and adds every readable row to `rows`.
    /// Nothing at the path is changed unless the file turns out to be ours (or empty).
    static Opened open(const std::filesystem::path& path, PrefCache& rows);
    /// Reads the save at `path` without writing anything, for a save the game may not write (a
    /// read-only file or folder, a full disk). Every write to the result is refused.
    static Opened open_read_only(const std::filesystem::path& path, PrefCache& rows);
    ~SqliteSave();
    SqliteSave(const SqliteSave&) = delete;
    SqliteSave& operator=(const SqliteSave&) = delete;

    /// True when SQLite could open the file only for reading: every write will be refused.
    bool read_only() const;

    /// Each is one transaction, durable when it returns true; false (and logged) if SQLite refused it.
    bool put(std::string_view key, int32_t value);
    bool put(std::string_view key, float value);
    bool put(std::string_view key, std::string_view value);
    bool erase(std::string_view key);

    /// Opens a transaction that the puts and erases after it join, until commit() or rollback().
    /// Takes the write lock at once, so nothing in the batch waits on another connection later.
    bool begin();
    /// Makes every write since begin() durable at once; false (and logged) if SQLite refused.
    /// After a refused commit the transaction is rolled back: the file is as before begin().
    bool commit();
    /// Drops every write since begin().
    void rollback();

private:
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StmtFinalizer {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using DbPtr = std::unique_ptr<sqlite3, DbCloser>;
    using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;
    struct Verdict;

    SqliteSave(DbPtr db, std::filesystem::path path);
    static Opened read_only_at(const std::filesystem::path& path, const char* query, PrefCache& rows);
    Verdict adopt(PrefCache& rows);
    Verdict check_marks(bool& fresh);
    Verdict create_schema();
    Verdict prepare();
    Verdict load(PrefCache& rows);
    Verdict failure(int code) const;
    bool bind_key_and_type(std::string_view key, const char* type);
    bool finish(sqlite3_stmt* stmt, bool bound, std::string_view key, const char* what);

    // Declared first so the statements are finalized before the connection closes.
    DbPtr db_;
    StmtPtr upsert_;
    StmtPtr erase_;
    std::filesystem::path path_;
    bool refusing_ = false;  // the last write failed: repeat failures only at debug level
};

}  // namespace qv::store
