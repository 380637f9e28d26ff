/*
 * Sets a floor zone to a fixed starting scale and later widens it by a single step. Each update
 * passes through three gates in order: step not yet taken, growth not held, time reached. A hold
 * therefore postpones the step, while the noise power uses it up.
 */
#include "hazards/noise_detector.h"

#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "state/game_play_script.h"

namespace {

constexpr float kStartSize = 0.9f;
constexpr float kLargestSize = 5.0f;

}  // namespace

void NoiseDetector::describe(qv::TypeBuilder<NoiseDetector>& t) {
    t.field("detectionRate", &NoiseDetector::detectionRate).field("growSpeed", &NoiseDetector::growSpeed);
}

void NoiseDetector::start() {
    if (qv::GameObject* root = world().find("UI Root"))
        gameplayscript = root->get_component<GamePlayScript>();
    if (!gameplayscript)
        qv::log::error("NoiseDetector \"{}\": no game state on \"UI Root\"", game_object().name());
    minSize = kStartSize;
    maxSize = kLargestSize;
    isDetectingFlag = false;
    transform().set_local_scale(qv::Vec3(kStartSize));
    // Compared with time since the level loaded, so a zone started later than this steps on its
    // first free frame.
    nextTime = detectionRate;
}

bool NoiseDetector::growth_held() const {
    const GamePlayScript* gps = gameplayscript.get();
    return GamePlayScript::levelCompleted_stop_movement || (gps && gps->isAllFreezePowerValueStart);
}

void NoiseDetector::update() {
    if (isDetectingFlag || growth_held()) return;
    if (time().time_since_level_load() + qv::kTimeEpsilon < nextTime) return;
    isDetectingFlag = true;
    const GamePlayScript* gps = gameplayscript.get();
    // A silenced zone skips its one step for good: the noise power never leaves it larger.
    if (gps && gps->isNoisePowerValueStart) return;
    // With the defaults and a 0.02 s frame the curve is read at 0.02, giving a size of about
    // 0.905.
    const float size = qv::SmoothStep(minSize, maxSize, time().delta_time() * growSpeed);
    const qv::Vec3 s = transform().local_scale();
    transform().set_local_scale(qv::Vec3(size, s.y, size));
}
