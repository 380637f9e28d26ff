// Component: behaviour attached to a scene object, called by the world at fixed points of a frame.
#pragma once

#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/type_info.h"

#include <string>
#include <string_view>

namespace qv {

class GameObject;
class Transform;
class World;
class Time;
class Collider;

/// Base of every component. Lifecycle: `awake` once when its object is first active, `on_enable` /
/// `on_disable` as it becomes active-and-enabled or stops being so, `start` once before its first
/// `update`, then `update` / `late_update` / `on_gui` every frame while active and enabled, and
/// `on_destroy` last. Contact handlers receive the other collider, valid during the call only.
class Component : public Object {
public:
    static constexpr const char* type_name = "Component";

    Component() = default;
    ~Component() override;

    /// The object this component sits on.
    GameObject& game_object() const { return *owner_; }
    Transform& transform() const;
    World& world() const;
    /// The world's clock.
    const Time& time() const;
    /// This component's type table (name, fields, named operations).
    const TypeInfo& type() const { return *type_; }

    /// The component's own switch; a disabled component gets no per-frame calls.
    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    /// Enabled, and its object active in the hierarchy.
    bool is_active_and_enabled() const { return live_; }

    // ---- Lifecycle hooks ----
    virtual void awake() {}
    virtual void on_enable() {}
    virtual void on_disable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void late_update() {}
    virtual void on_gui() {}
    virtual void on_destroy() {}
    virtual void on_trigger_enter(Collider&) {}
    virtual void on_trigger_exit(Collider&) {}
    virtual void on_collision_enter(Collider&) {}
    virtual void on_collision_stay(Collider&) {}
    virtual void on_collision_exit(Collider&) {}

    // ---- Named operations ----
    /// Calls the handler of that name from this type's table; an unknown name is a logged error.
    bool call(std::string_view operation);

    // ---- Routines (owned by this component; they end when its object is deactivated or destroyed) ----
    /// Starts this type's routine of that name; it runs at once up to its first wait.
    /// Returns false (with a logged error) for an unknown name or an inactive object.
    bool start_routine(std::string_view name);
    /// Starts `routine` under `name`; it runs at once up to its first wait.
    bool start_routine(std::string_view name, Routine routine);
    /// Stops every routine of this component started under `name`.
    void stop_routine(std::string_view name);
    /// Stops every routine of this component.
    void stop_all_routines();
    /// Number of this component's routines still running under `name`.
    int running_routines(std::string_view name) const;

    // ---- Delayed and repeating calls, on game time, by operation name ----
    /// Calls the handler `name` once, `delay` game seconds from now.
    void invoke(std::string_view name, double delay);
    /// Calls the handler `name` after `delay` and then every `period` game seconds.
    void invoke_repeating(std::string_view name, double delay, double period);
    /// Cancels every pending delayed call of this component.
    void cancel_invoke();
    /// Cancels the pending delayed calls of that name.
    void cancel_invoke(std::string_view name);
    /// True while a delayed call of that name is pending.
    bool is_invoking(std::string_view name) const;

private:
    friend class GameObject;
    friend class World;
    friend class Scheduler;

    GameObject* owner_ = nullptr;  // set before awake; the owner outlives its components
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool live_ = false;       // on_enable has run and on_disable not since
    bool awoken_ = false;
    bool started_ = false;
    bool start_queued_ = false;
    bool destroying_ = false;
    bool awake_deferred_ = false;  // created inside a build batch: woken when the batch closes
};

}  // namespace qv
