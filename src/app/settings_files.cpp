#include "app/settings_files.h"

#include "app/toml_limits.h"
#include "platform/core/log.h"
#include "platform/core/text_file.h"

#include <toml++/toml.h>

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cstdlib>

extern char** environ;

namespace quorvik {
namespace {

constexpr size_t kMaxFileBytes = 1024 * 1024;  // the shipped defaults are a few kilobytes
constexpr int kMaxDepth = 32;                  // the game's keys are two steps deep

void flatten(const toml::table& table, const std::string& prefix, qv::Settings& out) {
    for (const auto& [key, node] : table) {
        const std::string name = prefix.empty() ? std::string(key.str()) : prefix + "." + std::string(key.str());
        // By the node's own type: value<T>() converts, and a huge float converted to an integer
        // is undefined behaviour.
        if (const toml::table* sub = node.as_table()) {
            flatten(*sub, name, out);
        } else if (const auto* s = node.as_string()) {
            out.set(name, s->get());
        } else if (const auto* i = node.as_integer()) {
            out.set(name, std::to_string(i->get()));
        } else if (const auto* b = node.as_boolean()) {
            out.set(name, b->get() ? "true" : "false");
        } else if (const auto* d = node.as_floating_point()) {
            char text[32];
            const auto [end, ec] = std::to_chars(text, text + sizeof text, d->get());  // shortest exact form
            out.set(name, ec == std::errc() ? std::string(text, end) : std::string("nan"));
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

// One settings file into `settings`; a file that breaks a rule is skipped whole, saying why.
void read_file(const std::filesystem::path& file, qv::Settings& settings) {
    std::string text;
    std::string fault;
    if (!qv::read_text_file(file, kMaxFileBytes, text, fault)) {
        qv::log::error("settings: {}: {}; the file is skipped", file.string(), fault);
        return;
    }
    read_settings_text(text, file.string(), settings);
}

}  // namespace

bool read_settings_text(std::string_view text, const std::string& name, qv::Settings& settings) {
    if (text.size() > kMaxFileBytes) {
        qv::log::error("settings: {}: it is larger than {} bytes; the file is skipped", name, kMaxFileBytes);
        return false;
    }
    const std::string_view toml_text = qv::without_bom(text);
    if (std::string fault = toml_depth_fault(toml_text, kMaxDepth); !fault.empty()) {
        qv::log::error("settings: {} {}; the file is skipped", name, fault);
        return false;
    }
    // Parsed into a table of its own first, so a skipped file changes nothing.
    qv::Settings read;
    try {
        flatten(toml::parse(toml_text, name), "", read);
    } catch (const toml::parse_error& e) {
        qv::log::error("settings: {} line {}: {}; the file is skipped", name, e.source().begin.line, e.description());
        return false;
    }
    for (const auto& [key, value] : read.all()) settings.set(key, value);
    return true;
}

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
        read_file(file, settings);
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
