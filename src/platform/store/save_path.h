// What may stand at the save's path: a regular file (or a link to one), or nothing yet.
#pragma once

#include <filesystem>
#include <string>

namespace qv::store {

/// Empty when `save` is a regular file, a link to one, or absent, and so are the journals SQLite
/// keeps beside it; otherwise why the game must not open, create or move anything there
/// ("it is a folder", "its journal prefs.sqlite3-wal is a FIFO" ...).
std::string refuse_reason(const std::filesystem::path& save);

}  // namespace qv::store
