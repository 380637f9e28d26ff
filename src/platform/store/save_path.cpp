#include "platform/store/save_path.h"

#include <system_error>

#include "platform/core/text_file.h"
#include "platform/store/save_aside.h"

namespace qv::store {
namespace {

namespace fs = std::filesystem;

// Empty for a regular file, a link to one, or nothing; else what the path is.
std::string judge(const fs::path& p) {
    std::error_code ec;
    const fs::file_status link = fs::symlink_status(p, ec);
    if (ec || !fs::exists(link)) return {};
    if (!fs::is_symlink(link)) return fs::is_regular_file(link) ? std::string() : kind_of_file(link.type());
    const fs::file_status target = fs::status(p, ec);
    if (ec || !fs::exists(target)) return "a link to nothing";
    if (fs::is_regular_file(target)) return {};
    return std::string("a link to ") + kind_of_file(target.type());
}

}  // namespace

std::string refuse_reason(const fs::path& save) {
    // Opening a FIFO would block the game for ever, and moving a folder aside would take
    // whatever the player keeps in it: only files are the game's to open or move.
    if (std::string what = judge(save); !what.empty()) return "it is " + what;
    for (const char* suffix : kCompanionSuffixes) {
        fs::path companion = save;
        companion += suffix;
        if (std::string what = judge(companion); !what.empty())
            return "its journal " + companion.filename().string() + " is " + what;
    }
    return {};
}

}  // namespace qv::store
