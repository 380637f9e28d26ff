/*
 * Gathers facts about the machine from small system files, `uname` and the environment, and looks
 * for a usable network interface. The readers return an empty string when their source fails, so
 * `read_device_facts` needs no error path; an empty locale ends as the language "Unknown". Nothing
 * is cached, so each call reads afresh.
 */
#include "platform/device/device_facts.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/device/sha256.h"

namespace qv {

namespace {

// A missing file fails the read and leaves `line` empty, which callers take as "not known".
std::string first_line(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\n')) line.pop_back();
    return line;
}

// PRETTY_NAME="Debian GNU/Linux 12 (bookworm)" -> Debian GNU/Linux 12 (bookworm)
std::string os_release_name(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; 12 below is the length of that prefix.
        if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
        std::string v = line.substr(12);
        // Quotes go only as a matching pair; the size check keeps a lone quote from counting as
        // both ends.
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
        return v;
    }
    return {};
}

std::string kernel() {
    utsname u{};
    if (uname(&u) != 0) return {};
    return std::string(u.sysname) + " " + u.release;
}

std::string environment_locale() {
    // The first variable that is set and not empty wins: LC_ALL="" with LANG="en_GB.UTF-8" gives
    // the latter.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(name); v && *v) return v;
    return {};
}

}  // namespace

std::string sha256_hex(std::string_view text) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (uint8_t b : sha256(text)) {
        // High half first, so the byte 0x3f becomes "3f" and leading zeros are kept.
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

std::string language_name(std::string_view locale) {
    // The language part ("zh" of "zh_TW.UTF-8"), and the region for the two written Chineses.
    const std::string code(locale.substr(0, locale.find_first_of("_.@")));
    // Read only after a two-letter language: "zh_TW.UTF-8" gives "TW", while plain "zh" gives
    // nothing and so counts as Simplified below.
    const std::string region = locale.size() > 3 && locale[2] == '_' ? std::string(locale.substr(3, 2)) : "";
    if (code == "zh") return region == "TW" || region == "HK" || region == "MO" ? "ChineseTraditional" : "ChineseSimplified";
    static const std::map<std::string, std::string> names = {
        {"af", "Afrikaans"}, {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
        {"ca", "Catalan"},   {"cs", "Czech"},      {"da", "Danish"},     {"nl", "Dutch"},      {"en", "English"},
        {"et", "Estonian"},  {"fo", "Faroese"},    {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},
        {"el", "Greek"},     {"he", "Hebrew"},     {"hu", "Hungarian"},  {"is", "Icelandic"},  {"id", "Indonesian"},
        {"it", "Italian"},   {"ja", "Japanese"},   {"ko", "Korean"},     {"lv", "Latvian"},    {"lt", "Lithuanian"},
        {"nb", "Norwegian"}, {"nn", "Norwegian"},  {"no", "Norwegian"},  {"pl", "Polish"},     {"pt", "Portuguese"},
        {"ro", "Romanian"},  {"ru", "Russian"},    {"sh", "SerboCroatian"}, {"hr", "SerboCroatian"},
        {"sr", "SerboCroatian"}, {"sk", "Slovak"}, {"sl", "Slovenian"},  {"es", "Spanish"},    {"sv", "Swedish"},
        {"th", "Thai"},      {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"vi", "Vietnamese"}, {"hi", "Hindi"},
    };
    auto it = names.find(code);
    return it == names.end() ? "Unknown" : it->second;
}

DeviceFacts read_device_facts(std::string_view product, std::string_view version, const DeviceSources& sources) {
    DeviceFacts f;
    f.product_name = product;
    f.version_name = version;
    const std::string release = os_release_name(sources.os_release_file);
    f.os_version = kernel();
    // The separator is added only when the kernel is known, so the release can stand alone.
    if (!release.empty()) f.os_version += (f.os_version.empty() ? "" : " / ") + release;
    f.model = first_line(sources.model_file);
    f.language = language_name(sources.locale.empty() ? environment_locale() : sources.locale);
    // Hashed with the product so that two programs on one machine cannot match their ids.
    const std::string machine = first_line(sources.machine_id_file);
    // Without a machine id the device id stays empty; hashing the product alone would give all
    // such machines the same id. Changing this input format changes every id.
    if (!machine.empty()) f.device_id = sha256_hex(machine + "/" + std::string(product));
    return f;
}

bool internet_reachable() {
    if (const char* off = std::getenv("QUORVIK_OFFLINE"); off && std::string_view(off) == "1") return false;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    // An interface may have no address, so the pointer is tested before its family is read.
    // Nothing is sent: true means an interface is up, not that a server answers.
    for (ifaddrs* a = list; a && !up; a = a->ifa_next)
        up = a->ifa_addr && (a->ifa_flags & IFF_UP) && !(a->ifa_flags & IFF_LOOPBACK) &&
             (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6);
    freeifaddrs(list);
    return up;
}

}  // namespace qv
