// Settings: identifiers issued by outside services, server addresses, store page addresses. The
// app fills them from the settings files and the environment; the game only reads them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// Dotted keys ("ads.server", "games.leaderboard_id") to text values.
class Settings {
public:
    /// The value of `key`, or `fallback` when it is not set.
    std::string get(std::string_view key, std::string_view fallback = {}) const;
    /// The value of `key` as an integer, or `fallback` when it is not set or not a whole number.
    int64_t get_int(std::string_view key, int64_t fallback = 0) const;
    /// The value of `key` as a finite number, or `fallback` when it is not set or not one.
    double get_number(std::string_view key, double fallback) const;
    /// The value of `key` as "true" or "false", or `fallback` when it is neither.
    bool get_bool(std::string_view key, bool fallback) const;
    /// The value of `key` as a comma-separated list, each item trimmed, empty items dropped.
    std::vector<std::string> get_list(std::string_view key) const;
    bool has(std::string_view key) const { return values_.find(key) != values_.end(); }
    void set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }
    const std::map<std::string, std::string, std::less<>>& all() const { return values_; }

private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace qv
