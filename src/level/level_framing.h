// LevelFraming: frames the placed level in the part of the screen the display leaves clear.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace qv {
class Camera;
class GameObject;
class World;
}  // namespace qv

/// The level's extent on the floor plane, world x-z.
struct LevelBounds {
    qv::Vec2 min{0, 0}, max{0, 0};
};

/// Which part of the screen the camera draws, how wide it looks and over which point, for one
/// level on one screen. The camera keeps its height (what rides under it, the fade, keeps its own).
struct LevelFrame {
    qv::Vec2 viewport_min{0, 0}, viewport_max{1, 1};  // shares of the screen from its bottom-left corner
    float field_of_view = 60;                         // vertical, degrees, of the viewport
    qv::Vec2 centre{0, 0};                            // the floor point under the camera (x, z)
};

/// The bands the display keeps along the edges of the canvas, in canvas units.
struct DisplayBands {
    float left = 0, right = 0, top = 0, bottom = 0;
};

/// The floor and the walls of a placed level (objects tagged "floor" or "wall" at or below
/// `level`), grown by `margin`; false when it has neither.
bool level_bounds(const qv::GameObject& level, float margin, LevelBounds& out);

/// Frames `bounds` (or at least `minimum_view` world units round its middle, whichever is larger)
/// in the part of a `screen`-pixel screen that `bands` of a `canvas`-unit canvas leave clear, for a
/// camera looking straight down from `camera_height`.
LevelFrame frame_level(const LevelBounds& bounds, qv::Vec2 minimum_view, qv::Vec2 screen, qv::Vec2 canvas,
                       const DisplayBands& bands, float camera_height);

/// On the gameplay camera, after its follow step: every frame it draws the level between the
/// display's bands, fitted to the window as it is now: the whole of a fixed level, or at least
/// `minimumView` round the thief where the camera follows it (the following itself stays with
/// cameraMovement, which then centres the thief in the clear part of the screen).
class LevelFraming : public qv::Component {
  public:
    static constexpr const char* type_name = "LevelFraming";
    static void describe(qv::TypeBuilder<LevelFraming>& t);

    DisplayBands bands;            // canvas units the display keeps along each edge
    float leftShare = 0.1f;        // the left band is at least this share of the window's width:
                                   // the strip where the thief takes no touch while the tray is open
    qv::Vec2 minimumView{21, 13};  // world units always in view (a 20 × 12 room and its walls)
    float margin = 0.25f;          // world units of dark round the level's walls

    void late_update() override;
    /// The frame used this frame (for the display checks and the tests).
    const LevelFrame& frame() const { return frame_; }

  private:
    bool find_level();
    qv::Ref<qv::GameObject> floor_;  // a floor of the framed level: gone means the level went
    LevelBounds bounds_;
    bool framed_ = false;
    LevelFrame frame_;
};
