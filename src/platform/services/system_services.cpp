/*
 * Checks web addresses before they reach the system's page opener and keeps a record of the
 * accepted ones. open_url runs is_web_address first, records the address, and then calls the
 * opener if one is set. The record therefore shows what was asked for, not what was really opened.
 */
#include "platform/services/system_services.h"

#include <algorithm>
#include <memory>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace qv {

bool is_web_address(std::string_view url) {
    if (url.size() > 2048) return false;  // longer than any browser keeps
    std::string_view rest;
    for (std::string_view scheme : {"https://", "http://"})
        if (url.size() > scheme.size() &&
            std::equal(scheme.begin(), scheme.end(), url.begin(), [](char a, char b) {
                return a == (b >= 'A' && b <= 'Z' ? char(b - 'A' + 'a') : b);
            })) {
            rest = url.substr(scheme.size());
            break;
        }
    if (rest.empty() || rest.front() == '/') return false;  // no host
    // The opener hands the address to the desktop's own tool: nothing in it may read as more than one word.
    return std::none_of(url.begin(), url.end(), [](char c) {
        // The cast lets bytes from 0x80 up pass; as signed values they would fall below the space
        // and be refused.
        return static_cast<unsigned char>(c) <= ' ' || c == '\x7f' || c == '"' || c == '\\';
    });
}

bool SystemServices::open_url(std::string_view url) {
    if (!is_web_address(url)) {
        log::error("Not opening \"{}\": only http and https addresses are opened", url);
        return false;
    }
    // Recorded before the opener runs, so an address the system fails to open stays in the list.
    urls_.emplace_back(url);
    if (!opener) {
        log::info("Page to open: {}", url);
        return true;
    }
    if (opener(urls_.back())) return true;
    log::warn("The system could not open {}", url);
    return false;
}

SystemServices& system_services(World& world) {
    if (auto* existing = world.find_service<SystemServices>()) return *existing;
    return world.install<SystemServices>(std::make_shared<SystemServices>());
}

}  // namespace qv
