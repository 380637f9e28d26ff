#include "platform/store/prefs.h"

#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <unordered_map>
#include <system_error>

#include "platform/core/log.h"
#include "platform/store/pref_value.h"
#include "platform/store/save_aside.h"
#include "platform/store/save_path.h"
#include "platform/store/sqlite_save.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using store::PrefCache;
using store::PrefValue;
using store::SqliteSave;

// Equal to what is already saved: the write can be skipped. The game rewrites some settings
// every frame, and skipping keeps those from costing a transaction each.
bool holds(const PrefValue& slot, int32_t v) {
    const auto* old = std::get_if<int32_t>(&slot);
    return old && *old == v;
}
bool holds(const PrefValue& slot, float v) {
    const auto* old = std::get_if<float>(&slot);
    return old && std::bit_cast<uint32_t>(*old) == std::bit_cast<uint32_t>(v);
}
bool holds(const PrefValue& slot, std::string_view v) {
    const auto* old = std::get_if<std::string>(&slot);
    return old && *old == v;
}

const char* type_name(int32_t) { return "an integer"; }
const char* type_name(float) { return "a float"; }
const char* type_name(const std::string&) { return "a string"; }

void assign(PrefValue& slot, int32_t v) { slot = v; }
void assign(PrefValue& slot, float v) { slot = v; }
void assign(PrefValue& slot, std::string_view v) { slot.emplace<std::string>(v); }

// How opening went: the save to write to, or none, with why this run's progress stays in memory.
struct OpenedSave {
    std::unique_ptr<SqliteSave> save;
    bool read = false;    // the cache holds what was on disk
    std::string unsaved;  // for the player; empty while progress reaches the disk
};

// A save the game may not write is still the player's progress: read it, play on in memory.
OpenedSave read_without_writing(const fs::path& path, PrefCache& cache, const std::string& why) {
    const std::string shown = path.string();
    cache.clear();
    auto read = SqliteSave::open_read_only(path, cache);
    if (read.status == SqliteSave::Status::Ok) {
        log::warn("The save {} cannot be written ({}); it was read, and this run's progress will last only "
                  "until the game quits",
                  shown, why);
        return {nullptr, true, "the save cannot be written"};
    }
    cache.clear();
    log::error("Cannot open the save {} ({}); progress will last only until the game quits", shown, why);
    return {nullptr, false, "the save cannot be opened"};
}

OpenedSave open_save(const fs::path& path, PrefCache& cache) {
    const std::string shown = path.string();
    if (std::string why = store::refuse_reason(path); !why.empty()) {
        log::error("The save {} cannot be used: {}; progress will last only until the game quits", shown, why);
        return {nullptr, false, "the save's path is not a file"};
    }
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    if (ec) {
        log::error("Cannot create the folder of the save {} ({}); progress will last only until the game quits",
                   shown, ec.message());
        return {nullptr, false, "the save's folder cannot be made"};
    }
    auto opened = SqliteSave::open(path, cache);
    if (opened.status == SqliteSave::Status::NotOurs) {
        cache.clear();
        std::string error;
        auto aside = store::move_save_aside(path, error);
        if (!aside) {
            log::error("The save {} cannot be read ({}) nor moved aside ({}); progress will last only until "
                       "the game quits",
                       shown, opened.reason, error);
            return {nullptr, false, "the save cannot be read"};
        }
        log::warn("The save {} could not be read ({}); moved it to {} and started a new save", shown,
                  opened.reason, aside->string());
        opened = SqliteSave::open(path, cache);
    }
    if (opened.status != SqliteSave::Status::Ok) return read_without_writing(path, cache, opened.reason);
    if (opened.save->read_only()) {
        // Everything was read; the connection could only ever refuse.
        log::warn("The save {} is read-only; this run's progress will last only until the game quits", shown);
        return {nullptr, true, "the save is read-only"};
    }
    return {std::move(opened.save), true, {}};
}

}  // namespace

struct Prefs::Impl {
    fs::path path;
    std::unique_ptr<SqliteSave> save;  // null for an in-memory store
    PrefCache cache;
    std::string unsaved;  // why progress stays in memory, when a save was asked for
    // Keys read as another type than they hold, each said once: a frame may read one every frame.
    mutable std::set<std::string, std::less<>> mistyped;

    // The open batch: how many Batch objects hold it, whether one of its writes failed, and what
    // each key it touched held before, to put back if it is not kept.
    int batch_depth = 0;
    bool batch_failed = false;
    std::unordered_map<std::string, std::optional<PrefValue>, store::KeyHash, std::equal_to<>> before_batch;

    void remember(std::string_view key) {
        if (batch_depth == 0 || before_batch.contains(key)) return;
        auto it = cache.find(key);
        before_batch.emplace(std::string(key),
                             it == cache.end() ? std::nullopt : std::optional<PrefValue>(it->second));
    }

