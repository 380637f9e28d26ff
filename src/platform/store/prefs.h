// The persistent key-value store: 32-bit integers, 32-bit floats and strings under string keys.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace qv {

/// What a key holds. A read of another type than the one stored gives the caller's default.
enum class PrefType { Int, Float, String };

/// The game's save. Reads come from a write-through cache; every write is durable when it returns.
class Prefs {
public:
    /// A store that lives only in memory (tests, or a save that could not be opened at all).
    static std::unique_ptr<Prefs> in_memory();
    /// Opens (or creates) the SQLite save at `path`. A regular file that is not a readable save of
    /// ours is renamed aside to "<path>.corrupt-<time>" (never deleted), logged, and a fresh save is
    /// started. A save the game may not write (read-only, a full disk) is read and the run plays on
    /// in memory; a path that is not a file (refuse_reason) is left untouched and the run plays in
    /// memory from nothing. Each of these is logged, and unsaved_reason() says it.
    static std::unique_ptr<Prefs> open(const std::filesystem::path& path);
    /// Empty when `path` may hold a save (a regular file, a link to one, or nothing yet);
    /// otherwise why not ("it is a folder", "it is a FIFO (a named pipe)" ...).
    static std::string refuse_reason(const std::filesystem::path& path);

    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    /// The integer under `key`, or `fallback` when the key is absent or holds another type (said
    /// once per key in the log).
    int32_t get_int(std::string_view key, int32_t fallback = 0) const;
    /// The float under `key`, or `fallback` when the key is absent or holds another type.
    float get_float(std::string_view key, float fallback = 0.0f) const;
    /// The string under `key`, or `fallback` when the key is absent or holds another type.
    std::string get_string(std::string_view key, std::string_view fallback = {}) const;

    /// Stores an integer; false if the store refused the write (the old value then stays).
    bool set_int(std::string_view key, int32_t value);
    /// Stores a float; false if refused.
    bool set_float(std::string_view key, float value);
    /// Stores a string; false if refused.
    bool set_string(std::string_view key, std::string_view value);

    /// True when `key` holds a value of any type.
    bool has_key(std::string_view key) const;
    /// Removes `key`; false if the store refused.
    bool delete_key(std::string_view key);

    /// The file this store was read from; empty for an in-memory store and a save never read.
    const std::filesystem::path& path() const;
    /// Empty while every write reaches the disk, and for a store made in memory on purpose;
    /// otherwise why this run's progress will last only until the game quits, in a few words for
    /// the player ("the save is read-only").
    const std::string& unsaved_reason() const;

    /// The writes of one event (a completion's unlock and stars, a purchase's coins and stock),
    /// kept all or none: one transaction, so a crash or a refused commit never leaves half of
    /// them on disk. Reads see each write at once. A batch opened while another is open joins
    /// it, and everything commits with the outermost one.
    class Batch {
    public:
        /// Opens a batch on `prefs`, or joins the one already open.
        explicit Batch(Prefs& prefs);
        /// Commits, unless commit() already ran.
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

        /// Ends this batch. The outermost one writes everything at once; true when it did, false
        /// when none of the batch's writes were kept, then neither on disk nor in the cache.
        /// A joined batch returns whether nothing in the batch has failed so far. Calling it
        /// again returns the first answer.
        bool commit();

    private:
        Prefs& prefs_;
        bool open_ = true;
        bool kept_ = false;
    };

private:
    struct Impl;
    explicit Prefs(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace qv
