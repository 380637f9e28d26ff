/*
 * Keeps an object's effective active state in step with its own flag and its ancestors', and
 * attaches components and sends them messages by name. A change of flag or parent ends in
 * refresh_active, which treats this object's components first and then its children. The world
 * runs the resulting hooks, and its scheduler ends the routines.
 */
#include "platform/core/game_object.h"

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace qv {

GameObject::GameObject(World& world, std::string name) : world_(world), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::survives_scene_loads() const {
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    // Only the root's flag is read, so one set on a child has no effect while it has a parent.
    return t->game_object().survives_loads_;
}

void GameObject::set_active(bool active) {
    if (active_self_ == active) return;
    active_self_ = active;
    Transform* p = transform_.parent();
    // A root has no parent to hold it back, so it counts as having an active one.
    refresh_active(p ? p->game_object().active_in_hierarchy_ : true);
}

void GameObject::on_parent_changed() {
    Transform* p = transform_.parent();
    refresh_active(p ? p->game_object().active_in_hierarchy_ : true);
}

void GameObject::refresh_active(bool parent_active) {
    bool now = parent_active && active_self_ && !destroying_;
    // An unchanged result ends the walk: children depend on this value alone, so under an object
    // switched off by its own flag nothing changes when the parent wakes.
    if (now == active_in_hierarchy_) return;
    // Stored before any hook runs, because code called from a hook, such as start_routine, checks
    // it.
    active_in_hierarchy_ = now;
    // Index loops: a hook may add components or children while we walk.
    for (size_t i = 0; i < components_.size(); ++i) {
        // The reference survives growth of the vector, which holds pointers to the components.
        Component& c = *components_[i];
        if (c.awake_deferred_ || c.destroying_) continue;
        if (now) {
            if (!c.awoken_)
                world_.wake(c);
            else if (c.enabled_ && !c.live_)
                world_.enable(c);
        } else {
            if (c.live_) world_.disable(c);
            // Done even when the component was not live, since disabling alone leaves routines
            // running.
            world_.scheduler().stop(c, nullptr);  // deactivation ends the object's routines
        }
    }
    for (size_t i = 0; i < transform_.children().size(); ++i)
        transform_.children()[i]->game_object().refresh_active(now);
}

void GameObject::attach(std::unique_ptr<Component> c, const TypeInfo& type) {
    Component& ref = *c;
    // Owner and type must be set before registration, as an active object's component may be woken
    // there and its hooks use both.
    ref.owner_ = this;
    ref.type_ = &type;
    components_.push_back(std::move(c));
    world_.register_component(ref);
}

Component* GameObject::add_component(std::string_view type_name) {
    const TypeInfo* type = TypeRegistry::find(type_name);
    // Null has two causes, told apart in the log: an unregistered name, or a registered type that
    // offers no creation by name.
    auto made = type ? type->create() : nullptr;
    if (!made) {
        if (type)
            log::error("\"{}\": component type \"{}\" cannot be made by name", name_, type_name);
        else
            log::error("\"{}\": unknown component type \"{}\"", name_, type_name);
        return nullptr;
    }
    Component& ref = *made;
    attach(std::move(made), *type);
    return &ref;
}

GameObject* GameObject::find_child(std::string_view path) const {
    Transform* t = transform_.find(path);
    return t ? &t->game_object() : nullptr;
}

bool GameObject::send_message(std::string_view operation) {
    bool handled = false;
    // The size is read anew on each pass, so a component added by a handler gets the message too.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        const Operation* op = c.type().find_operation(operation);
        if (op && op->kind == Operation::Kind::Handler) {
            op->call(c);
            handled = true;
        }
    }
    if (!handled) log::error("\"{}\" has no component with an operation \"{}\"", name_, operation);
    return handled;
}

}  // namespace qv
