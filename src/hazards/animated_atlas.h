// AnimatedAtlas: plays a sprite sheet by moving its renderer's texture window frame by frame.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

class GamePlayScript;

/// Shows frame ⌊game time × `framesPerSecond`⌋ mod (`tileX` × `tileY`) of a sheet of `tileX` frames
/// across and `tileY` down, left to right, top row first. Holds its frame while the movement hold
/// is raised or the freeze power runs.
class AnimatedAtlas : public qv::Component {
  public:
    static constexpr const char* type_name = "AnimatedAtlas";
    static void describe(qv::TypeBuilder<AnimatedAtlas>& t);

    int32_t tileX = 1;  // frames across the sheet
    int32_t tileY = 1;  // frames down the sheet
    float framesPerSecond = 16.0f;

    // The frame shown last, kept for whoever wants to read it.
    int32_t index_ = 0;
    int32_t uIndex = 0;
    int32_t vIndex = 0;
    qv::Vec2 size{1, 1};                     // one frame's share of the sheet
    qv::Vec2 offset{0, 0};                   // the frame's bottom-left corner in the sheet
    qv::Ref<GamePlayScript> gameplayscript;  // the game-state component on "UI Root"

    void start() override;
    void update() override;
    /// Picks the frame for game time `seconds` (size, indices and offset); touches no renderer.
    void select_frame(double seconds);
};
