// Routines and delayed calls of every component, resumed at frame step 6.
#pragma once

#include "platform/core/routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class Component;
class Time;
struct Operation;

/// Owns every running routine and pending delayed call. Entries are kept in start order and
/// walked as a snapshot, so what starts during a step first runs in the next frame.
class Scheduler {
public:
    explicit Scheduler(const Time& time);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Runs `routine` for `owner` up to its first wait and keeps it if it is not finished.
    void start(Component& owner, std::string_view name, Routine routine);
    /// Ends the routines of `owner` under `name` (every name when `name` is null).
    void stop(const Component& owner, const std::string* name);
    int running(const Component& owner, std::string_view name) const;

    /// Schedules a call of `op` for `owner`; period < 0 means once.
    void invoke(Component& owner, std::string_view name, const Operation& op, double delay, double period);
    /// Cancels pending calls of `owner` under `name` (every name when null).
    void cancel(const Component& owner, const std::string* name);
    bool invoking(const Component& owner, std::string_view name) const;

    /// Frame step 6: resumes routines whose wait is over, then runs due calls.
    void step();
    /// Drops everything `owner` has: it is being destroyed.
    void forget(const Component& owner);

    size_t routine_count() const { return routines_.size(); }
    size_t invoke_count() const { return invokes_.size(); }

private:
    struct RoutineEntry;
    struct InvokeEntry;

    static bool doomed(const Component& owner);
    bool due(const RoutineEntry& r) const;
    void resume(RoutineEntry& r);
    void compact();

    const Time& time_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<std::unique_ptr<InvokeEntry>> invokes_;
    int stepping_ = 0;        // >0 while step() walks the lists: erasing waits for compact()
    bool dirty_ = false;
};

}  // namespace qv
