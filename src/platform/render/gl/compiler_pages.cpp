#include "platform/render/gl/compiler_pages.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace qv {

namespace {

// A frame that compiles takes several milliseconds more than one that only draws; a frame that
// only draws takes well under this on any driver, and stays well under its usual time.
constexpr double kSlowSeconds = 0.004;
constexpr double kSlowFactor = 4.0;

// Executable mappings of LLVM: the compiler's code, used by nothing but shader compiles.
bool is_compiler_code(const char* line, const char* perms) {
    return std::strcmp(perms, "r-xp") == 0 && std::strstr(line, "/libLLVM") != nullptr;
}

}  // namespace

bool CompilerPages::frame_drawn(double seconds) {
    const size_t n = std::min(count_, recent_.size());
    std::array<double, 15> sorted = recent_;
    std::nth_element(sorted.begin(), sorted.begin() + n / 2, sorted.begin() + n);
    const bool slow = n == 0 || seconds > std::max(kSlowSeconds, kSlowFactor * sorted[n / 2]);
    recent_[count_++ % recent_.size()] = seconds;
    if (slow) {
        pending_ = true;
        quiet_ = 0;
        return false;
    }
    if (!pending_ || ++quiet_ < kQuietFrames) return false;
    pending_ = false;
    return true;
}

size_t CompilerPages::hand_back() {
    FILE* maps = std::fopen("/proc/self/maps", "r");
    if (!maps) return 0;
    size_t bytes = 0;
    char line[1024];
    bool continued = false;  // the rest of a line longer than the buffer
    while (std::fgets(line, sizeof line, maps)) {
        const bool head = !continued;
        continued = std::strchr(line, '\n') == nullptr;
        if (!head) continue;
        unsigned long lo = 0, hi = 0;
        char perms[8] = {};
        if (std::sscanf(line, "%lx-%lx %7s", &lo, &hi, perms) != 3 || hi <= lo) continue;
        if (!is_compiler_code(line, perms)) continue;
        // Dropping clean, read-only file pages loses nothing: a later touch maps them again.
        if (madvise(reinterpret_cast<void*>(lo), hi - lo, MADV_DONTNEED) == 0) bytes += hi - lo;
    }
    std::fclose(maps);
    return bytes;
}

}  // namespace qv
