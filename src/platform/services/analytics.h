// Analytics: the game's custom events with named parameters. Each event becomes one JSON line,
// {"event": name, "params": {...}, "time": "2026-01-02T03:04:05Z"}, streamed to a file in the data
// folder as it happens. Memory holds only the latest events, so a run of any length stays small.
#pragma once

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class World;

/// The analytics service of one run, installed in the World as a service.
class Analytics {
  public:
    using Params = std::map<std::string, std::string, std::less<>>;

    /// One event as it was sent.
    struct Event {
        std::string name;
        Params params;
        std::string time;  // ISO-8601 UTC, whole seconds
    };

    /// Events kept in memory, the latest, for a look from tests and tools.
    static constexpr size_t kRecent = 256;
    /// A file grown past this when a run opens it is moved to "<file>.1" (replacing an older one).
    static constexpr uintmax_t kMaxFileBytes = 4 * 1024 * 1024;

    /// Keeps the latest events in memory only.
    Analytics() = default;
    /// Also appends each event as one line to `file` (its folder is made when missing).
    explicit Analytics(std::filesystem::path file) : file_(std::move(file)) {}
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    /// The events file next to the save at `save_path`; empty for an in-memory save.
    static std::filesystem::path file_beside(const std::filesystem::path& save_path);

    /// Sends one custom event. A file that cannot be written is one logged warning, then memory only.
    void custom_event(std::string_view name, Params params);
    /// The latest events sent in this run (at most kRecent), oldest first.
    const std::deque<Event>& events() const { return events_; }
    /// The file events are appended to; empty when in memory only.
    const std::filesystem::path& file() const { return file_; }

    /// The JSON line written for `event` (no newline).
    static std::string to_json_line(const Event& event);
    /// The events stored in `file`, oldest first; lines that do not read as events are skipped.
    static std::vector<Event> read_file(const std::filesystem::path& file);

  private:
    void append(const Event& event);
    bool open_stream();

    std::filesystem::path file_;
    std::ofstream out_;          // opened at the first event
    bool write_failed_ = false;  // warned once; later events stay in memory
    std::deque<Event> events_;
};

/// The world's analytics; an in-memory one is installed on first use.
Analytics& analytics(World& world);

}  // namespace qv
