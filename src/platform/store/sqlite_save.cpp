#include "platform/store/sqlite_save.h"

#include <sqlite3.h>

#include <array>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/core/log.h"
#include "platform/store/save_aside.h"
#include "platform/store/save_path.h"

namespace qv::store {
namespace {

namespace fs = std::filesystem;

// Long enough to ride out someone inspecting the save with the sqlite3 tool, short enough not
// to freeze the game for long if another process holds the file.
constexpr int kBusyTimeoutMs = 250;

constexpr const char* kCreateSchema = R"sql(
BEGIN;
CREATE TABLE prefs(
    key   TEXT PRIMARY KEY NOT NULL,
    type  TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),
    value
) WITHOUT ROWID;
PRAGMA application_id = 1364611659;
PRAGMA user_version = 1;
COMMIT;
)sql";
static_assert(kApplicationId == 1364611659 && kFormatVersion == 1, "keep kCreateSchema in step");

// No value of ours comes near these; a save that holds larger ones was not written by the game,
// and reading it whole into the cache would let a hostile file take the memory.
constexpr int kMaxValueBytes = 1024 * 1024;
constexpr int kMaxKeyBytes = 1024;
constexpr uintmax_t kMaxSaveBytes = 256 * 1024 * 1024;

constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kErase = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kLoad = "SELECT key, type, value FROM prefs";

// SQLite reads a null pointer as SQL NULL; an empty key or string must stay an empty text.
const char* text_of(std::string_view s) { return s.data() ? s.data() : ""; }

fs::path with_suffix(const fs::path& p, const char* suffix) {
    fs::path out = p;
    out += suffix;
    return out;
}

// The path part of an SQLite URI: the characters a URI gives meaning to are escaped.
std::string uri_path(const fs::path& p) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : p.string()) {
        if (c == '%' || c == '?' || c == '#' || c < 0x21 || c >= 0x7f) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Answers what SQLite itself would otherwise settle destructively: opening a file with a bad
// header still lets SQLite checkpoint and delete a "-wal" next to it, and an empty database
// makes it delete its "-wal" outright. Such files are judged here, before SQLite sees them.
std::optional<std::string> preflight(const fs::path& path) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    const uintmax_t size = fs::exists(st) ? fs::file_size(path, ec) : 0;
    if (!ec && size > kMaxSaveBytes) return "it is larger than any save of ours";
    if (ec || size == 0) {
        if (fs::exists(with_suffix(path, "-wal"), ec)) return "a journal was found without its database";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;  // unreadable: SQLite will say why, and the file is left alone
    static constexpr char kMagic[16] = "SQLite format 3";
    char head[16] = {};
    in.read(head, sizeof head);
    if (in.gcount() != sizeof head || std::memcmp(head, kMagic, sizeof head) != 0) {
        return "it is not an SQLite database";
    }
    return std::nullopt;
}

// Codes that speak about the bytes in the file. Everything else (busy, no permission, I/O,
// disk full) says nothing about them, and a save must never be moved aside for that.
bool says_not_ours(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:  // no such table or column: not our schema
        case SQLITE_MISMATCH:
        case SQLITE_RANGE:
            return true;
        default:
            return false;
    }
}

bool read_int(sqlite3* db, const char* sql, int64_t& out, int& rc) {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    if (rc != SQLITE_OK) return false;
    rc = sqlite3_step(raw);
    if (rc == SQLITE_ROW) {
        out = sqlite3_column_int64(raw, 0);
        rc = SQLITE_OK;
    }
    sqlite3_finalize(raw);
    return rc == SQLITE_OK;
}

bool read_text(sqlite3* db, const char* sql, std::string& out, int& rc) {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    if (rc != SQLITE_OK) return false;
    rc = sqlite3_step(raw);
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        out = text ? text : "";
        rc = SQLITE_OK;
    }
    sqlite3_finalize(raw);
    return rc == SQLITE_OK;
}

// One row as the game wrote it, or nullopt when the value does not fit its declared type.
std::optional<PrefValue> decode_row(sqlite3_stmt* row, std::string_view type) {
    const int storage = sqlite3_column_type(row, 2);
    if (type == "int" && storage == SQLITE_INTEGER) {
        const int64_t v = sqlite3_column_int64(row, 2);
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return {};
        return PrefValue(static_cast<int32_t>(v));
    }
    if (type == "float") {
        // SQLite keeps a NaN as NULL.
        if (storage == SQLITE_NULL) return PrefValue(std::numeric_limits<float>::quiet_NaN());
        if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) {
            return PrefValue(static_cast<float>(sqlite3_column_double(row, 2)));
        }
        return {};
    }
    if (type == "string" && (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
        if (sqlite3_column_bytes(row, 2) > kMaxValueBytes) return {};
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, 2));
        return PrefValue(std::string(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(row, 2))));
    }
    return {};
}

}  // namespace

struct SqliteSave::Verdict {
    Status status = Status::Ok;
    std::string reason;
    bool ok() const { return status == Status::Ok; }
};

void SqliteSave::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SqliteSave::StmtFinalizer::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

