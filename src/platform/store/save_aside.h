// Moving a damaged save out of the way, keeping every byte of it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace qv::store {

/// The files SQLite keeps next to a database, as suffixes of its path.
inline constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

/// "<save>.corrupt-<UTC time>" (plus "-2", "-3" ... if taken), free for the save and its companions.
std::filesystem::path aside_path_for(const std::filesystem::path& save);

/// Renames the save and whichever companions exist to the aside path; returns it, or nullopt with
/// `error` set when something could not be moved (files already moved stay where they went).
std::optional<std::filesystem::path> move_save_aside(const std::filesystem::path& save, std::string& error);

}  // namespace qv::store