    // A write that fails inside a batch sinks the whole batch; the rest of it is refused at once.
    bool refused_in_batch() const { return batch_depth > 0 && batch_failed; }
    void note_failure() {
        if (batch_depth > 0) batch_failed = true;
    }

    void begin_batch() {
        if (batch_depth++ > 0) return;
        batch_failed = save && !save->begin();
        before_batch.clear();
    }

    bool end_batch() {
        if (--batch_depth > 0) return !batch_failed;
        bool kept = !batch_failed;
        if (save) {
            if (kept)
                kept = save->commit();
            else
                save->rollback();
        }
        if (!kept) {
            for (auto& [key, old] : before_batch) {
                if (old)
                    cache.insert_or_assign(key, std::move(*old));
                else
                    cache.erase(key);
            }
        }
        before_batch.clear();
        batch_failed = false;
        return kept;
    }

    template <typename T>
    const T* find(std::string_view key) const {
        auto it = cache.find(key);
        if (it == cache.end()) return nullptr;
        const T* value = std::get_if<T>(&it->second);
        if (!value) say_mistyped(key, it->second, type_name(T{}));
        return value;
    }

    void say_mistyped(std::string_view key, const PrefValue& held, const char* wanted) const {
        if (mistyped.contains(key)) return;
        mistyped.emplace(key);
        static constexpr const char* kHeld[] = {"an integer", "a float", "a string"};
        log::warn("The save holds \"{}\" as {}, which is read as {}: it reads as the default", key,
                  kHeld[held.index()], wanted);
    }

    // Disk first, cache after: a refused write leaves both as they were.
    template <typename T>
    bool put(std::string_view key, T value) {
        auto it = cache.find(key);
        if (it != cache.end() && holds(it->second, value)) return true;
        if (refused_in_batch()) return false;
        if (save && !save->put(key, value)) {
            note_failure();
            return false;
        }
        remember(key);
        if (it == cache.end()) it = cache.try_emplace(std::string(key)).first;
        assign(it->second, value);
        return true;
    }

    bool erase(std::string_view key) {
        auto it = cache.find(key);
        if (it == cache.end()) return true;
        if (refused_in_batch()) return false;
        if (save && !save->erase(key)) {
            note_failure();
            return false;
        }
        remember(key);
        cache.erase(it);
        return true;
    }
};

Prefs::Prefs(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Prefs::~Prefs() = default;

std::unique_ptr<Prefs> Prefs::in_memory() { return std::unique_ptr<Prefs>(new Prefs(std::make_unique<Impl>())); }

std::unique_ptr<Prefs> Prefs::open(const fs::path& path) {
    auto impl = std::make_unique<Impl>();
    OpenedSave opened = open_save(path, impl->cache);
    impl->save = std::move(opened.save);
    impl->unsaved = std::move(opened.unsaved);
    if (opened.read) impl->path = path;
    return std::unique_ptr<Prefs>(new Prefs(std::move(impl)));
}

std::string Prefs::refuse_reason(const fs::path& path) { return store::refuse_reason(path); }

int32_t Prefs::get_int(std::string_view key, int32_t fallback) const {
    const auto* v = impl_->find<int32_t>(key);
    return v ? *v : fallback;
}

float Prefs::get_float(std::string_view key, float fallback) const {
    const auto* v = impl_->find<float>(key);
    return v ? *v : fallback;
}

std::string Prefs::get_string(std::string_view key, std::string_view fallback) const {
    const auto* v = impl_->find<std::string>(key);
    return v ? *v : std::string(fallback);
}

bool Prefs::set_int(std::string_view key, int32_t value) { return impl_->put(key, value); }

bool Prefs::set_float(std::string_view key, float value) {
    // SQLite keeps every NaN as NULL and gives back the quiet one; cache what a reload will see.
    if (std::isnan(value)) value = std::numeric_limits<float>::quiet_NaN();
    return impl_->put(key, value);
}

bool Prefs::set_string(std::string_view key, std::string_view value) { return impl_->put(key, value); }

bool Prefs::has_key(std::string_view key) const { return impl_->cache.find(key) != impl_->cache.end(); }

bool Prefs::delete_key(std::string_view key) { return impl_->erase(key); }

const fs::path& Prefs::path() const { return impl_->path; }

const std::string& Prefs::unsaved_reason() const { return impl_->unsaved; }

Prefs::Batch::Batch(Prefs& prefs) : prefs_(prefs) { prefs_.impl_->begin_batch(); }

Prefs::Batch::~Batch() {
    if (open_) commit();
}

bool Prefs::Batch::commit() {
    if (open_) {
        open_ = false;
        kept_ = prefs_.impl_->end_batch();
    }
    return kept_;
}

}  // namespace qv
