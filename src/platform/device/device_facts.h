// Device facts: who and what this machine is, as the ad configuration server is told, and
// whether it can reach the internet.
#pragma once

#include <string>
#include <string_view>

namespace qv {

/// The identity sent with configuration requests. Any fact that cannot be read stays empty.
struct DeviceFacts {
    std::string device_id;     // a stable hash of the machine id and the product name, never the raw id
    std::string version_name;  // the game's version
    std::string os_version;    // kernel and OS release, "Linux 6.1.0-18-amd64 / Debian GNU/Linux 12 (bookworm)"
    std::string model;         // the firmware's product name, where readable
    std::string language;      // the system language as the engine's language list spells it
    std::string product_name;  // the game's name
};

/// Where the facts are read from; tests point these at files of their own.
struct DeviceSources {
    std::string machine_id_file = "/etc/machine-id";
    std::string os_release_file = "/etc/os-release";
    std::string model_file = "/sys/class/dmi/id/product_name";
    std::string locale;  // empty: LC_ALL, LC_MESSAGES, then LANG from the environment
};

/// Reads the facts for a game called `product` at `version`.
DeviceFacts read_device_facts(std::string_view product, std::string_view version, const DeviceSources& sources = {});

/// "English", "ChineseSimplified", "Unknown" ... for a POSIX locale such as "en_GB.UTF-8" or "zh_CN".
std::string language_name(std::string_view locale);

/// Whether a network interface other than loopback is up with an address; QUORVIK_OFFLINE=1
/// says no whatever the interfaces say.
bool internet_reachable();

/// The SHA-256 of `text`, as 64 lower-case hex digits.
std::string sha256_hex(std::string_view text);

}  // namespace qv
