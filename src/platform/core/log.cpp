/*
 * Holds the process's one spdlog logger with its stderr sink, and lets each Capture add a sink of
 * its own. Lines are filtered twice, by the logger before formatting and then by each sink. A
 * change to the console level or the number of captures therefore ends in refresh_level, which
 * sets the logger's level anew.
 */
#include "platform/core/log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <mutex>

namespace qv::log {
namespace {

struct State {
    std::shared_ptr<spdlog::logger> logger;
    std::shared_ptr<spdlog::sinks::sink> console;
    int captures = 0;

    State() {
        console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        console->set_level(spdlog::level::info);
        console->set_pattern("%^[%L]%$ %v");
        logger = std::make_shared<spdlog::logger>("quorvik", console);
        refresh_level();
    }

    // The logger formats only what some sink wants: captures want everything.
    void refresh_level() {
        // At trace the logger passes everything on, yet stderr shows no more than before, because
        // the console sink still applies its own level.
        logger->set_level(captures > 0 ? spdlog::level::trace : console->level());
    }
};

State& state() {
    // Built on first use, so logging also works during the initialisation of other static objects.
    static State s;
    return s;
}

}  // namespace

spdlog::logger& logger() { return *state().logger; }

bool set_console_level(std::string_view level) {
    auto parsed = spdlog::level::from_str(std::string(level));
    // spdlog returns `off` for a name it does not know, so "loud" is refused here while a real
    // "off" goes through.
    if (parsed == spdlog::level::off && level != "off") return false;
    state().console->set_level(parsed);
    state().refresh_level();
    return true;
}

struct Capture::Sink : spdlog::sinks::base_sink<std::mutex> {
    std::vector<std::string> lines;

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        // The text is copied because the payload is a view that need not outlive this call.
        lines.emplace_back(msg.payload.data(), msg.payload.size());
    }
    void flush_() override {}
};

Capture::Capture() : sink_(std::make_shared<Sink>()) {
    auto& s = state();
    s.logger->sinks().push_back(sink_);
    ++s.captures;
    s.refresh_level();
}

Capture::~Capture() {
    auto& s = state();
    auto& sinks = s.logger->sinks();
    // Matching by pointer removes this capture's sink alone, so captures may overlap. With two
    // alive, ending one leaves the level at trace; ending the second restores the console's level.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
    --s.captures;
    s.refresh_level();
}

std::vector<std::string> Capture::lines() const { return sink_->lines; }

bool Capture::contains(std::string_view text) const { return count(text) > 0; }

int Capture::count(std::string_view text) const {
    // Counts lines, not occurrences: a line containing the text twice adds one.
    return static_cast<int>(std::count_if(sink_->lines.begin(), sink_->lines.end(),
                                          [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

void Capture::clear() { sink_->lines.clear(); }

}  // namespace qv::log
