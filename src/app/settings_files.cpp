#include "app/settings_files.h"

#include "platform/core/log.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

extern char** environ;

namespace quorvik {
namespace {

void flatten(const toml::table& table, const std::string& prefix, qv::Settings& out) {
    for (const auto& [key, node] : table) {
        const std::string name = prefix.empty() ? std::string(key.str()) : prefix + "." + std::string(key.str());
        if (const toml::table* sub = node.as_table()) {
            flatten(*sub, name, out);
        } else if (auto s = node.value<std::string>()) {
            out.set(name, *s);
        } else if (auto i = node.value<int64_t>()) {
            out.set(name, std::to_string(*i));
        } else if (auto b = node.value<bool>()) {
            out.set(name, *b ? "true" : "false");
        } else if (auto d = node.value<double>()) {
            out.set(name, std::to_string(*d));
        } else {
            qv::log::warn("settings: {} has a kind of value the game does not read; ignored", name);
        }
    }
}

// Settings that are secrets: never in the shipped defaults, never logged (QUORVIK_MAIL_PASSWORD).
constexpr const char* kSecretKeys[] = {"mail.password"};

// "ads.vendor_game_id" -> "QUORVIK_ADS_VENDOR_GAME_ID"
std::string environment_name(const std::string& key) {
    std::string out = "QUORVIK_";
    for (char c : key) out += c == '.' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

SettingsSources default_settings_sources() {
    SettingsSources s;
    s.files.push_back(std::filesystem::path(QV_CONFIG_DIR) / "quorvik.toml");
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        s.files.push_back(std::filesystem::path(xdg) / "quorvik" / "quorvik.toml");
    else if (const char* home = std::getenv("HOME"); home && *home)
        s.files.push_back(std::filesystem::path(home) / ".config" / "quorvik" / "quorvik.toml");
    s.environment = environ;
    return s;
}

qv::Settings load_settings(const SettingsSources& sources) {
    qv::Settings settings;
    for (const auto& file : sources.files) {
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) continue;
        try {
            flatten(toml::parse_file(file.string()), "", settings);
        } catch (const toml::parse_error& e) {
            qv::log::error("settings: {} line {}: {}; the file is skipped", file.string(), e.source().begin.line,
                           e.description());
        }
    }
    if (!sources.environment) return settings;
    // Only keys the files name can be overridden, so a stray variable cannot invent a setting. Secrets
    // are the exception: they never belong in the shipped file, so the environment may bring them.
    std::vector<std::string> keys;
    for (const auto& [key, value] : settings.all()) keys.push_back(key);
    for (const char* secret : kSecretKeys)
        if (!settings.has(secret)) keys.emplace_back(secret);
    for (char** entry = sources.environment; *entry; ++entry) {
        const std::string_view line(*entry);
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        for (const auto& key : keys)
            if (line.substr(0, eq) == environment_name(key)) settings.set(key, std::string(line.substr(eq + 1)));
    }
    return settings;
}

}  // namespace quorvik
