// GameObject: a named node of the scene with a transform and components.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class World;

/// Layer numbers the runtime knows by name.
inline constexpr int kDefaultLayer = 0;
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr int kUiLayer = 5;

/// A scene object. Made and destroyed only through its World, which owns it.
class GameObject final : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& world() const { return world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer; }

    /// The object's own active flag.
    bool active_self() const { return active_self_; }
    /// Active, and every parent active too.
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    /// Shows or hides the object; components get on_enable / on_disable, and routines of every
    /// component that stops being active end.
    void set_active(bool active);

    /// Marked to live until the process ends, across scene loads (applies to the whole tree).
    void set_survives_scene_loads(bool survives = true) { survives_loads_ = survives; }
    bool survives_scene_loads() const;
    /// Destroy has been requested; the object goes at the end of the frame.
    bool is_destroying() const { return destroying_; }

    /// Adds a component of type T; awake / on_enable run now when the object is active.
    template <typename T, typename... Args>
    T& add_component(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c), type_of<T>());
        return ref;
    }
    /// Adds a component by its registered type name; null (with a logged error) if unknown.
    Component* add_component(std::string_view type_name);
    /// The first component of type T (or derived from it), or null. Valid within this call.
    template <typename T>
    T* get_component() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    /// Every component of type T on this object.
    template <typename T>
    std::vector<T*> get_components() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// The first T on this object or below it, depth first; inactive objects only if asked.
    template <typename T>
    T* get_component_in_children(bool include_inactive = false) const {
        if (include_inactive || active_in_hierarchy_)
            if (T* t = get_component<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->game_object().get_component_in_children<T>(include_inactive)) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// The descendant at `path` ("Panel/mail_box/Label"), active or not; null if none.
    GameObject* find_child(std::string_view path) const;
    /// Calls the handler `operation` on every component of this object that has one.
    /// Logs an error and returns false when none has it.
    bool send_message(std::string_view operation);

private:
    friend class Transform;
    friend class World;
    friend class Component;

    void attach(std::unique_ptr<Component> c, const TypeInfo& type);
    void on_parent_changed();
    void refresh_active(bool parent_active);

    World& world_;
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = kDefaultLayer;
    bool active_self_ = true;
    bool active_in_hierarchy_ = false;
    bool survives_loads_ = false;
    bool destroying_ = false;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace qv
