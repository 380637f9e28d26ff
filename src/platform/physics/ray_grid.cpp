/*
 * Files colliders by the x-z cells their bounds cover, so a ray looks only at those near its path.
 * Entries covering more than kMaxCells cells go to one list that every walk checks first. The
 * GridPlace inside each entry records where it was filed, and both removal and the early return in
 * place depend on it.
 */
#include "platform/physics/ray_grid.h"

#include <algorithm>
#include <limits>

#include "platform/physics/bullet_scene.h"

namespace qv::detail {

void RayGrid::place(ColliderEntry& e, const Vec3& lo, const Vec3& hi) {
    GridPlace& g = e.grid;
    const int32_t x0 = cell_of(lo.x), z0 = cell_of(lo.z), x1 = cell_of(hi.x), z1 = cell_of(hi.z);
    // Cells 2 to 4 by 1 to 2 count (4 - 2 + 1) * (2 - 1 + 1) = 6. Widening first keeps the
    // subtraction from overflowing.
    const bool large = (int64_t(x1) - x0 + 1) * (int64_t(z1) - z0 + 1) > kMaxCells;
    if (g.filed && g.large == large && (large || (g.x0 == x0 && g.z0 == z0 && g.x1 == x1 && g.z1 == z1)))
        return;  // the same cells: most moves stay within them
    // Must run before the new range is stored, since it reads the old one to find the cells to
    // clear.
    remove(e);
    g.filed = true;
    g.large = large;
    ++count_;
    if (large) {
        large_.push_back(&e);
        return;
    }
    g.x0 = x0, g.z0 = z0, g.x1 = x1, g.z1 = z1;
    for (int32_t x = x0; x <= x1; ++x)
        for (int32_t z = z0; z <= z1; ++z) cells_[key(x, z)].push_back(&e);
}

void RayGrid::remove(ColliderEntry& e) {
    GridPlace& g = e.grid;
    if (!g.filed) return;
    g.filed = false;
    --count_;
    if (g.large) {
        std::erase(large_, &e);
        return;
    }
    for (int32_t x = g.x0; x <= g.x1; ++x)
        for (int32_t z = g.z0; z <= g.z1; ++z) {
            auto it = cells_.find(key(x, z));
            if (it == cells_.end()) continue;
            std::erase(it->second, &e);
            // Dropping empty cells keeps the map no larger than the occupied area.
            if (it->second.empty()) cells_.erase(it);
        }
}

// An entry spanning several cells is looked at once per walk; raising walk_ makes earlier marks
// stale without resetting them.
bool RayGrid::fresh(ColliderEntry& e) {
    if (e.grid.seen == walk_) return false;
    e.grid.seen = walk_;
    return true;
}

// The callback returns the new best distance and must not place or remove entries, as it runs
// while their lists are being iterated.
void RayGrid::walk(const Vec3& o, const Vec3& d, float max_t, float (*look)(ColliderEntry&, void*),
                   void* ctx) {
    ++walk_;
    float best = max_t;
    for (ColliderEntry* e : large_)
        if (fresh(*e)) best = look(*e, ctx);
    // Across the cells in x-z from the origin's, as Amanatides and Woo step through a voxel grid.
    constexpr float kInf = std::numeric_limits<float>::infinity();
    int32_t x = cell_of(o.x), z = cell_of(o.z);
    const int32_t sx = d.x > 0 ? 1 : -1, sz = d.z > 0 ? 1 : -1;
    // Ray length between two crossings on an axis: with d.x at 0.5 it is 2 * kCell.
    const float dx = d.x != 0 ? kCell / std::abs(d.x) : kInf, dz = d.z != 0 ? kCell / std::abs(d.z) : kInf;
    const auto first = [](float p, float dir, int32_t c) {
        if (dir == 0) return kInf;
        const float edge = (dir > 0 ? float(c + 1) : float(c)) * kCell;
        // Rounding can leave the origin slightly past the edge; the clamp keeps the distance from
        // going negative.
        return std::max(0.0f, (edge - p) / dir);
    };
    float tx = first(o.x, d.x, x), tz = first(o.z, d.z, z);
    for (float t = 0; t <= max_t && t <= best;) {
        if (auto it = cells_.find(key(x, z)); it != cells_.end())
            for (ColliderEntry* e : it->second)
                if (fresh(*e)) best = look(*e, ctx);
        // A hit at or before the cell's far side is the nearest: nothing further on comes closer.
        const float exit = std::min(tx, tz);
        // A vertical ray has both crossings at infinity, so a finite best ends the walk in the
        // origin's cell.
        if (best < exit) break;
        t = exit;
        if (tx < tz) {
            x += sx;
            tx += dx;
        } else {
            z += sz;
            tz += dz;
        }
    }
}

}  // namespace qv::detail
