#include "platform/physics/contact_tracker.h"

#include "platform/core/game_object.h"
#include "platform/physics/colliders.h"

namespace qv::detail {
namespace {

enum class Call { TriggerEnter, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };

void call(Component& c, Call what, Collider& other) {
    switch (what) {
        case Call::TriggerEnter:
            return c.on_trigger_enter(other);
        case Call::TriggerExit:
            return c.on_trigger_exit(other);
        case Call::CollisionEnter:
            return c.on_collision_enter(other);
        case Call::CollisionStay:
            return c.on_collision_stay(other);
        case Call::CollisionExit:
            return c.on_collision_exit(other);
    }
}

// Every component of `target` hears it, enabled or not, as the common engines do. Handles are
// re-read before each call: an earlier handler may have hidden or destroyed either side.
void tell_object(const Ref<GameObject>& target, Call what, const Ref<Collider>& other) {
    for (size_t i = 0;; ++i) {
        GameObject* go = target.get();
        Collider* o = other.get();
        if (!go || !o || !go->active_in_hierarchy() || go->is_destroying()) return;
        if (o->game_object().is_destroying()) return;  // taken by an earlier handler
        if (i >= go->components().size()) return;
        call(*go->components()[i], what, *o);
    }
}

void tell_side(const ContactSide& self, const ContactSide& other, Call what) {
    Collider* c = self.collider.get();
    if (!c) return;
    Ref<GameObject> own(&c->game_object());
    tell_object(own, what, other.collider);
    if (self.body_object && !(self.body_object == own)) tell_object(self.body_object, what, other.collider);
}

void tell_pair(const Touch& t, Call what) {
    tell_side(t.a, t.b, what);
    tell_side(t.b, t.a, what);
}

}  // namespace

void ContactTracker::step(const std::vector<Touch>& now) {
    std::map<Key, Touch> next;
    for (const Touch& t : now) next.emplace(Key{t.a_order, t.b_order, t.trigger}, t);

    std::vector<Touch> enters, stays, exits;
    for (const auto& [key, t] : next) {
        if (!pairs_.count(key))
            enters.push_back(t);
        else if (!t.trigger)
            stays.push_back(t);
    }
    for (const auto& [key, t] : pairs_)
        if (!next.count(key)) exits.push_back(t);

    // The new set is in place before any handler runs, so a collider switched off by a handler
    // drops its pairs from it for good.
    pairs_ = std::move(next);

    // Once a pair is being told, both sides hear it; a pair that a handler broke up earlier in
    // the list (by switching a collider off) is not told at all.
    auto remembered = [this](const Touch& t) {
        return pairs_.count(Key{t.a_order, t.b_order, t.trigger}) > 0;
    };
    auto both_on = [](const Touch& t) {
        Collider* a = t.a.collider.get();
        Collider* b = t.b.collider.get();
        return a && b && a->is_active_and_enabled() && b->is_active_and_enabled();
    };
    for (const Touch& t : enters)
        if (remembered(t)) tell_pair(t, t.trigger ? Call::TriggerEnter : Call::CollisionEnter);
    for (const Touch& t : stays)
        if (remembered(t)) tell_pair(t, Call::CollisionStay);
    for (const Touch& t : exits)
        if (both_on(t)) tell_pair(t, t.trigger ? Call::TriggerExit : Call::CollisionExit);
}

void ContactTracker::forget(uint64_t order) {
    std::erase_if(
        pairs_, [order](const auto& kv) { return kv.second.a_order == order || kv.second.b_order == order; });
}

}  // namespace qv::detail
