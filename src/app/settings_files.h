// Reading the settings: the defaults shipped in config/quorvik.toml, the player's own
// $XDG_CONFIG_HOME/quorvik/quorvik.toml over them, and QUORVIK_* environment variables last.
#pragma once

#include "platform/core/settings.h"

#include <filesystem>
#include <string>
#include <vector>

namespace quorvik {

/// Where settings come from, in rising order of precedence.
struct SettingsSources {
    std::vector<std::filesystem::path> files;  // missing files are skipped; broken ones are logged and skipped
    char** environment = nullptr;              // "NAME=value" entries; null: none
};

/// The usual sources: the shipped defaults, then the player's file, then the process environment.
SettingsSources default_settings_sources();

/// Reads every source. Tables become dotted keys ([ads] server = ... is "ads.server"), and an
/// environment variable QUORVIK_ADS_SERVER overrides "ads.server" (any key whose dots and
/// letters match, case aside).
qv::Settings load_settings(const SettingsSources& sources);

}  // namespace quorvik
