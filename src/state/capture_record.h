// Who caught the thief: the hazards and the thief's contacts record it when they raise the capture
// (`isLevelOver`), and the failure shows it (the hazard marked, the cause named on the panel).
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

/// What ended an attempt.
enum class CaptureCause { None, Camera, Laser, Police, Gun, Press, NoiseDetector, TimeUp };

/// The last capture of this attempt: its cause, the object that made it and where that stood.
struct CaptureRecord {
    CaptureCause cause = CaptureCause::None;
    qv::Ref<qv::GameObject> by;  // may be gone by the time it is read (a spent bullet)
    qv::Vec3 at{0, 0, 0};        // where `by` stood when it caught the thief

    /// Records a capture unless one is already recorded: the first catch of a frame is the one told.
    static void report(CaptureCause cause, qv::GameObject& by);
    /// The recorded capture, leaving none.
    static CaptureRecord take();
    /// Forgets any capture (a new attempt starts).
    static void clear();
};

/// The capture of the attempt being played, if one happened (main thread only, as all game state).
inline CaptureRecord last_capture;

inline void CaptureRecord::report(CaptureCause cause, qv::GameObject& by) {
    if (last_capture.cause != CaptureCause::None) return;
    last_capture = {cause, &by, by.transform().position()};
}

inline CaptureRecord CaptureRecord::take() {
    CaptureRecord r = last_capture;
    last_capture = {};
    return r;
}

inline void CaptureRecord::clear() {
    last_capture = {};
}
