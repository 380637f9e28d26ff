// The front end: the window, its renderer, input and sound, built as a module of their own
// (libquorvik-front.so beside the executable) that the game loads only when a window or an
// offscreen view is asked for, so a headless run never loads SDL, the GL driver or the sound stack.
#pragma once

#include <memory>

#include "app/options.h"

namespace qv {
class World;
}  // namespace qv

namespace quorvik {

/// An offscreen view that headless runs borrow for their pictures.
class Eyes {
  public:
    virtual ~Eyes() = default;
    /// Gives `world` the game's own screenshots (frames it saves, pictures it shows) from this view.
    virtual void attach(qv::World& world) = 0;
    /// After each stepped frame: draws and writes every picture due by `seconds` (on the clock
    /// screenshots count).
    virtual void take(qv::World& world, double seconds) = 0;
    /// Draws the world and shows it now.
    virtual void show(qv::World& world) = 0;
    /// Every picture asked for has been taken.
    virtual bool done() const = 0;
    /// The latest time a picture was asked for (0 when none).
    virtual double last_seconds() const = 0;
};

/// What the module offers. The functions run on the calling (main) thread.
struct FrontEnd {
    /// Runs the game in a window until it closes; the exit code.
    int (*run_window)(const Options& options);
    /// The offscreen view for `options`' pictures; null after one line on stderr saying what is
    /// missing, ending with `then` (what happens instead).
    std::unique_ptr<Eyes> (*open_eyes)(const Options& options, const char* then);
};

/// The front end, loaded the first time it is asked for; null after one line on stderr saying
/// why, ending with `then`.
const FrontEnd* load_front_end(const char* then);

/// Runs `work` once the window's first frame is on screen (at once if it already is): what the
/// first frame does not need, loaded then, cannot hold it up. Main thread only.
void when_first_frame_shown(void (*work)());
/// Called by the window run after it showed its first frame (or gave up on a window).
void first_frame_shown();

/// Milliseconds since the kernel started this process (its start is kept in 10 ms steps).
double ms_since_process_start();
/// Prints "quorvik: WHAT=MS" for --first-frame-report: first_frame_ms (the window's first present)
/// or first_game_frame_ms (the first frame the game drew).
void report_first_frame(const char* what);

}  // namespace quorvik

/// The module's one entry point, looked up by name once it is loaded.
extern "C" const quorvik::FrontEnd* quorvik_front_end();
