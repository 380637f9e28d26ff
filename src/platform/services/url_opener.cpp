#include "platform/services/url_opener.h"

#include <memory>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace qv {

bool openable_url(std::string_view url) {
    // The address comes from the settings, which the player may edit: the system's opener must see
    // a web address and nothing it could take for a file, a program or a second argument.
    const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!web || url.size() > 2048) return false;
    const size_t host = url.find("://") + 3;
    if (host >= url.size() || url[host] == '/') return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7F || c == '"' || c == '\\' || c == '`') return false;
    return true;
}

bool UrlOpener::open(std::string_view url) {
    if (!openable_url(url)) {
        log::error("The page \"{}\" is not an http or https address; not opened", url.substr(0, 200));
        return false;
    }
    opened_.emplace_back(url);
    if (!backend) {
        log::info("Opening {} (no browser in this run)", url);
        return true;
    }
    const bool ok = backend(opened_.back());
    if (!ok) log::warn("The system could not open {}", url);
    return ok;
}

UrlOpener& url_opener(World& world) {
    if (auto* existing = world.find_service<UrlOpener>()) return *existing;
    return world.install<UrlOpener>(std::make_shared<UrlOpener>());
}

}  // namespace qv
