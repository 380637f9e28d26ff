// The window's size between runs: written when the window closes, read when it opens, in
// $XDG_CONFIG_HOME/quorvik/window.toml (the player's own quorvik.toml is theirs and never written).
#pragma once

#include <filesystem>

namespace quorvik {

/// A window size in screen points, and whether it was full screen.
struct WindowSize {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
};

/// The smallest window the game lays out for, and the largest it accepts from a file.
inline constexpr int kMinWindowWidth = 800, kMinWindowHeight = 480;
inline constexpr int kMaxWindowSide = 16384;

/// $XDG_CONFIG_HOME/quorvik/window.toml, else ~/.config/quorvik/window.toml.
std::filesystem::path window_memory_path();

/// The size `file` remembers; the default size when it is missing. A broken file, or a size that is
/// no whole number or lies outside kMinWindow* to kMaxWindowSide, gives the default (or the
/// nearest size in range) with a log line naming the file and the value; nothing throws.
WindowSize read_window_size(const std::filesystem::path& file);

/// Writes `size` to `file` (making its folder); false, with a log line, when it cannot.
bool write_window_size(const std::filesystem::path& file, const WindowSize& size);

/// Reads "WIDTHxHEIGHT" (1280x720), both from kMinWindow* to kMaxWindowSide; false for anything else.
bool parse_window_size(const std::string& text, WindowSize& out);

}  // namespace quorvik
