/*
 * Reads and replaces small files through the file system and POSIX calls, reporting failures as
 * text instead of throwing them on. A write goes to a temporary file beside the target, is synced,
 * renamed over the target, and then the folder is synced; that order is what protects the old
 * content.
 */
#include "platform/services/service_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace qv {
namespace {

namespace fs = std::filesystem;

// Call it straight after the failing call, since later library calls may overwrite errno.
std::string errno_text() {
    return std::strerror(errno);
}

// One write may take only part of the text: if 60 of 100 bytes go out, the loop goes on with the
// remaining 40. A signal interruption is simply retried.
bool write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// The rename is durable only once the folder that holds the name is synced as well.
void sync_folder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the rename has already happened, so a failure here is not reported.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

fs::path file_beside_save(const fs::path& save_path, std::string_view name) {
    if (save_path.empty()) return {};
    return save_path.parent_path() / fs::path(name);
}

std::optional<std::string> read_small_file(const fs::path& file, size_t max_bytes, std::string& error) {
    // Cleared first, because an empty `error` is how a caller tells a missing file from a failed
    // read.
    error.clear();
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (!fs::exists(status)) return std::nullopt;
    if (!fs::is_regular_file(status)) {
        error = "not a regular file";
        return std::nullopt;
    }
    const auto size = fs::file_size(file, ec);
    // A file of exactly `max_bytes` is still accepted.
    if (ec || size > max_bytes) {
        error = ec ? ec.message() : "longer than " + std::to_string(max_bytes) + " bytes";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    // Also fails when the file could not be opened or has shrunk since its size was taken. An
    // empty file reads as an empty text, not as nothing.
    if (!in.read(text.data(), static_cast<std::streamsize>(size))) {
        error = "cannot be read";
        return std::nullopt;
    }
    return text;
}

bool write_file_atomically(const fs::path& file, std::string_view text, std::string& error) {
    std::error_code ec;
    // The result is not checked: if the folder is still missing, opening the temporary file fails
    // and gives the reason.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    fs::path temporary = file;
    temporary += ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot create " + temporary.string() + ": " + errno_text();
        return false;
    }
    // Synced before the rename, or a crash could leave the file's name on content that never
    // reached the disk.
    const bool written = write_all(fd, text) && ::fsync(fd) == 0;
    // Built before the close, which could change errno.
    if (!written) error = "cannot write " + temporary.string() + ": " + errno_text();
    ::close(fd);
    if (written && ::rename(temporary.c_str(), file.c_str()) != 0) {
        error = "cannot replace " + file.string() + ": " + errno_text();
    } else if (written) {
        sync_folder(file.parent_path());
        return true;
    }
    fs::remove(temporary, ec);
    return false;
}

}  // namespace qv
