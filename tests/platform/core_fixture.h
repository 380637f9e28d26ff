// Helpers the core runtime's tests share: a trace that hooks write to in call order, a component
// and a backend that record every call they get, and a few ways to drive and read a world.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/system.h"
#include "platform/core/type_info.h"
#include "platform/core/world.h"

namespace core_test {

/// Lines in the order the calls happened.
struct Trace {
    std::vector<std::string> lines;

    void add(std::string line) { lines.push_back(std::move(line)); }
    /// How many lines equal `line`.
    int count(std::string_view line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    /// The lines so far; the trace is empty afterwards.
    std::vector<std::string> take() { return std::exchange(lines, {}); }
};

/// Writes "<object>.<hook>" for every lifecycle hook, its "tick" handler and each pass of its
/// "frames" routine. Tests hang behaviour on the hooks through the `do_*` callbacks.
class Recorder : public qv::Component {
public:
    static constexpr const char* type_name = "Recorder";
    static void describe(qv::TypeBuilder<Recorder>& t) {
        t.op("tick", &Recorder::tick);
        t.op("frames", &Recorder::frames);
    }

    explicit Recorder(Trace& trace) : trace_(trace) {}

    std::function<void(Recorder&)> do_start, do_update, do_late_update;
    int ticks = 0;
    int frame_passes = 0;

    void awake() override { note("awake"); }
    void on_enable() override { note("on_enable"); }
    void on_disable() override { note("on_disable"); }
    void start() override {
        note("start");
        if (do_start) do_start(*this);
    }
    void update() override {
        note("update");
        if (do_update) do_update(*this);
    }
    void late_update() override {
        note("late_update");
        if (do_late_update) do_late_update(*this);
    }
    void on_gui() override { note("on_gui"); }
    void on_destroy() override { note("on_destroy"); }

    void tick() {
        ++ticks;
        note("tick");
    }
    qv::Routine frames() {
        for (;;) {
            ++frame_passes;
            note("frames");
            co_await qv::next_frame();
        }
    }

private:
    void note(const char* what) { trace_.add(game_object().name() + "." + what); }
    Trace& trace_;
};

/// A backend that writes "<prefix>.<step>" for each frame step it takes part in, and what it saw.
class SystemRecorder : public qv::System {
public:
    explicit SystemRecorder(Trace& trace, std::string prefix = "sys")
        : trace_(trace), prefix_(std::move(prefix)) {}

    void pump(qv::World& w) override {
        note("pump");
        time_at_pump = w.time().time();
    }
    void physics_step(qv::World& w, float dt) override {
        note("physics");
        time_at_physics = w.time().time();
        last_dt = dt;
        ++physics_steps;
    }
    void render(qv::World&) override { note("render"); }
    void present(qv::World&) override { note("present"); }

    double time_at_pump = -1;
    double time_at_physics = -1;
    float last_dt = -1;
    int physics_steps = 0;

private:
    void note(const char* step) { trace_.add(prefix_ + "." + step); }
    Trace& trace_;
    std::string prefix_;
};

/// Adds a root object named `name` carrying a Recorder.
inline Recorder& add_recorder(qv::World& w, Trace& trace, std::string name, qv::Transform* parent = nullptr) {
    return w.create(std::move(name), parent).add_component<Recorder>(trace);
}

/// Number of components alive in `w`.
inline size_t component_count(const qv::World& w) {
    size_t n = 0;
    for (auto& o : w.objects()) n += o->components().size();
    return n;
}

}  // namespace core_test
