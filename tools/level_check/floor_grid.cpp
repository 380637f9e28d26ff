/*
 * Turns shapes on the floor into marks on square cells and answers walking and viewing questions
 * from those marks alone. The constructor fixes the cell size, mark() adds bits shape by shape,
 * and reach() then floods outward over walkable cells. Its result goes to touches(), which asks
 * whether any reached cell comes close enough to a shape. Marking has to be finished first,
 * because a search sees just the marks present when it runs.
 */
#include "floor_grid.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace quorvik::level_check {
namespace {

constexpr float kFineCell = 0.1f;
constexpr double kMaxCells = 4e6;  // a level is bounded data; its grid stays a few megabytes

}  // namespace

FloorGrid::FloorGrid(qv::Vec2 lo, qv::Vec2 hi) : lo_(lo) {
    // A flat or reversed span counts as one fine cell, so width_ and height_ are at least 1.
    const qv::Vec2 size = glm::max(hi - lo, qv::Vec2(kFineCell));
    const double area = static_cast<double>(size.x) * static_cast<double>(size.y);
    // Up to 40000 square units the cells stay at 0.1. A floor of 1000 by 1000 gives sqrt(1e6 /
    // 4e6) = 0.5, so 2000 by 2000 cells.
    cell_ = std::max(kFineCell, static_cast<float>(std::sqrt(area / kMaxCells)));
    width_ = static_cast<int>(std::ceil(size.x / cell_));
    height_ = static_cast<int>(std::ceil(size.y / cell_));
    marks_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
}

bool FloorGrid::cell_of(qv::Vec2 p, int& i, int& j) const {
    const qv::Vec2 f = (p - lo_) / cell_;
    // Written as a negated "inside" test so that NaN coordinates are refused too; `i` and `j` are
    // then left untouched.
    if (!(f.x >= 0 && f.y >= 0 && f.x < float(width_) && f.y < float(height_))) return false;
    i = static_cast<int>(f.x);
    j = static_cast<int>(f.y);
    return true;
}

void FloorGrid::cells_near(const Footprint& shape, float margin, int& i0, int& j0, int& i1, int& j1) const {
    qv::Vec2 lo, hi;
    shape.bounds(lo, hi);
    auto at = [this](float v, float origin) { return static_cast<double>(v - origin) / cell_; };
    // Clamped as doubles before the cast, since a far-off shape could overflow an int. The start
    // may reach width_ and the end -1, which leaves the range empty for a shape beside the grid.
    i0 = static_cast<int>(std::clamp(std::floor(at(lo.x - margin, lo_.x)), 0.0, double(width_)));
    j0 = static_cast<int>(std::clamp(std::floor(at(lo.y - margin, lo_.y)), 0.0, double(height_)));
    i1 = static_cast<int>(std::clamp(std::ceil(at(hi.x + margin, lo_.x)), -1.0, double(width_ - 1)));
    j1 = static_cast<int>(std::clamp(std::ceil(at(hi.y + margin, lo_.y)), -1.0, double(height_ - 1)));
}

void FloorGrid::mark(const Footprint& shape, float margin, Mark m) {
    int i0, j0, i1, j1;
    cells_near(shape, margin, i0, j0, i1, j1);
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i) {
            const float d = shape.distance(centre(i, j));
            // Strict with a margin: a centre exactly 0.3 from a wall is still free. Without one,
            // the distance is 0 throughout the inside, so 0 itself must count.
            if (margin > 0 ? d < margin : d <= 0) marks_[index(i, j)] |= m;
        }
}

bool FloorGrid::walkable(int i, int j, bool doors_open) const {
    const uint8_t m = marks_[index(i, j)];
    return (m & kFloor) && !(m & kWall) && (doors_open || !(m & kDoor));
}

std::vector<uint8_t> FloorGrid::reach(qv::Vec2 start, bool doors_open) const {
    std::vector<uint8_t> reached(marks_.size(), 0);
    int si, sj;
    if (!cell_of(start, si, sj) || !walkable(si, sj, doors_open)) return {};
    std::deque<std::pair<int, int>> queue{{si, sj}};
    reached[index(si, sj)] = 1;
    while (!queue.empty()) {
        const auto [i, j] = queue.front();
        queue.pop_front();
        for (int dj = -1; dj <= 1; ++dj)
            for (int di = -1; di <= 1; ++di) {
                const int ni = i + di, nj = j + dj;
                if ((di == 0 && dj == 0) || ni < 0 || nj < 0 || ni >= width_ || nj >= height_) continue;
                if (reached[index(ni, nj)] || !walkable(ni, nj, doors_open)) continue;
                // A diagonal step may not cut the corner of a wall.
                if (di != 0 && dj != 0 &&
                    !(walkable(i + di, j, doors_open) && walkable(i, j + dj, doors_open)))
                    continue;
                // Set on queueing, not on leaving the queue, so a cell enters the queue once at
                // most.
                reached[index(ni, nj)] = 1;
                queue.emplace_back(ni, nj);
            }
    }
    return reached;
}

bool FloorGrid::touches(const std::vector<uint8_t>& reached, const Footprint& shape, float within) const {
    if (reached.empty()) return false;
    int i0, j0, i1, j1;
    cells_near(shape, within, i0, j0, i1, j1);
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i)
            if (reached[index(i, j)] && shape.distance(centre(i, j)) <= within) return true;
    return false;
}

bool FloorGrid::clear_line(qv::Vec2 from, qv::Vec2 to, float skip, float skip_end) const {
    const float length = glm::length(to - from);
    if (length <= skip + skip_end) return true;
    const qv::Vec2 dir = (to - from) / length;
    const float step = cell_ * 0.5f;
    // Half-cell steps sample the ray. For a length of 5 with 0.3 skipped at both ends, samples run
    // from 0.3 to just under 4.7. Points off the grid stop nothing.
    for (float s = skip; s < length - skip_end; s += step) {
        int i, j;
        if (cell_of(from + dir * s, i, j) && has(i, j, kOpaque)) return false;
    }
    return true;
}

}  // namespace quorvik::level_check
