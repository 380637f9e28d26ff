// FloorGrid: the level's floor cut into small square cells, each marked with what stands on it, so
// that where the thief can walk and what a view ray can cross are grid searches.
#pragma once

#include "footprint.h"

#include <cstdint>
#include <vector>

namespace quorvik::level_check {

/// A grid over the floor plane. Cells are `cell()` units square; a cell holds a set of marks.
class FloorGrid {
  public:
    enum Mark : uint8_t {
        kFloor = 1,   // the centre lies on a floor
        kWall = 2,    // the thief's centre cannot stand here: something solid is too close
        kDoor = 4,    // as kWall, but only until the key is taken
        kOpaque = 8,  // a view ray stops here
    };

    /// A grid covering [lo, hi]; cells are 0.1 units unless that would make more than a few
    /// million of them, in which case they grow.
    FloorGrid(qv::Vec2 lo, qv::Vec2 hi);

    float cell() const { return cell_; }
    int width() const { return width_; }
    int height() const { return height_; }
    qv::Vec2 centre(int i, int j) const { return lo_ + (qv::Vec2(float(i), float(j)) + 0.5f) * cell_; }
    /// The cell holding `p`; false outside the grid.
    bool cell_of(qv::Vec2 p, int& i, int& j) const;
    bool has(int i, int j, Mark m) const { return (marks_[index(i, j)] & m) != 0; }

    /// Marks every cell whose centre lies within `margin` of `shape` (0: inside it).
    void mark(const Footprint& shape, float margin, Mark m);

    /// Cells the thief's centre can reach from `start`, walking past walls (and past doors unless
    /// `doors_open`) and never leaving the floor; empty when `start` itself is not walkable.
    std::vector<uint8_t> reach(qv::Vec2 start, bool doors_open) const;
    /// True when some cell of `reached` lies within `within` of `shape`.
    bool touches(const std::vector<uint8_t>& reached, const Footprint& shape, float within) const;
    /// True when a ray from `from` to `to` crosses no opaque cell, leaving out the first `skip`
    /// units (the viewer's own body) and the last `skip_end` (the one looked at).
    bool clear_line(qv::Vec2 from, qv::Vec2 to, float skip, float skip_end) const;

  private:
    size_t index(int i, int j) const {
        return static_cast<size_t>(j) * static_cast<size_t>(width_) + static_cast<size_t>(i);
    }
    bool walkable(int i, int j, bool doors_open) const;
    /// The range of cells that may lie within `margin` of `shape` (empty when i1 < i0 or j1 < j0).
    void cells_near(const Footprint& shape, float margin, int& i0, int& j0, int& i1, int& j1) const;

    qv::Vec2 lo_;
    float cell_ = 0.1f;
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> marks_;
};

}  // namespace quorvik::level_check
