// Reading the settings: the defaults shipped in config/quorvik.toml, the player's own
// $XDG_CONFIG_HOME/quorvik/quorvik.toml over them, and QUORVIK_* environment variables last.
#pragma once

#include "platform/core/settings.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quorvik {

/// Where settings come from, in rising order of precedence.
struct SettingsSources {
    std::vector<std::filesystem::path> files;  // missing files are skipped; broken ones are logged and skipped
    char** environment = nullptr;              // "NAME=value" entries; null: none
};

/// The usual sources: the shipped defaults, then the player's file, then the process environment.
SettingsSources default_settings_sources();

/// Reads one settings text, as a file named `name` would be read (its limits included), into
/// `settings`; false, with one logged line naming `name`, the line and the rule, when it is skipped.
bool read_settings_text(std::string_view text, const std::string& name, qv::Settings& settings);

/// Reads every source. Tables become dotted keys ([ads] server = ... is "ads.server"), and an
/// environment variable QUORVIK_ADS_SERVER overrides "ads.server" (any key whose dots and
/// letters match, case aside).
qv::Settings load_settings(const SettingsSources& sources);

}  // namespace quorvik
