// The small files the local services keep beside the save (the games service's record, the mail
// outbox): read with a size bound, written whole so a crash leaves the old file or the new one.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

/// `name` in the folder of the save at `save_path`; empty for an in-memory save.
std::filesystem::path file_beside_save(const std::filesystem::path& save_path, std::string_view name);

/// The whole of `file`. Nothing, with `error` empty, when it does not exist; nothing, with `error`
/// set, when it is not a regular file, cannot be read or is longer than `max_bytes`.
std::optional<std::string> read_small_file(const std::filesystem::path& file, size_t max_bytes,
                                           std::string& error);

/// Replaces `file` with `text` through a synced temporary file and a rename; false, with `error`
/// set, when it could not (the old file then stays as it was).
bool write_file_atomically(const std::filesystem::path& file, std::string_view text, std::string& error);

}  // namespace qv
