#include "platform/services/analytics.h"

#include <chrono>
#include <ctime>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace qv {
namespace {

// Analytics records when an event happened in the player's world, so this is the one place
// outside the frame loop that reads the wall clock; nothing in the game depends on it.
std::string utc_now() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    const size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return std::string(text, n);
}

}  // namespace

std::filesystem::path Analytics::file_beside(const std::filesystem::path& save_path) {
    if (save_path.empty()) return {};
    return save_path.parent_path() / "analytics.jsonl";
}

void Analytics::custom_event(std::string_view name, Params params) {
    if (events_.size() == kRecent) events_.pop_front();
    events_.push_back({std::string(name), std::move(params), utc_now()});
    log::debug("analytics: {}", to_json_line(events_.back()));
    if (!file_.empty() && !write_failed_) append(events_.back());
}

bool Analytics::open_stream() {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    // Runs append to one file; past a few megabytes the older lines make way.
    if (std::filesystem::file_size(file_, ec) > kMaxFileBytes && !ec) {
        std::filesystem::path older = file_;
        older += ".1";
        std::filesystem::rename(file_, older, ec);
    }
    out_.open(file_, std::ios::app | std::ios::binary);
    return static_cast<bool>(out_);
}

void Analytics::append(const Event& event) {
    if (!out_.is_open() && !open_stream()) {
        write_failed_ = true;
    } else {
        // Flushed line by line: a crash loses no event that was sent, and nothing waits in memory.
        out_ << to_json_line(event) << '\n';
        out_.flush();
        write_failed_ = !out_;
    }
    if (write_failed_) log::warn("analytics: cannot write {}; events of this run stay in memory", file_.string());
}

std::string Analytics::to_json_line(const Event& event) {
    nlohmann::ordered_json j;
    j["event"] = event.name;
    j["params"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : event.params) j["params"][key] = value;
    j["time"] = event.time;
    // Placement ids and event names are the game's own text, but replace rather than throw on bad UTF-8.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::vector<Analytics::Event> Analytics::read_file(const std::filesystem::path& file) {
    std::vector<Event> events;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) continue;
        const auto name = j.find("event");
        const auto params = j.find("params");
        const auto time = j.find("time");
        if (name == j.end() || !name->is_string() || params == j.end() || !params->is_object()) continue;
        Event e{name->get<std::string>(),
                {},
                time != j.end() && time->is_string() ? time->get<std::string>() : ""};
        for (const auto& [key, value] : params->items())
            if (value.is_string()) e.params[key] = value.get<std::string>();
        events.push_back(std::move(e));
    }
    return events;
}

Analytics& analytics(World& world) {
    if (auto* existing = world.find_service<Analytics>()) return *existing;
    return world.install<Analytics>(std::make_shared<Analytics>());
}

}  // namespace qv
