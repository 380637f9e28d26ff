/*
 * Loads a file into a string and gives each refusal a short reason. read_text_file checks the
 * file's status first and its size second, and opens a stream only after both. kind_of_file
 * supplies the wording for whatever is not a regular file. without_bom is a separate step: the
 * reader leaves a byte order mark in its output.
 */
#include "platform/core/text_file.h"

#include <fstream>
#include <system_error>

namespace qv {
namespace fs = std::filesystem;

const char* kind_of_file(fs::file_type type) {
    switch (type) {
        case fs::file_type::directory:
            return "a folder";
        case fs::file_type::fifo:
            return "a FIFO (a named pipe)";
        case fs::file_type::block:
        case fs::file_type::character:
            return "a device";
        case fs::file_type::socket:
            return "a socket";
        default:
            return "not a regular file";
    }
}

bool read_text_file(const fs::path& file, size_t max_bytes, std::string& out, std::string& error) {
    out.clear();
    std::error_code ec;
    // status follows links, so a link to a regular file passes and a link to a folder is refused
    // as a folder.
    const fs::file_status st = fs::status(file, ec);
    if (!fs::exists(st)) {
        error = "there is no such file";
        return false;
    }
    if (!fs::is_regular_file(st)) {
        error = std::string("it is ") + kind_of_file(st.type());
        return false;
    }
    const uintmax_t size = fs::file_size(file, ec);
    // A failed size query refuses nothing here: the size is then neither compared nor reserved.
    // Exactly max_bytes is accepted.
    if (!ec && size > max_bytes) {
        error = "it is larger than " + std::to_string(max_bytes) + " bytes (" + std::to_string(size) + ")";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "it cannot be read: " + std::error_code(errno, std::generic_category()).message();
        return false;
    }
    // Read in pieces up to one byte past the limit: a file that grows while it is read is
    // refused the same way, and a small file costs only its size.
    if (!ec) out.reserve(static_cast<size_t>(size));
    char piece[64 * 1024];
    while (out.size() <= max_bytes && in.read(piece, sizeof piece), in.gcount() > 0)
        out.append(piece, static_cast<size_t>(in.gcount()));
    if (in.bad()) {
        error = "it cannot be read";
        return false;
    }
    if (out.size() > max_bytes) {
        out.clear();
        error = "it is larger than " + std::to_string(max_bytes) + " bytes";
        return false;
    }
    return true;
}

std::string_view without_bom(std::string_view text) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    // substr clamps its count, so text under three bytes simply compares unequal. The result still
    // points into the caller's characters.
    return text.substr(0, kBom.size()) == kBom ? text.substr(kBom.size()) : text;
}

}  // namespace qv
