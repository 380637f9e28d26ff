// Reading a file the game did not write: only a regular file, only up to a size, and a clear
// reason when it is refused. A FIFO would block the frame for ever and /dev/zero never ends.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace qv {

/// Reads all of `file` into `out`. False, with `error` saying why ("it is a FIFO (a named pipe)",
/// "it is larger than 1048576 bytes", "it cannot be read: ..."), for anything but a regular file
/// (or a link to one) of at most `max_bytes`. The file is never opened before it is known to be
/// a regular file.
bool read_text_file(const std::filesystem::path& file, size_t max_bytes, std::string& out, std::string& error);

/// What a file that is not a regular one is, for messages: "a folder", "a FIFO (a named pipe)",
/// "a device", "a socket", or "not a regular file".
const char* kind_of_file(std::filesystem::file_type type);

/// `text` without a leading UTF-8 byte order mark, which editors on some systems put first.
std::string_view without_bom(std::string_view text);

}  // namespace qv
