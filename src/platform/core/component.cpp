/*
 * Forwards a component's requests to whatever carries them out: enabling goes to the world, which
 * runs the hooks, while routines and delayed calls go to the world's scheduler, keyed by this
 * component and a name. Names are first looked up in the type table, where an operation of the
 * wrong kind is refused like an unknown one. GameObject::attach fills in the owner and type these
 * calls rely on.
 */
#include "platform/core/component.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace qv {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }
const Time& Component::time() const { return owner_->world().time(); }

void Component::set_enabled(bool enabled) {
    if (enabled_ == enabled || destroying_) return;
    enabled_ = enabled;
    // On an inactive object, or while waking is deferred, only the flag is stored;
    // GameObject::refresh_active reads it when the object becomes active.
    if (!owner_ || !owner_->active_in_hierarchy() || awake_deferred_) return;
    World& w = world();
    if (enabled) {
        // A component not yet awoken goes through wake instead of enable, so that `awake` is not
        // skipped.
        if (!awoken_)
            w.wake(*this);
        else if (!live_)
            w.enable(*this);
    } else if (live_) {
        w.disable(*this);  // disabling alone leaves the routines running
    }
}

bool Component::call(std::string_view operation) {
    const Operation* op = type_->find_operation(operation);
    if (!op || op->kind != Operation::Kind::Handler) {
        log::error("{} on \"{}\" has no operation \"{}\"", type_->name(), owner_->name(), operation);
        return false;
    }
    op->call(*this);
    return true;
}

bool Component::start_routine(std::string_view name) {
    const Operation* op = type_->find_operation(name);
    if (!op || op->kind != Operation::Kind::Routine) {
        log::error("{} on \"{}\" has no routine \"{}\"", type_->name(), owner_->name(), name);
        return false;
    }
    // The routine is made before the overload checks the object's state; if that check fails, it
    // is dropped.
    return start_routine(name, op->start(*this));
}

bool Component::start_routine(std::string_view name, Routine routine) {
    if (!owner_->active_in_hierarchy() || destroying_) {
        log::error("Routine \"{}\" not started: \"{}\" is inactive", name, owner_->name());
        return false;
    }
    world().scheduler().start(*this, name, std::move(routine));
    return true;
}

void Component::stop_routine(std::string_view name) {
    // The scheduler takes a pointer so that null can mean every name, hence the named string here.
    std::string n(name);
    world().scheduler().stop(*this, &n);
}

void Component::stop_all_routines() { world().scheduler().stop(*this, nullptr); }

int Component::running_routines(std::string_view name) const { return world().scheduler().running(*this, name); }

// A period of -1 marks a call that does not repeat: a delay of 2 becomes invoke_repeating(name, 2,
// -1).
void Component::invoke(std::string_view name, double delay) { invoke_repeating(name, delay, -1); }

void Component::invoke_repeating(std::string_view name, double delay, double period) {
    const Operation* op = type_->find_operation(name);
    if (!op || op->kind != Operation::Kind::Handler) {
        log::error("{} on \"{}\" has no operation \"{}\" to invoke", type_->name(), owner_->name(), name);
        return;
    }
    world().scheduler().invoke(*this, name, *op, delay, period);
}

void Component::cancel_invoke() { world().scheduler().cancel(*this, nullptr); }

void Component::cancel_invoke(std::string_view name) {
    std::string n(name);
    world().scheduler().cancel(*this, &n);
}

bool Component::is_invoking(std::string_view name) const { return world().scheduler().invoking(*this, name); }

}  // namespace qv
