/*
 * Keeps finished pictures on disk with all their mipmap levels, one file per recipe, named by a
 * hash of the recipe. A file holds the magic bytes, the recipe's length and text, the level count,
 * every level's width and height, and then the pixels of all levels in the same order. The writer
 * and the loader must agree on this layout field by field. The loader treats any mismatch as a
 * miss and returns no levels, and an empty directory path turns both off.
 */
#include "platform/render/gl/picture_cache.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace qv {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'Q', 'V', 'P', 'I', 'C', 'S', '0', '1'};
// Bounds on what a file may claim: the largest picture the art draws is 512 wide.
constexpr uint32_t kMaxSide = 2048;
// Enough for the largest side: 2048 halves 11 times to reach 1, which makes 12 levels. The two
// limits have to change together.
constexpr uint32_t kMaxLevels = 12;
constexpr uint32_t kMaxRecipe = 4096;

// The result names the files, so changing either constant leaves existing ones unfound. Bytes are
// taken as unsigned to give the same hash whether or not char is signed.
uint64_t fnv1a(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

// Low byte first on any machine: 258 is written as 2, 1, 0, 0, and Reader::u32 puts it back
// together the same way.
void put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// Reads the file's fields in order, failing (for good) at the first that runs past the end.
struct Reader {
    const std::string& bytes;
    size_t at = 0;
    bool ok = true;
    uint32_t u32() {
        // Since at never passes the end, the subtraction cannot wrap. The comma expression clears
        // ok and returns 0, so callers must check ok before trusting a value.
        if (!ok || bytes.size() - at < 4) return ok = false, 0;
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= uint32_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
        at += 4;
        return v;
    }
    std::string take(size_t n) {
        if (!ok || bytes.size() - at < n) return ok = false, std::string();
        std::string s = bytes.substr(at, n);
        at += n;
        return s;
    }
};

}  // namespace

fs::path PictureCache::default_dir() {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        return fs::path(xdg) / "quorvik" / "pictures";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".cache" / "quorvik" / "pictures";
    return {};
}

fs::path PictureCache::file_of(const std::string& recipe) const {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.qvpic", static_cast<unsigned long long>(fnv1a(recipe)));
    return dir_ / name;
}

std::vector<Image> PictureCache::load(const std::string& recipe) const {
    if (dir_.empty()) return {};
    const fs::path file = file_of(recipe);
    // No larger than the largest file a picture can make: anything else is not ours.
    constexpr uintmax_t kMaxBytes = uintmax_t{kMaxSide} * kMaxSide * 4 * 2 + kMaxRecipe + 256;
    std::error_code ec;
    // The size is checked before any memory is set aside for the contents.
    const uintmax_t size = fs::file_size(file, ec);
    if (ec || size > kMaxBytes) return {};
    std::ifstream in(file, std::ios::binary);
    std::string bytes(static_cast<size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return {};
    Reader r{bytes};
    if (r.take(sizeof kMagic) != std::string(kMagic, sizeof kMagic)) return {};
    const uint32_t recipe_size = r.u32();
    // The whole recipe is compared because two recipes can share a hash, and so a file name.
    if (!r.ok || recipe_size > kMaxRecipe || r.take(recipe_size) != recipe) return {};
    const uint32_t count = r.u32();
    if (!r.ok || count == 0 || count > kMaxLevels) return {};
    std::vector<Image> levels;
    for (uint32_t i = 0; i < count; ++i) {
        // The width is read before the height, as they were written; all the sizes come before the
        // first pixel.
        const uint32_t w = r.u32(), h = r.u32();
        if (!r.ok || w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return {};
        // Each level halves the one before, down to 1×1, as the textures need them.
        if (i > 0 && (w != static_cast<uint32_t>(std::max(1, levels.back().width / 2)) ||
                      h != static_cast<uint32_t>(std::max(1, levels.back().height / 2))))
            return {};
        levels.emplace_back(static_cast<int>(w), static_cast<int>(h));
    }
    if (levels.back().width != 1 || levels.back().height != 1) return {};
    for (Image& level : levels) {
        const std::string px = r.take(level.rgba.size());
        if (!r.ok) return {};
        std::memcpy(level.rgba.data(), px.data(), px.size());
    }
    if (r.at != bytes.size()) return {};  // trailing bytes: not a file this code wrote
    return levels;
}

bool PictureCache::store(const std::string& recipe, const std::vector<Image>& levels) const {
    // An overlong recipe is refused here because load would reject the file.
    if (dir_.empty() || levels.empty() || recipe.size() > kMaxRecipe) return false;
    std::string out(kMagic, sizeof kMagic);
    put32(out, static_cast<uint32_t>(recipe.size()));
    out += recipe;
    put32(out, static_cast<uint32_t>(levels.size()));
    for (const Image& level : levels)
        put32(out, static_cast<uint32_t>(level.width)), put32(out, static_cast<uint32_t>(level.height));
    for (const Image& level : levels)
        out.append(reinterpret_cast<const char*>(level.rgba.data()), level.rgba.size());
    std::error_code ec;
    // A failure here is not checked on its own: the file then cannot be opened, and the flush
    // below reports it.
    fs::create_directories(dir_, ec);
    // Written beside, then renamed over: a reader (another run of the game) sees all or nothing.
    static std::atomic<unsigned> serial{0};
    const fs::path file = file_of(recipe);
    // The process id and the counter keep writers from sharing a part file, and staying in the
    // same directory keeps the rename within one file system.
    const fs::path part = file.string() + "." + std::to_string(getpid()) + "." + std::to_string(serial++);
    {
        std::ofstream f(part, std::ios::binary | std::ios::trunc);
        f.write(out.data(), static_cast<std::streamsize>(out.size()));
        // Catches a failed open or write as well, since the stream keeps its error state. The
        // enclosing block closes the file before the rename.
        if (!f.flush()) {
            fs::remove(part, ec);
            return false;
        }
    }
    fs::rename(part, file, ec);
    if (!ec) return true;
    fs::remove(part, ec);
    return false;
}

}  // namespace qv
