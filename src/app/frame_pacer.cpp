#include "app/frame_pacer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"

namespace quorvik {

namespace {

// A swap that returns sooner than this did not wait for a refresh: a driver that draws and shows
// without waiting (an offscreen surface, a virtual display, vsync refused) takes a fraction of it.
constexpr float kWaitingSwap = 0.0015f;
// A refresh-paced swap may return just before a frame falls due; stepping it then beats sleeping.
constexpr double kSnap = 0.001;
// A rest that ends a rounding error short of the due time has reached it.
constexpr double kDue = 1e-6;

}  // namespace

Turn FramePacer::turn(double now) {
    if (!started_) {
        started_ = true;
        last_ = now;
        owed_ = qv::kFrameSeconds;
    }
    owed_ = std::min(owed_ + std::max(0.0, now - last_), kMaxStepsPerTurn * qv::kFrameSeconds);
    last_ = now;
    const double early = swaps_wait() ? kSnap : kDue;
    const int steps = static_cast<int>(std::floor((owed_ + early) / qv::kFrameSeconds));
    if (steps > 0) {
        owed_ = std::max(0.0, owed_ - steps * qv::kFrameSeconds);
        return {steps, 0};
    }
    return {0, qv::kFrameSeconds - owed_};
}

void FramePacer::swapped(double seconds) {
    swaps_[swap_count_++ % swaps_.size()] = static_cast<float>(seconds);
}

bool FramePacer::swaps_wait() const {
    // Most of the last swaps waited: a refresh-paced swap waits until the next refresh, a stretch
    // that only rarely comes out shorter than the threshold.
    if (swap_count_ < swaps_.size()) return false;
    const auto waited =
        std::count_if(swaps_.begin(), swaps_.end(), [](float s) { return s >= kWaitingSwap; });
    return waited * 4 >= static_cast<long>(swaps_.size()) * 3;
}

}  // namespace quorvik
