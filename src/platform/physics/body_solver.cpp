#include "platform/physics/body_solver.h"

#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"

#include <algorithm>
#include <unordered_map>

namespace qv::detail {
namespace {

// A body may stay this deep in a wall: it then still touches the wall at the next step (so the
// contact lasts) without being pushed again.
constexpr float kAllowedDepth = 0.002f;
constexpr float kRestDepth = 0.001f;
// Pushing out of one wall can push into another (corners); a few rounds settle it.
constexpr int kRounds = 4;
constexpr float kGravity = 9.81f;

using Contacts = std::vector<std::pair<Vec3, float>>;

struct Group {
    Rigidbody* body = nullptr;
    std::vector<ColliderEntry*> solids;
};

std::vector<Group> dynamic_groups(BulletScene& scene) {
    std::vector<Group> groups;
    std::unordered_map<uint64_t, size_t> index;
    for (const auto& e : scene.entries()) {
        if (!e || e->motion != Motion::Dynamic) continue;
        Rigidbody* body = e->body.get();
        if (!body) continue;
        auto [it, fresh] = index.try_emplace(e->body_key, groups.size());
        if (fresh) groups.push_back({body, {}});
        if (!e->is_trigger()) groups[it->second].solids.push_back(e.get());
    }
    return groups;
}

// The smallest move that takes every contact back to resting depth, deepest first: a second
// contact on the same wall then needs nothing more, one on a crossing wall adds its own part.
Vec3 push_out(Contacts& contacts) {
    std::sort(contacts.begin(), contacts.end(),
              [](const auto& a, const auto& b) { return a.second > b.second; });
    Vec3 push(0);
    for (const auto& [n, depth] : contacts) {
        if (depth <= kAllowedDepth) continue;
        float need = depth - kRestDepth - glm::dot(push, n);
        if (need > 0.0f) push += n * need;
    }
    return push;
}

Vec3 without_inward(Vec3 v, const Contacts& touched) {
    for (const auto& [n, depth] : touched) {
        float into = glm::dot(v, n);
        if (into < 0.0f) v -= n * into;
    }
    return v;
}

void solve(BulletScene& scene, Group& g, float dt) {
    Rigidbody& body = *g.body;
    Vec3 velocity = body.velocity;
    if (body.useGravity) velocity.y -= kGravity * dt;
    Vec3 offset = velocity * dt;
    Contacts contacts, touched;
    for (int round = 0; round < kRounds && !g.solids.empty(); ++round) {
        for (ColliderEntry* e : g.solids) scene.place(*e, offset);
        contacts.clear();
        for (ColliderEntry* e : g.solids) scene.penetrations(*e, contacts);
        touched.insert(touched.end(), contacts.begin(), contacts.end());
        Vec3 push = push_out(contacts);
        if (glm::dot(push, push) < 1e-12f) break;
        offset += push;
        if (round + 1 == kRounds)
            for (ColliderEntry* e : g.solids) scene.place(*e, offset);
    }
    if (velocity != Vec3(0)) body.velocity = without_inward(velocity, touched);
    if (offset != Vec3(0)) {
        Transform& t = body.transform();
        t.set_position(t.position() + offset);
    }
}

}  // namespace

void solve_bodies(BulletScene& scene, float dt) {
    std::vector<Group> groups = dynamic_groups(scene);
    for (Group& g : groups) solve(scene, g, dt);
}

}  // namespace qv::detail