SqliteSave::SqliteSave(DbPtr db, fs::path path) : db_(std::move(db)), path_(std::move(path)) {}
SqliteSave::~SqliteSave() = default;

SqliteSave::Opened SqliteSave::open(const fs::path& path, PrefCache& rows) {
    // Only a file is judged, never a folder, a FIFO or a device: those are refused untouched.
    if (std::string why = refuse_reason(path); !why.empty()) return {Status::Unusable, why, nullptr};
    if (auto why = preflight(path)) return {Status::NotOurs, *why, nullptr};

    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DbPtr db(raw);
    if (rc != SQLITE_OK) {
        return {Status::Unusable, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc), nullptr};
    }
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    // Until the file proves to be ours, closing must not checkpoint: that would fold another
    // program's journal into its database and delete the journal.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    std::unique_ptr<SqliteSave> save(new SqliteSave(std::move(db), path));
    Verdict verdict = save->adopt(rows);
    if (!verdict.ok()) return {verdict.status, std::move(verdict.reason), nullptr};
    sqlite3_db_config(save->db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {Status::Ok, {}, std::move(save)};
}

SqliteSave::Opened SqliteSave::open_read_only(const fs::path& path, PrefCache& rows) {
    if (std::string why = refuse_reason(path); !why.empty()) return {Status::Unusable, why, nullptr};
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return {Status::Unusable, "there is no save to read", nullptr};
    // A save closed cleanly has no journal, and then nothing is lost by reading the file as it
    // stands, with no locks and no index file: that is what a folder we may not write allows.
    const fs::path wal = with_suffix(path, "-wal");
    const bool journal_has_writes = fs::exists(wal, ec) && fs::file_size(wal, ec) > 0 && !ec;
    Opened opened = read_only_at(path, "mode=ro", rows);
    if (opened.status != Status::Ok && !journal_has_writes) {
        rows.clear();
        opened = read_only_at(path, "immutable=1", rows);
    }
    return opened;
}

SqliteSave::Opened SqliteSave::read_only_at(const fs::path& path, const char* query, PrefCache& rows) {
    sqlite3* raw = nullptr;
    const std::string uri = "file:" + uri_path(path) + "?" + query;
    const int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    DbPtr db(raw);
    if (rc != SQLITE_OK) return {Status::Unusable, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc), nullptr};
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    std::unique_ptr<SqliteSave> save(new SqliteSave(std::move(db), path));
    bool fresh = false;
    Verdict verdict = save->check_marks(fresh);
    if (verdict.ok() && !fresh) verdict = save->load(rows);
    if (!verdict.ok()) return {verdict.status, std::move(verdict.reason), nullptr};
    return {Status::Ok, {}, std::move(save)};
}

SqliteSave::Verdict SqliteSave::adopt(PrefCache& rows) {
    bool fresh = false;
    if (Verdict v = check_marks(fresh); !v.ok()) return v;
    if (!read_only()) {
        std::string mode;
        int rc = SQLITE_OK;
        if (!read_text(db_.get(), "PRAGMA journal_mode = WAL", mode, rc)) return failure(rc);
        // A save left in another journal mode stays durable, only slower to write.
        if (mode != "wal") log::warn("The save {} keeps journal mode {} instead of wal", path_.string(), mode);
    }
    if (sqlite3_exec(db_.get(), "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return failure(sqlite3_extended_errcode(db_.get()));
    }
    if (fresh) {
        if (Verdict v = create_schema(); !v.ok()) return v;
    }
    if (Verdict v = prepare(); !v.ok()) return v;
    return load(rows);
}

SqliteSave::Verdict SqliteSave::check_marks(bool& fresh) {
    int64_t app_id = 0;
    int rc = SQLITE_OK;
    if (!read_int(db_.get(), "PRAGMA application_id", app_id, rc)) return failure(rc);
    if (app_id == 0) {
        int64_t objects = 0;
        if (!read_int(db_.get(), "SELECT count(*) FROM sqlite_schema", objects, rc)) return failure(rc);
        if (objects != 0) return {Status::NotOurs, "it is another program's database"};
        fresh = true;
        return {};
    }
    if (app_id != kApplicationId) {
        return {Status::NotOurs, "it is another program's database (application_id " + std::to_string(app_id) + ")"};
    }
    int64_t version = 0;
    if (!read_int(db_.get(), "PRAGMA user_version", version, rc)) return failure(rc);
    if (version != kFormatVersion) {
        return {Status::NotOurs, "it has save format " + std::to_string(version) + ", this game reads format " +
                                     std::to_string(kFormatVersion)};
    }
    std::string check;
    if (!read_text(db_.get(), "PRAGMA quick_check", check, rc)) return failure(rc);
    if (check != "ok") return {Status::NotOurs, "it is damaged: " + check};
    return {};
}

SqliteSave::Verdict SqliteSave::create_schema() {
    if (sqlite3_exec(db_.get(), kCreateSchema, nullptr, nullptr, nullptr) == SQLITE_OK) return {};
    // A fresh file that cannot take its schema is a path we cannot write, not a foreign save.
    Verdict v{Status::Unusable, sqlite3_errmsg(db_.get())};
    sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    return v;
}

SqliteSave::Verdict SqliteSave::prepare() {
    sqlite3_stmt* raw = nullptr;
    // Kept for the life of the save: a write is then one step of a ready statement.
    const unsigned flags = SQLITE_PREPARE_PERSISTENT;
    if (sqlite3_prepare_v3(db_.get(), kUpsert, -1, flags, &raw, nullptr) != SQLITE_OK) {
        return failure(sqlite3_extended_errcode(db_.get()));
    }
    upsert_.reset(raw);
    if (sqlite3_prepare_v3(db_.get(), kErase, -1, flags, &raw, nullptr) != SQLITE_OK) {
        return failure(sqlite3_extended_errcode(db_.get()));
    }
    erase_.reset(raw);
    return {};
}

SqliteSave::Verdict SqliteSave::load(PrefCache& rows) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_.get(), kLoad, -1, &raw, nullptr) != SQLITE_OK) {
        return failure(sqlite3_extended_errcode(db_.get()));
    }
    StmtPtr select(raw);
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        const auto* key_text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        const int key_bytes = sqlite3_column_bytes(raw, 0);
        if (key_bytes > kMaxKeyBytes) {
            log::warn("The save {} holds a key of {} bytes; it is left out", path_.string(), key_bytes);
            continue;
        }
        std::string key(key_text ? key_text : "", static_cast<size_t>(key_bytes));
        const auto* type_text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 1));
        const std::string_view type = type_text ? type_text : "";
        if (auto value = decode_row(raw, type)) {
            rows.insert_or_assign(std::move(key), std::move(*value));
        } else {
            // One bad row (say, edited by hand) should not cost the player the whole save.
            log::warn("The save {} holds a damaged value for {}; it reads as missing", path_.string(), key);
        }
    }
    if (rc != SQLITE_DONE) return failure(rc);
    return {};
}

