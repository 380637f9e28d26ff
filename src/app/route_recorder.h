// RouteRecorder: writes the input of a run as a script that replays it (`--record FILE`), in world
// coordinates, so that level routes come from play rather than from hand-typed numbers.
#pragma once

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/system.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qv {
class BoxCollider;
}

namespace quorvik {

class ScriptRunner;

/// Watches the primary pointer, the back key and the clicks of a playing script, after every input
/// backend has fed the frame (install it last), and keeps them as script lines:
/// a press over the level is `press world X Z` at the floor point under the pointer, a move while
/// held that shifts that point by more than `kMoveStep` is `move world X Z`, a press and release on
/// an interface button is `click "PATH"`, the back key is `back`; a press released with no move
/// in between is written as one `hold`. Times are frames: each line's time falls within the frame
/// it was seen in, so the replay sees every event in the same frame.
class RouteRecorder final : public qv::System {
  public:
    /// Floor units the pointer's point must shift while held before a move is kept (about a pixel
    /// at the gameplay camera's height).
    static constexpr float kMoveStep = 0.02f;

    /// Records into `file`, starting with the comment lines of `header` (each written as "# line").
    /// `script`, when the run plays one, is watched for the clicks it sends.
    RouteRecorder(std::filesystem::path file, std::vector<std::string> header, const ScriptRunner* script);
    /// Writes the file if `finish` was never called (a run that ended some other way).
    ~RouteRecorder() override;

    /// Frame step 1, after the other input systems.
    void pump(qv::World& world) override;
    /// Ends the script with `end` at the last frame stepped and writes the file; false, with the
    /// reason on stderr, when it cannot be written. Later calls do nothing.
    bool finish(qv::World& world);

    /// The script so far, as it would be written now (without the closing `end`).
    std::string text() const;

  private:
    struct Line {
        int64_t ticks;  // the time written, in hundredths of a second: the frame's, rounded down
        std::string text;
    };
    void keep(double at, std::string text);
    void pointer(qv::World& world, double at);
    bool write(double end_at);

    std::filesystem::path file_;
    std::vector<std::string> header_;
    const ScriptRunner* script_;
    std::vector<Line> lines_;
    qv::Ref<qv::BoxCollider> button_;  // the button the pointer went down on, or null
    std::string button_path_;
    bool held_ = false;      // the pointer is down on the level
    size_t press_line_ = 0;  // the line of the press being held, to fold into a hold
    bool moved_ = false;     // a move was kept since that press
    qv::Vec2 point_{0, 0};   // the floor point last kept
    double last_at_ = 0;     // the time of the last frame seen
    bool written_ = false;
};

class Game;
struct Options;

/// The recorder `options` ask for (`--record FILE`), installed on `game` after its input systems;
/// null when none is asked for. The file's first lines name the level, the seed and the command
/// that replays it.
std::shared_ptr<RouteRecorder> start_recording(Game& game, const Options& options);

/// A time in seconds as script lines carry it: rounded down to hundredths, which keeps it inside
/// its 1/60-second frame, and written without trailing zeros.
std::string script_time(double seconds);

}  // namespace quorvik
