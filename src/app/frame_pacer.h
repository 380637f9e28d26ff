// FramePacer: when the window loop steps game frames, draws and rests. It works from the clock
// readings it is handed, so the loop's pacing is tested without a clock or a display.
#pragma once

#include <array>
#include <cstddef>

namespace quorvik {

/// What one turn of the window loop does.
struct Turn {
    /// Game frames to step now; only the last of them is drawn. 0: nothing is due.
    int steps = 0;
    /// With no steps: seconds to sleep before asking again (until the next frame falls due).
    double rest_seconds = 0;
};

/// Steps the fixed 1/60 s frames as real time asks, draws once per batch of them and never draws
/// the same frame twice: when no frame is due the loop sleeps, so a window costs the same CPU and
/// memory whether or not the driver's swap waits for the display.
class FramePacer {
  public:
    /// After a stall the game slows down rather than racing through more than this many frames.
    static constexpr int kMaxStepsPerTurn = 4;

    /// The turn at `now` (seconds on a steady clock). The first turn steps one frame at once.
    Turn turn(double now);
    /// How long the swap after a draw took, in seconds.
    void swapped(double seconds);
    /// Swaps are seen to wait for the display refresh (measured over the last few swaps, whatever
    /// the driver promised when asked for vsync). A frame due within a millisecond is then stepped
    /// at once: the swap that follows absorbs the difference instead of a sleep missing a refresh.
    bool swaps_wait() const;

  private:
    bool started_ = false;
    double last_ = 0;
    double owed_ = 0;  // real seconds not yet stepped
    std::array<float, 8> swaps_{};
    size_t swap_count_ = 0;
};

}  // namespace quorvik
