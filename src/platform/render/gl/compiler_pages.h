// CompilerPages: hands the shader compiler's code back to the kernel once the shaders are built.
#pragma once

#include <array>
#include <cstddef>

namespace qv {

/// Mesa's drivers compile shaders with LLVM, whose code (about 50 MB once touched) stays resident
/// for the whole run although it only works while shaders are compiled: at the first frames, and
/// when something new is drawn. A drawn frame far slower than usual is one in which the driver
/// compiled; a little after the last such frame the compiler's pages are handed back. They are
/// clean pages of a file, so the next compile simply reads them back from the page cache.
class CompilerPages {
  public:
    /// Normal frames after the last slow one before the pages go.
    static constexpr int kQuietFrames = 30;

    /// Called after each drawn frame with its drawing time on the main thread (seconds); true
    /// when the compiler's pages should be handed back now.
    bool frame_drawn(double seconds);
    /// Hands back the pages of the compiler's code mapped into this process; the bytes of the
    /// mappings so advised (0 where there is no such library, as on drivers without LLVM).
    static size_t hand_back();

  private:
    std::array<double, 15> recent_{};  // the last frames' times: their median is a usual frame
    size_t count_ = 0;
    int quiet_ = 0;
    bool pending_ = true;  // the first frames always compile
};

}  // namespace qv