SqliteSave::Verdict SqliteSave::failure(int code) const {
    return {says_not_ours(code) ? Status::NotOurs : Status::Unusable, sqlite3_errmsg(db_.get())};
}

bool SqliteSave::read_only() const { return sqlite3_db_readonly(db_.get(), "main") == 1; }

bool SqliteSave::bind_key_and_type(std::string_view key, const char* type) {
    sqlite3_stmt* s = upsert_.get();
    return sqlite3_bind_text64(s, 1, text_of(key), key.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK &&
           sqlite3_bind_text(s, 2, type, -1, SQLITE_STATIC) == SQLITE_OK;
}

bool SqliteSave::put(std::string_view key, int32_t value) {
    sqlite3_stmt* s = upsert_.get();
    const bool bound = bind_key_and_type(key, "int") && sqlite3_bind_int(s, 3, value) == SQLITE_OK;
    return finish(s, bound, key, "store");
}

bool SqliteSave::put(std::string_view key, float value) {
    sqlite3_stmt* s = upsert_.get();
    const bool bound =
        bind_key_and_type(key, "float") && sqlite3_bind_double(s, 3, static_cast<double>(value)) == SQLITE_OK;
    return finish(s, bound, key, "store");
}

bool SqliteSave::put(std::string_view key, std::string_view value) {
    sqlite3_stmt* s = upsert_.get();
    const bool bound =
        bind_key_and_type(key, "string") &&
        sqlite3_bind_text64(s, 3, text_of(value), value.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK;
    return finish(s, bound, key, "store");
}

bool SqliteSave::erase(std::string_view key) {
    sqlite3_stmt* s = erase_.get();
    const bool bound = sqlite3_bind_text64(s, 1, text_of(key), key.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK;
    return finish(s, bound, key, "delete");
}

bool SqliteSave::begin() {
    if (sqlite3_exec(db_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    log::error("The save {} refused to start a batch of writes: {}", path_.string(), sqlite3_errmsg(db_.get()));
    return false;
}

bool SqliteSave::commit() {
    if (sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    log::error("The save {} refused a batch of writes: {}", path_.string(), sqlite3_errmsg(db_.get()));
    rollback();
    return false;
}

void SqliteSave::rollback() {
    // SQLite may already have rolled back by itself (a full disk, an I/O error).
    if (sqlite3_get_autocommit(db_.get()) == 0) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

bool SqliteSave::finish(sqlite3_stmt* stmt, bool bound, std::string_view key, const char* what) {
    // An unbound parameter would be stored as NULL, so a failed bind must not reach the step.
    const int rc = bound ? sqlite3_step(stmt) : sqlite3_errcode(db_.get());
    const std::string message = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_.get());
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc == SQLITE_DONE) {
        refusing_ = false;
        return true;
    }
    // The game may retry the same write every frame; one error line says it all.
    if (!refusing_) {
        log::error("The save {} refused to {} {}: {}", path_.string(), what, key, message);
    } else {
        log::debug("The save {} refused to {} {}: {}", path_.string(), what, key, message);
    }
    refusing_ = true;
    return false;
}

}  // namespace qv::store
