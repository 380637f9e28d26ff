// Which button the pointer is over: the hit test the widget input and the renderer's debug view share.
#pragma once

#include "platform/core/math.h"

namespace qv {

class BoxCollider;
class World;

/// True when the box of `collider` (its centre and size, moved, turned and scaled with its
/// object) covers `canvas_point`, looking along the canvas's z axis.
bool covers(const BoxCollider& collider, Vec2 canvas_point);

/// The topmost enabled BoxCollider under `canvas_point` among active objects on the UI layer, or
/// null. Topmost is the highest widget depth (widget_depth), ties going to the object made later;
/// a point that a clipping panel hides hits nothing there. Valid within the current call only.
BoxCollider* hit_test(const World& world, Vec2 canvas_point);

}  // namespace qv
