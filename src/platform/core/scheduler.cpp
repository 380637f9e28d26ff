/*
 * Runs coroutines and delayed calls on behalf of components. A routine runs at once in start up to
 * its first wait, and later step resumes it when due says its wait is over; delayed calls wait in
 * a second list that step walks afterwards. Entries are ended by marking them done, and compact
 * erases them only when no walk is in progress, so indexes and references held by step stay good
 * while bodies start, stop or cancel other work.
 */
#include "platform/core/scheduler.h"

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/type_info.h"

#include <algorithm>

namespace qv {

// One coroutine and its wait. The handle is null once the frame is destroyed, which happens
// together with done, except when a running body stops itself: then done is set first and resume
// destroys the frame after the body has suspended.
struct Scheduler::RoutineEntry {
    Component* owner;
    std::string name;
    Routine::handle_type handle;
    double wake_at = 0;
    uint64_t suspended_frame = 0;
    bool running = false;
    bool done = false;
};

struct Scheduler::InvokeEntry {
    Component* owner;
    std::string name;
    // Held by address, so the operation must outlive the entry.
    const Operation* op;
    double due_at;
    double period;  // < 0: once
    bool done = false;
};

Scheduler::Scheduler(const Time& time) : time_(time) {}

// Work dies with its owner: once a destroy is asked for, nothing of the owner runs again, even
// though the owner itself goes only at the end of the frame.
bool Scheduler::doomed(const Component& owner) {
    return owner.destroying_ || owner.game_object().is_destroying();
}

Scheduler::~Scheduler() {
    for (auto& r : routines_)
        if (r->handle) r->handle.destroy();
}

void Scheduler::start(Component& owner, std::string_view name, Routine routine) {
    auto handle = routine.release();
    if (!handle) return;
    routines_.push_back(std::make_unique<RoutineEntry>(RoutineEntry{&owner, std::string(name), handle}));
    // Resume through a stable pointer: the body may start more routines and grow the list.
    resume(*routines_.back());
    dirty_ = true;
    if (stepping_ == 0) compact();
}

void Scheduler::resume(RoutineEntry& r) {
    r.running = true;
    r.handle.resume();
    r.running = false;
    auto& promise = r.handle.promise();
    if (promise.failed)
        log::error("Routine \"{}\" of \"{}\" ended with an exception", r.name, r.owner->game_object().name());
    // r.done can already be true here when the body stopped its own routine, or its owner was
    // forgotten, during the resume above. Its new wait is then ignored.
    if (r.done || r.handle.done()) {
        r.done = true;
        r.handle.destroy();
        r.handle = {};
        dirty_ = true;
        return;
    }
    // The wait is measured from the clock at the moment of suspension: 2 game seconds asked for at
    // time 10 gives wake_at 12. NextFrame needs no time, since due compares frame numbers for it.
    const Wait& w = promise.wait;
    r.suspended_frame = time_.frame_count();
    switch (w.kind) {
        case Wait::Kind::GameSeconds: r.wake_at = time_.time() + w.seconds; break;
        case Wait::Kind::RealSeconds: r.wake_at = time_.unscaled_time() + w.seconds; break;
        case Wait::Kind::NextFrame: r.wake_at = 0; break;
    }
}

bool Scheduler::due(const RoutineEntry& r) const {
    // A routine that suspended during this frame waits at least until the next one.
    if (r.suspended_frame >= time_.frame_count()) return false;
    switch (r.handle.promise().wait.kind) {
        case Wait::Kind::NextFrame: return true;
        // The epsilon lets a sum of frame times that lands a hair short of wake_at still count as
        // reached, instead of costing one more frame.
        case Wait::Kind::GameSeconds: return time_.time() + kTimeEpsilon >= r.wake_at;
        case Wait::Kind::RealSeconds: return time_.unscaled_time() + kTimeEpsilon >= r.wake_at;
    }
    return false;
}

void Scheduler::stop(const Component& owner, const std::string* name) {
    for (auto& r : routines_) {
        if (r->done || r->owner != &owner || (name && r->name != *name)) continue;
        r->done = true;
        dirty_ = true;
        // A routine stopped from inside itself is destroyed once it has suspended.
        if (!r->running) {
            r->handle.destroy();
            r->handle = {};
        }
    }
}

int Scheduler::running(const Component& owner, std::string_view name) const {
    return static_cast<int>(std::count_if(routines_.begin(), routines_.end(), [&](const auto& r) {
        return !r->done && r->owner == &owner && r->name == name;
    }));
}

void Scheduler::invoke(Component& owner, std::string_view name, const Operation& op, double delay,
                       double period) {
    // A negative delay counts as 0. Even then the call waits for a later walk of the list: one
    // added during the walk of delayed calls lies beyond its snapshot.
    invokes_.push_back(std::make_unique<InvokeEntry>(
        InvokeEntry{&owner, std::string(name), &op, time_.time() + std::max(0.0, delay), period}));
}

void Scheduler::cancel(const Component& owner, const std::string* name) {
    for (auto& i : invokes_)
        if (!i->done && i->owner == &owner && (!name || i->name == *name)) {
            i->done = true;
            dirty_ = true;
        }
}

bool Scheduler::invoking(const Component& owner, std::string_view name) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const auto& i) { return !i->done && i->owner == &owner && i->name == name; });
}

void Scheduler::step() {
    ++stepping_;
    const size_t routine_snapshot = routines_.size();
    for (size_t k = 0; k < routine_snapshot; ++k) {
        // The reference is to the heap entry and not to the vector's slot, so it survives the list
        // growing while the body runs.
        RoutineEntry& r = *routines_[k];
        if (!r.done && !doomed(*r.owner) && due(r)) resume(r);
    }
    const size_t invoke_snapshot = invokes_.size();
    for (size_t k = 0; k < invoke_snapshot; ++k) {
        InvokeEntry& i = *invokes_[k];
        if (i.done || time_.time() + kTimeEpsilon < i.due_at) continue;
        if (doomed(*i.owner)) continue;
        // Marked done or moved on before the call, so the operation can cancel or reschedule
        // itself and sees its own entry in its final state.
        if (i.period < 0) {
            i.done = true;
            dirty_ = true;
        } else {
            // Keep the cadence: the next call is a period after this one was due, not after now.
            i.due_at += std::max(i.period, kFrameSeconds * 0.5);
        }
        i.op->call(*i.owner);
    }
    --stepping_;
    compact();
}

// Entries keep a raw pointer to their owner, so this must run before the owner's memory goes.
void Scheduler::forget(const Component& owner) {
    stop(owner, nullptr);
    cancel(owner, nullptr);
    if (stepping_ == 0) compact();
}

void Scheduler::compact() {
    if (!dirty_) return;
    dirty_ = false;
    // A done routine that is still running stays listed because resume is using its entry; resume
    // sets dirty_ again when it finishes.
    std::erase_if(routines_, [](const auto& r) { return r->done && !r->running; });
    std::erase_if(invokes_, [](const auto& i) { return i->done; });
}

}  // namespace qv
