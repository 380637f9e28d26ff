#include "platform/core/world.h"

#include "platform/core/log.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

namespace qv {

World::World(uint64_t seed) : random_(seed), templates_(*this) {}

World::~World() {
    // Components unhook from the backends while those still exist.
    while (!objects_.empty()) {
        GameObject* root = objects_.back().get();
        while (root->transform().parent()) root = &root->transform().parent()->game_object();
        tear_down(*root);
    }
    components_.clear();
}

void World::missing_service(const char* type) {
    log::error("No service of type {} is installed", type);
    std::abort();
}

// ---------------------------------------------------------------- the frame

void World::step() {
    // 1. Platform events and input come first, so every later step sees this frame's touches.
    //    Finished web requests report here too: their callbacks run on this thread, in a known place.
    each_system([this](System& s) { s.pump(*this); });

    // 2. The clock: game time moves by 1/60 s × the time scale, real time by 1/60 s.
    time_.advance();

    // 3. Physics before behaviour, so contact handlers and rays in `update` see this frame's
    //    positions. A frozen clock (time scale 0) steps no physics and reports no contacts.
    if (time_.delta_time() > 0)
        each_system([this](System& s) { s.physics_step(*this, time_.delta_time()); });

    // 4. `start` for everything enabled since the last frame, before any of their updates.
    run_starts();

    // 5. `update`, in creation order, over a snapshot: components made now first update next frame.
    for_each_live([](Component& c) { c.update(); });

    // 6. Routines whose wait is over, then delayed calls that are due: after `update`, so a
    //    routine started in `update` waits at least until the next frame.
    scheduler_.step();

    // 7. `late_update`, for followers that must see where everything ended up.
    for_each_live([](Component& c) { c.late_update(); });

    // 8. Structural change happens here only: destroyed objects go, then a requested scene loads.
    flush_destroyed();
    if (auto next = scenes_.take_request()) finish_scene_load(*next);

    // 9. Draw what this frame left, then the immediate GUI pass on top.
    each_system([this](System& s) { s.render(*this); });
    for_each_live([](Component& c) { c.on_gui(); });
    each_system([this](System& s) { s.present(*this); });
}

void World::step_frames(int n) {
    for (int i = 0; i < n; ++i) step();
}

template <typename Fn>
void World::for_each_live(Fn&& fn) {
    const size_t snapshot = components_.size();
    for (size_t i = 0; i < snapshot; ++i) {
        Component* c = components_[i];
        if (c->live_ && c->started_ && !c->destroying_) fn(*c);
    }
}

void World::run_starts() {
    std::vector<Handle> due;
    due.swap(pending_start_);
    for (Handle h : due) {
        auto* c = static_cast<Component*>(Object::lookup(h));
        if (!c) continue;
        c->start_queued_ = false;
        if (c->started_ || c->destroying_) continue;
        if (!c->live_) continue;  // queued again when it is next enabled
        c->started_ = true;
        c->start();
    }
}

// ---------------------------------------------------------------- lifecycle

void World::register_component(Component& c) {
    components_.push_back(&c);
    if (build_depth_ > 0) {
        c.awake_deferred_ = true;
        deferred_awake_.push_back(c.handle());
    } else if (c.owner_->active_in_hierarchy()) {
        wake(c);
    }
}

void World::wake(Component& c) {
    c.awoken_ = true;
    c.awake();
    if (c.enabled_ && !c.live_ && !c.destroying_ && c.owner_->active_in_hierarchy()) enable(c);
}

void World::enable(Component& c) {
    c.live_ = true;
    c.on_enable();
    if (!c.started_ && !c.start_queued_) {
        c.start_queued_ = true;
        pending_start_.push_back(c.handle());
    }
}

void World::disable(Component& c) {
    c.live_ = false;
    c.on_disable();
}

void World::close_batch() {
    if (--build_depth_ > 0) return;
    std::vector<Handle> waking;
    waking.swap(deferred_awake_);
    for (Handle h : waking) {
        auto* c = static_cast<Component*>(Object::lookup(h));
        if (!c) continue;
        c->awake_deferred_ = false;
        if (!c->destroying_ && c->owner_->active_in_hierarchy() && !c->awoken_) wake(*c);
    }
}

// ---------------------------------------------------------------- objects

GameObject& World::create(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& go = *objects_.back();
    if (parent) {
        go.transform_.parent_ = parent;
        parent->children_.push_back(&go.transform_);
    }
    go.active_in_hierarchy_ = !parent || parent->game_object().active_in_hierarchy();
    return go;
}

void World::mark_destroying(GameObject& object) {
    object.destroying_ = true;
    for (auto& c : object.components_) c->destroying_ = true;
    for (Transform* child : object.transform_.children()) mark_destroying(child->game_object());
}

void World::destroy(GameObject& object) {
    if (object.destroying_) return;
    mark_destroying(object);
    destroy_queue_.push_back(object.handle());
}

void World::destroy(GameObject& object, double delay) {
    if (delay <= 0) return destroy(object);
    delayed_destroys_.push_back({object.handle(), time_.time() + delay});
}

void World::destroy(Component& component) {
    if (component.destroying_) return;
    component.destroying_ = true;
    destroy_queue_.push_back(component.handle());
}

GameObject* World::find(std::string_view name) const {
    size_t slash = name.find('/');
    std::string_view head = name.substr(0, slash);
    for (auto& o : objects_) {
        if (!o->active_in_hierarchy_ || o->name_ != head) continue;
        if (slash == std::string_view::npos) return o.get();
        GameObject* below = o->find_child(name.substr(slash + 1));
        return below && below->active_in_hierarchy_ ? below : nullptr;
    }
    return nullptr;
}

GameObject* World::find_with_tag(std::string_view tag) const {
    for (auto& o : objects_)
        if (o->active_in_hierarchy_ && o->tag_ == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::find_all_with_tag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o->active_in_hierarchy_ && o->tag_ == tag) out.push_back(o.get());
    return out;
}

GameObject* World::instantiate(std::string_view path, Transform* parent) {
    return templates_.instantiate(path, parent);
}

GameObject* World::instantiate(std::string_view path, const Vec3& position, const Quat& rotation,
                               Transform* parent) {
    GameObject* go = templates_.instantiate(path, parent, &position, &rotation);
    return go;
}

// ---------------------------------------------------------------- destruction and scenes

void World::flush_destroyed() {
    for (size_t i = 0; i < delayed_destroys_.size();) {
        auto* go = static_cast<GameObject*>(Object::lookup(delayed_destroys_[i].object));
        if (!go) {
            delayed_destroys_.erase(delayed_destroys_.begin() + static_cast<long>(i));
        } else if (time_.time() + kTimeEpsilon >= delayed_destroys_[i].at) {
            destroy(*go);
            delayed_destroys_.erase(delayed_destroys_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    // Destroy hooks may destroy more; keep going until the queue stays empty.
    while (!destroy_queue_.empty()) {
        std::vector<Handle> queue;
        queue.swap(destroy_queue_);
        for (Handle h : queue) {
            Object* obj = Object::lookup(h);
            if (auto* go = dynamic_cast<GameObject*>(obj)) {
                destroy_now(*go);
            } else if (auto* c = dynamic_cast<Component*>(obj)) {
                if (c->live_) disable(*c);
                if (c->awoken_) c->on_destroy();
                scheduler_.forget(*c);
                auto& list = c->owner_->components_;
                std::erase_if(list, [c](const auto& p) { return p.get() == c; });
                components_dirty_ = true;
                std::replace(components_.begin(), components_.end(), c, static_cast<Component*>(nullptr));
            }
        }
    }
    if (components_dirty_) {
        std::erase(components_, nullptr);
        components_dirty_ = false;
    }
}

void World::tear_down(GameObject& object) {
    mark_destroying(object);
    std::vector<GameObject*> tree{&object};
    for (size_t i = 0; i < tree.size(); ++i)
        for (Transform* child : tree[i]->transform_.children()) tree.push_back(&child->game_object());
    // Every on_disable first, then every on_destroy, so that on_destroy may still look at its siblings.
    for (GameObject* go : tree)
        for (auto& c : go->components_)
            if (c->live_) disable(*c);
    std::unordered_set<const void*> doomed;
    for (GameObject* go : tree) {
        doomed.insert(go);
        for (auto& c : go->components_) {
            if (c->awoken_) c->on_destroy();
            scheduler_.forget(*c);
            doomed.insert(c.get());
        }
    }
    object.transform_.detach_from_parent();
    std::erase_if(components_, [&](Component* c) { return doomed.count(c) > 0; });
    std::erase_if(objects_, [&](const auto& o) { return doomed.count(o.get()) > 0; });
}

void World::destroy_now(GameObject& object) { tear_down(object); }

void World::finish_scene_load(const std::string& name) {
    const SceneBuilder* builder = scenes_.builder(name);
    if (!builder) return;
    for (auto& o : objects_)
        if (o && !o->transform_.parent() && !o->survives_loads_) destroy(*o);
    flush_destroyed();
    scenes_.set_current(name);
    time_.mark_level_loaded();
    BuildBatch batch(*this);
    (*builder)(*this);
}

bool World::load_scene_now(std::string_view name) {
    if (!scenes_.request(name)) return false;
    if (auto next = scenes_.take_request()) finish_scene_load(*next);
    return true;
}

}  // namespace qv
