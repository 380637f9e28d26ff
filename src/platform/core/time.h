// Game time and real time, both advanced only by the frame loop.
#pragma once

#include <cstdint>

namespace qv {

/// The fixed frame: the game always steps in 1/60 s frames, headless or on a window.
inline constexpr double kFrameSeconds = 1.0 / 60.0;

/// Times a routine or delayed call compares against are this close to due count as due,
/// so that sixty frames of 1/60 s make exactly one second.
inline constexpr double kTimeEpsilon = 1e-6;

/// The clock the game reads. Only the world's frame loop advances it.
class Time {
public:
    /// Scaled duration of the current frame in seconds (0 while the time scale is 0).
    float delta_time() const { return static_cast<float>(delta_); }
    /// Duration of every frame in real seconds, whatever the time scale.
    float unscaled_delta_time() const { return static_cast<float>(kFrameSeconds); }
    /// Game seconds since the world started (advances by the scaled frame time).
    double time() const { return time_; }
    /// Real seconds since the world started.
    double unscaled_time() const { return unscaled_; }
    /// Game seconds since the last scene load.
    double time_since_level_load() const { return time_ - level_loaded_at_; }
    /// Frames stepped so far; the frame being stepped counts.
    uint64_t frame_count() const { return frames_; }

    /// Multiplier of game time; 0 freezes it. Negative values are treated as 0.
    float time_scale() const { return scale_; }
    void set_time_scale(float scale) { scale_ = scale < 0 ? 0 : scale; }

    /// Called by the frame loop at the start of each frame.
    void advance() {
        ++frames_;
        delta_ = kFrameSeconds * scale_;
        time_ += delta_;
        unscaled_ += kFrameSeconds;
    }
    /// Called by the scene manager when a scene has been loaded.
    void mark_level_loaded() { level_loaded_at_ = time_; }

private:
    double delta_ = 0;
    double time_ = 0;
    double unscaled_ = 0;
    double level_loaded_at_ = 0;
    uint64_t frames_ = 0;
    float scale_ = 1;
};

}  // namespace qv
