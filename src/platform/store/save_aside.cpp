#include "platform/store/save_aside.h"

#include <chrono>
#include <ctime>
#include <system_error>

namespace qv::store {
namespace {

namespace fs = std::filesystem;

fs::path with_suffix(const fs::path& p, const char* suffix) {
    fs::path out = p;
    out += suffix;
    return out;
}

std::string utc_stamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
    return buf;
}

bool taken(const fs::path& candidate) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(candidate, ec))) return true;
    for (const char* suffix : kCompanionSuffixes) {
        if (fs::exists(fs::symlink_status(with_suffix(candidate, suffix), ec))) return true;
    }
    return false;
}

}  // namespace

fs::path aside_path_for(const fs::path& save) {
    fs::path base = save;
    base += ".corrupt-" + utc_stamp();
    // rename() replaces its target, so a second damaged save in the same second must not reuse
    // the name of the first one.
    fs::path candidate = base;
    for (int n = 2; taken(candidate); ++n) {
        candidate = base;
        // Piece by piece: GCC 12 at -O2 takes `"-" + std::string` for an overlapping copy and warns.
        candidate += "-";
        candidate += std::to_string(n);
    }
    return candidate;
}

std::optional<fs::path> move_save_aside(const fs::path& save, std::string& error) {
    const fs::path aside = aside_path_for(save);
    // Companions keep their suffix on the new name, so "sqlite3 <aside>" still sees the journal
    // that belongs to it.
    std::error_code ec;
    if (fs::exists(fs::symlink_status(save, ec))) {
        fs::rename(save, aside, ec);
        if (ec) {
            error = "cannot rename " + save.string() + ": " + ec.message();
            return std::nullopt;
        }
    }
    for (const char* suffix : kCompanionSuffixes) {
        const fs::path from = with_suffix(save, suffix);
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        fs::rename(from, with_suffix(aside, suffix), ec);
        if (ec) {
            error = "cannot rename " + from.string() + ": " + ec.message();
            return std::nullopt;
        }
    }
    return aside;
}

}  // namespace qv::store
