/*
 * Steps a sprite sheet by working out the frame from game time in each update that is not held,
 * then moving the material's texture window to it. No frame counter advances, so after a hold the
 * sheet follows the clock rather than going on from where it stopped.
 */
#include "hazards/animated_atlas.h"

#include <cmath>

#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/renderers.h"
#include "state/game_play_script.h"

void AnimatedAtlas::describe(qv::TypeBuilder<AnimatedAtlas>& t) {
    t.field("tileX", &AnimatedAtlas::tileX)
        .field("tileY", &AnimatedAtlas::tileY)
        .field("framesPerSecond", &AnimatedAtlas::framesPerSecond);
}

void AnimatedAtlas::start() {
    if (qv::GameObject* root = world().find("UI Root"))
        gameplayscript = root->get_component<GamePlayScript>();
}

void AnimatedAtlas::select_frame(double seconds) {
    // A sheet set up with no frames plays as one frame rather than dividing by zero.
    const int32_t across = tileX > 0 ? tileX : 1;
    const int32_t down = tileY > 0 ? tileY : 1;
    const double frames = static_cast<double>(across) * down;
    // With 4 by 2 frames at 16 a second, 0.6 s gives 9.6, which wraps to 1.6 and so to frame 1.
    double at = std::fmod(seconds * framesPerSecond, frames);
    if (at < 0) at += frames;  // a negative rate runs the sheet backwards
    index_ = static_cast<int32_t>(at);
    size = qv::Vec2(1.0f / static_cast<float>(across), 1.0f / static_cast<float>(down));
    uIndex = index_ % across;
    vIndex = index_ / across;
    // Texture v runs upwards while rows count down from the top: frame 5 of 4 by 2 is column 1,
    // row 1, at offset (0.25, 0).
    offset =
        qv::Vec2(static_cast<float>(uIndex) * size.x, 1.0f - size.y - static_cast<float>(vIndex) * size.y);
}

void AnimatedAtlas::update() {
    if (GamePlayScript::levelCompleted_stop_movement) return;
    if (GamePlayScript* gps = gameplayscript.get(); gps && gps->isAllFreezePowerValueStart) return;
    select_frame(time().time());
    qv::Renderer* renderer = game_object().get_component<qv::Renderer>();
    if (!renderer) return;
    renderer->material().main_texture_offset = offset;
    renderer->material().main_texture_scale = size;
}
