// The game's log: one spdlog logger, printed to stderr, which tests can also capture.
#pragma once

#include <spdlog/spdlog.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv::log {

/// The shared logger; never null.
spdlog::logger& logger();

/// Sets the level printed to stderr ("trace", "debug", "info", "warn", "error", "off"); false if unknown.
bool set_console_level(std::string_view level);

template <typename... Args>
void debug(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    logger().debug(fmt, std::forward<Args>(args)...);
}
template <typename... Args>
void info(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    logger().info(fmt, std::forward<Args>(args)...);
}
template <typename... Args>
void warn(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    logger().warn(fmt, std::forward<Args>(args)...);
}
template <typename... Args>
void error(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    logger().error(fmt, std::forward<Args>(args)...);
}

/// While alive, records every line logged at any level (tests read them back).
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    /// Every line logged since construction or the last clear(), message text only.
    std::vector<std::string> lines() const;
    /// True when some captured line contains `text`.
    bool contains(std::string_view text) const;
    /// Number of captured lines containing `text`.
    int count(std::string_view text) const;
    void clear();

private:
    struct Sink;
    std::shared_ptr<Sink> sink_;
};

}  // namespace qv::log
