/*
 * Turns each frame's pointer state, back key and script clicks into timed script lines kept in
 * memory, then writes them out when the run ends. pump() hands the pointer to pointer(), a small
 * state machine over button_, held_ and moved_ that chooses between click, hold, press, move and
 * release. The file is written once, by finish() or else by the destructor, and written_ keeps the
 * second from repeating the first. start_recording() builds the header from the run's options and
 * installs the recorder.
 */
#include "app/route_recorder.h"

#include "app/game.h"
#include "app/options.h"
#include "app/script_runner.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/ui/button_message.h"
#include "platform/ui/canvas.h"
#include "platform/ui/hit_test.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <spdlog/fmt/fmt.h>

namespace quorvik {
namespace {

// The floor plane the thief walks on, where presses are turned into world points.
constexpr float kFloorHeight = 0.5f;

// Hundredths of a second, rounded down: a frame is 1/60 s long, so this stays within it.
int64_t ticks(double seconds) {
    // The small addend keeps a product that lands a hair under a whole number from losing a
    // hundredth. Frames 1, 2 and 3 (0.0167, 0.0333 and 0.05 s) give 1, 3 and 5.
    return static_cast<int64_t>(std::floor(seconds * 100 + 1e-6));
}

std::string hundredths(int64_t t) {
    // The two fixed decimals guarantee a dot, which stops the trimming before it reaches the whole
    // part: 1000 becomes "10.00", then "10.", then "10".
    std::string s = fmt::format("{}.{:02d}", t / 100, t % 100);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

// A coordinate to a thousandth of a unit, without trailing zeros.
std::string coordinate(float v) {
    std::string s = fmt::format("{:.3f}", v);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    // A tiny negative such as -0.0004 prints as "-0.000" and trims to "-0".
    return s == "-0" ? "0" : s;
}

// Climbs the parents, putting each name in front, so the root comes first and the object last.
std::string path_of(const qv::GameObject& go) {
    std::string path = go.name();
    for (const qv::Transform* t = go.transform().parent(); t; t = t->parent())
        path = t->game_object().name() + "/" + path;
    return path;
}

}  // namespace

std::string script_time(double seconds) {
    return hundredths(ticks(seconds));
}

void RouteRecorder::keep(double at, std::string text) {
    lines_.push_back({ticks(at), std::move(text)});
}

RouteRecorder::RouteRecorder(std::filesystem::path file, std::vector<std::string> header,
                             const ScriptRunner* script)
    : file_(std::move(file)), header_(std::move(header)), script_(script) {}

RouteRecorder::~RouteRecorder() {
    if (!written_) write(last_at_);
}

void RouteRecorder::pump(qv::World& world) {
    // The frame being started, as scripts count it.
    const double at = static_cast<double>(world.time().frame_count() + 1) * qv::kFrameSeconds;
    last_at_ = at;
    pointer(world, at);
    // Script clicks go out as OnClick messages without touching the pointer, so pointer() cannot
    // see them.
    if (script_)
        for (const qv::ScriptEvent& e : script_->played())
            if (e.kind == qv::ScriptEvent::Kind::Click) keep(at, "click \"" + e.target + "\"");
    if (const qv::Input* in = world.find_service<qv::Input>(); in && in->back_pressed()) keep(at, "back");
}

void RouteRecorder::pointer(qv::World& world, double at) {
    const qv::Input* in = world.find_service<qv::Input>();
    if (!in) return;
    const qv::Vec2 screen = in->pointer_position();
    const bool held = in->mouse_button(0), down = in->mouse_button_down(0), up = in->mouse_button_up(0);
    const qv::Vec2 canvas = qv::Canvas::of(world).screen_to_canvas(screen);
    qv::Camera* camera = qv::Camera::main(world);
    qv::Vec3 floor;
    const bool on_floor = camera && camera->screen_to_plane(screen, kFloorHeight, floor);
    // The point's y holds the floor's z. With no camera or no floor point, screen coordinates are
    // written instead, without the word "world".
    const qv::Vec2 point = on_floor ? qv::Vec2(floor.x, floor.z) : screen;
    const std::string where = on_floor ? "world " + coordinate(point.x) + " " + coordinate(point.y)
                                       : coordinate(point.x) + " " + coordinate(point.y);

    auto lift = [&] {
        if (qv::BoxCollider* button = button_.get()) {
            // A click is a press and release over the same button, as the widget input has it.
            if (qv::covers(*button, canvas)) keep(at, "click \"" + button_path_ + "\"");
        } else if (held_ && !moved_) {
            Line& press = lines_[press_line_];
            // Dropping the six characters of "press " leaves the place. A press at tick 10 lifted
            // at tick 35 turns "press world 1 2" into "hold world 1 2 for 0.25", still timed at
            // the press.
            press.text = "hold " + press.text.substr(6) + " for " + hundredths(ticks(at) - press.ticks);
        } else if (held_) {
            keep(at, "release");
        }
        button_ = nullptr;
        held_ = false;
    };
    auto go_down = [&] {
        qv::BoxCollider* hit = qv::hit_test(world, canvas);
        if (hit && hit->game_object().get_component<qv::ButtonMessage>()) {
            button_ = hit;
            button_path_ = path_of(hit->game_object());
            return;
        }
        // Taken before keep() appends, so it is the index of the press line itself.
        press_line_ = lines_.size();
        keep(at, "press " + where);
        held_ = true;
        moved_ = false;
        point_ = point;
    };

    const bool tracking = held_ || button_.get();
    if (tracking && up) lift();  // lifted, perhaps to be pressed again in the same frame
    // A pointer already held with nothing tracked counts as a press too, so a missed down edge is
    // not lost.
    if (down || (held && !held_ && !button_.get())) go_down();
    // point_ changes only when a line is kept, so slow drift adds up: two shifts of 0.015 the same
    // way make 0.03 and write one move.
    if (held_ && held && !down && glm::length(point - point_) > kMoveStep) {
        keep(at, "move " + where);
        moved_ = true;
        point_ = point;
    }
    // This also closes a tap pressed and lifted within one frame, which becomes a hold "for 0".
    if (!held && (held_ || button_.get())) lift();  // lifted with no edge seen (a feeder's release)
}

std::string RouteRecorder::text() const {
    std::string out;
    for (const std::string& h : header_) out += "# " + h + "\n";
    for (const Line& l : lines_) out += hundredths(l.ticks) + " " + l.text + "\n";
    return out;
}

bool RouteRecorder::finish(qv::World& world) {
    if (written_) return true;
    // No +1 here, unlike pump(): the frames are already stepped, and the end belongs to the last
    // of them.
    return write(static_cast<double>(world.time().frame_count()) * qv::kFrameSeconds);
}

bool RouteRecorder::write(double end_at) {
    // Set before the file is opened, so the destructor does not try again after a failure.
    written_ = true;
    std::ofstream out(file_, std::ios::trunc);
    out << text() << script_time(end_at) << " end\n";
    // Closing flushes the buffer, so the check below also catches errors that appear only then.
    out.close();
    if (!out) {
        std::fprintf(stderr, "quorvik: the recorded route could not be written to %s\n",
                     file_.string().c_str());
        return false;
    }
    std::fprintf(stderr, "quorvik: route recorded in %s\n", file_.string().c_str());
    return true;
}

std::shared_ptr<RouteRecorder> start_recording(Game& game, const Options& options) {
    if (options.record.empty()) return nullptr;
    // Read from the world rather than the options, where the seed is absent if it was drawn.
    const uint64_t seed = game.world().random().seed();
    std::vector<std::string> header;
    std::string replay = "quorvik --headless";
    if (options.level) {
        const std::string level = fmt::format("{}-{}", options.level->mode, options.level->level);
        header.push_back(fmt::format("Level {}, seed {}: recorded by quorvik --record.", level, seed));
        replay += " --level " + level;
    } else {
        header.push_back(fmt::format("Seed {}: recorded by quorvik --record.", seed));
        if (!options.scene.empty()) replay += " --scene " + options.scene;
    }
    replay += fmt::format(" --seed {}", seed);
    if (options.skip_tutorials) replay += " --skip-tutorials";
    header.push_back("Replay: " + replay + " --script " +
                     std::filesystem::path(options.record).filename().string());
    auto recorder = std::make_shared<RouteRecorder>(options.record, std::move(header), game.script());
    game.world().install<RouteRecorder>(recorder);
    return recorder;
}

}  // namespace quorvik
