/*
 * Builds the screenshot folder's path from environment variables, without touching the disk.
 */
#include "platform/render/screen_pictures.h"

#include <cstdlib>

namespace qv {

std::filesystem::path user_pictures_folder() {
    namespace fs = std::filesystem;
    // An unset, empty or relative value falls through to HOME.
    if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "Quorvik";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / "Pictures" / "Quorvik";
    return {};
}

}  // namespace qv
