/*
 * Keeps the window's size in a small TOML file and parses sizes given as text. Reading starts from
 * the default size and replaces what the file gives, while writing fills a side file and renames
 * it over the old one. A number out of range is pulled in when it comes from the file, but refused
 * by parse_window_size.
 */
#include "app/window_memory.h"

#include <toml++/toml.h>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/core/log.h"

namespace quorvik {
namespace {

// One side from the file: a whole number within range, else the nearest in range (or the default
// where it is no number at all), said in the log.
int side(const toml::table& table, const char* key, int fallback, int low, const std::string& file) {
    const toml::node* node = table.get(key);
    if (!node) return fallback;
    const auto value = node->value<int64_t>();
    // toml++ also turns a float with no fraction into an integer, so 1280.0 would yield a value;
    // is_integer sends it to the fallback.
    if (!value || !node->is_integer()) {
        qv::log::warn("window: {} gives {} as something other than a whole number; using {}", file, key,
                      fallback);
        return fallback;
    }
    if (*value < low || *value > kMaxWindowSide) {
        // The range is checked in 64 bits, before the cast to int could cut a huge number. A width
        // of 500 becomes 800, one of 20000 becomes 16384.
        const int held = static_cast<int>(*value < low ? low : kMaxWindowSide);
        qv::log::warn("window: {} gives {} = {}, outside {} to {}; using {}", file, key, *value, low,
                      kMaxWindowSide, held);
        return held;
    }
    return static_cast<int>(*value);
}

}  // namespace

std::filesystem::path window_memory_path() {
    namespace fs = std::filesystem;
    // An empty variable counts as unset; without this check it would give a path relative to the
    // working directory.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return fs::path(xdg) / "quorvik" / "window.toml";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".config" / "quorvik" / "window.toml";
    return fs::path("window.toml");
}

WindowSize read_window_size(const std::filesystem::path& file) {
    WindowSize size;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return size;
    const std::string name = file.string();
    toml::table doc;
    try {
        doc = toml::parse_file(name);
    } catch (const toml::parse_error& e) {
        qv::log::warn("window: {} line {}: {}; opening at {}x{}", name, e.source().begin.line,
                      e.description(), size.width, size.height);
        return size;
    }
    const toml::table* window = doc["window"].as_table();
    if (!window) return size;
    size.width = side(*window, "width", size.width, kMinWindowWidth, name);
    size.height = side(*window, "height", size.height, kMinWindowHeight, name);
    if (const auto full = (*window)["fullscreen"].value<bool>()) size.fullscreen = *full;
    return size;
}

bool write_window_size(const std::filesystem::path& file, const WindowSize& size) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    const std::filesystem::path part = file.string() + ".part";
    {
        // The block closes the stream, and so flushes it, before the rename.
        std::ofstream out(part, std::ios::trunc);
        out << "# The game window's size when it last closed; the game writes this file.\n"
            << "[window]\nwidth = " << size.width << "\nheight = " << size.height
            << "\nfullscreen = " << (size.fullscreen ? "true" : "false") << "\n";
        if (!out) {
            qv::log::warn("window: cannot write {}; the window's size is not remembered", file.string());
            return false;
        }
    }
    // Whole or not at all: a run killed while writing leaves the last good file.
    std::filesystem::rename(part, file, ec);
    if (ec) {
        qv::log::warn("window: cannot write {} ({}); the window's size is not remembered", file.string(),
                      ec.message());
        // Comes after the log line because it overwrites ec.
        std::filesystem::remove(part, ec);
        return false;
    }
    return true;
}

bool parse_window_size(const std::string& text, WindowSize& out) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    // from_chars stops at the first character it cannot use, so both end pointers must reach the
    // end of their part: 1280x720 passes, 1280x720p and 1280x720x2 are refused.
    const auto [a, ea] = std::from_chars(text.data(), text.data() + x, w);
    const auto [b, eb] = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
    if (ea != std::errc() || a != text.data() + x || eb != std::errc() || b != text.data() + text.size())
        return false;
    // Nothing is written to out before this test, so a refused text such as 640x480 (640 is below
    // 800) leaves the caller's size alone.
    if (w < kMinWindowWidth || h < kMinWindowHeight || w > kMaxWindowSide || h > kMaxWindowSide) return false;
    out.width = w;
    out.height = h;
    return true;
}

}  // namespace quorvik
