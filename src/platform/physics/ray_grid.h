// RayGrid: where rays look for colliders. Private to the physics module.
#pragma once

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"

namespace qv::detail {

struct ColliderEntry;

/// The level's x-z plane cut into square cells, each listing the entries whose bounds reach into
/// it; entries too large for that (floors, planes) are kept apart and looked at by every ray. A
/// ray visits the few cells it crosses, nearest first, so its cost stays the same however many
/// colliders stand elsewhere: a tree over all of them grows deeper with every one.
class RayGrid {
  public:
    /// Cell side, world units: about a hazard's reach, so a ray crosses two or three.
    static constexpr float kCell = 4.0f;
    /// Entries reaching into more cells than this are kept apart.
    static constexpr int64_t kMaxCells = 64;

    /// Files `e` under the cells of its world bounds [lo, hi]; again moves it.
    void place(ColliderEntry& e, const Vec3& lo, const Vec3& hi);
    /// Takes `e` out (if it is in).
    void remove(ColliderEntry& e);
    /// Entries filed now; for tests.
    size_t size() const { return count_; }

    /// Offers `look(entry, ctx)` every entry the ray from `o` along unit `d` may meet within
    /// `max_t`: the large ones first, then cell by cell along the ray, each entry once. `look`
    /// returns the nearest hit so far (or `max_t`); the walk ends once the ray has passed it.
    void walk(const Vec3& o, const Vec3& d, float max_t, float (*look)(ColliderEntry&, void*), void* ctx);

  private:
    static int64_t key(int32_t x, int32_t z) { return (int64_t(x) << 32) ^ uint32_t(z); }
    static int32_t cell_of(float v) { return static_cast<int32_t>(std::floor(v / kCell)); }
    bool fresh(ColliderEntry& e);

    std::unordered_map<int64_t, std::vector<ColliderEntry*>> cells_;
    std::vector<ColliderEntry*> large_;
    size_t count_ = 0;
    uint64_t walk_ = 0;  // numbers each walk, so an entry in several cells is offered once
};

/// Where an entry sits in the grid.
struct GridPlace {
    bool filed = false;
    bool large = false;
    int32_t x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // its cells, inclusive
    uint64_t seen = 0;                         // the last walk that offered it
};

}  // namespace qv::detail
