// World: the runtime's root. Owns the scene objects, the clock, the scheduler, the scenes, the
// templates and the backends, and steps one frame at a time.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/core/scheduler.h"
#include "platform/core/system.h"
#include "platform/core/templates.h"
#include "platform/core/time.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace qv {

/// The runtime. Everything runs on the thread that calls `step`.
class World {
public:
    explicit World(uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- Services and backends ----
    /// Makes `service` reachable as S, replacing any earlier S; a System is also stepped, in
    /// install order (a replaced one is no longer stepped).
    template <typename S>
    S& install(std::shared_ptr<S> service) {
        S& ref = *service;
        if constexpr (std::is_base_of_v<System, S>) {
            if (S* old = find_service<S>()) std::erase(systems_, static_cast<System*>(old));
            systems_.push_back(&ref);
        }
        services_[std::type_index(typeid(S))] = std::move(service);
        return ref;
    }
    /// The service installed as S, or null.
    template <typename S>
    S* find_service() const {
        auto it = services_.find(std::type_index(typeid(S)));
        return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
    }
    /// The service installed as S; a missing one is a wiring fault and ends the process with a log line.
    template <typename S>
    S& service() const {
        if (S* s = find_service<S>()) return *s;
        missing_service(typeid(S).name());
    }

    /// The one listener told of followed transforms that move (the physics world); null: none.
    /// Whoever sets it clears it before it goes.
    void set_transform_listener(TransformListener* listener) { transform_listener_ = listener; }
    TransformListener* transform_listener() const { return transform_listener_; }

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    SceneManager& scenes() { return scenes_; }
    Templates& templates() { return templates_; }
    Scheduler& scheduler() { return scheduler_; }

    // ---- Objects ----
    /// Makes an active object, at the root or under `parent`.
    GameObject& create(std::string name, Transform* parent = nullptr);
    /// Destroys the object and everything below it at the end of this frame.
    void destroy(GameObject& object);
    /// Destroys the object `delay` game seconds from now.
    void destroy(GameObject& object, double delay);
    /// Removes one component at the end of this frame.
    void destroy(Component& component);
    /// The first active object of that name in creation order; a path ("A/B") walks down from
    /// the first active object named A, through active children. Null if none.
    GameObject* find(std::string_view name) const;
    /// The first active object with that tag, or null.
    GameObject* find_with_tag(std::string_view tag) const;
    /// Every active object with that tag, in creation order.
    std::vector<GameObject*> find_all_with_tag(std::string_view tag) const;
    /// The first active and enabled component of type T, or null.
    template <typename T>
    T* find_object_of_type() const {
        for (Component* c : components_)
            if (c->is_active_and_enabled())
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    /// Every object alive, in creation order (pointers valid within the current call only).
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    /// Builds an instance of the template at `path` (see Templates); null, with a logged error,
    /// if it cannot be built.
    GameObject* instantiate(std::string_view path, Transform* parent = nullptr);
    GameObject* instantiate(std::string_view path, const Vec3& position, const Quat& rotation,
                            Transform* parent = nullptr);

    /// While one is alive, new components wait for `awake` until the last batch closes, so that a
    /// template or scene is wired whole before any of it wakes.
    class BuildBatch {
    public:
        explicit BuildBatch(World& w) : w_(w) { ++w_.build_depth_; }
        ~BuildBatch() { w_.close_batch(); }
        BuildBatch(const BuildBatch&) = delete;
        BuildBatch& operator=(const BuildBatch&) = delete;

    private:
        World& w_;
    };

    // ---- Scenes ----
    /// Loads the scene at the end of this frame; an unknown name is logged and changes nothing.
    bool load_scene(std::string_view name) { return scenes_.request(name); }
    /// Tears down the current scene and builds `name` now; used at start-up, outside a frame.
    bool load_scene_now(std::string_view name);

    // ---- Frame ----
    /// Steps one fixed 1/60 s frame; the order of its steps is written out in world.cpp.
    void step();
    /// Steps `n` frames.
    void step_frames(int n);

private:
    friend class GameObject;
    friend class Component;

    [[noreturn]] static void missing_service(const char* type);
    void register_component(Component& c);
    void wake(Component& c);
    void enable(Component& c);
    void disable(Component& c);
    void close_batch();
    void run_starts();
    template <typename Fn>
    void for_each_live(Fn&& fn);
    void flush_destroyed();
    void destroy_now(GameObject& object);
    void tear_down(GameObject& object);
    void finish_scene_load(const std::string& name);
    void mark_destroying(GameObject& object);

    TransformListener* transform_listener_ = nullptr;  // before the services: it outlives them
    Time time_;
    Random random_;
    SceneManager scenes_;
    Templates templates_;
    std::map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<System*> systems_;
    // Calls `step` on every system in install order. By index, not by iterator: a callback may
    // install a backend of its own (an SDK on first use), which grows the list; the newcomer takes
    // part from then on, in this very pass.
    template <class Step>
    void each_system(Step step) {
        for (size_t i = 0; i < systems_.size(); ++i) step(*systems_[i]);
    }

    Scheduler scheduler_{time_};
    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
    std::vector<Component*> components_;                // creation order; compacted at the flush
    std::vector<Handle> pending_start_;
    std::vector<Handle> deferred_awake_;
    std::vector<Handle> destroy_queue_;
    struct Delayed {
        Handle object;
        double at;
    };
    std::vector<Delayed> delayed_destroys_;
    int build_depth_ = 0;
    bool components_dirty_ = false;
};

}  // namespace qv
