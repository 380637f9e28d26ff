/*
 * Keeps the current orientation and a count of real changes, in one service per World, installed
 * by the first call that asks.
 */
#include "platform/device/screen_orientation.h"

#include <memory>

#include "platform/core/world.h"

namespace qv {

void ScreenOrientation::set(Orientation o) {
    if (o == current_) return;
    current_ = o;
    ++changes_;
}

ScreenOrientation& screen_orientation(World& world) {
    if (auto* existing = world.find_service<ScreenOrientation>()) return *existing;
    return world.install<ScreenOrientation>(std::make_shared<ScreenOrientation>());
}

}  // namespace qv
