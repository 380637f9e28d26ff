// TouchCamera: pans the main camera by dragging a finger over the screen.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace qv {
class Camera;
struct Touch;
}  // namespace qv

/// The finger that starts moving first owns the pan until every finger is lifted; a second finger
/// pans only when it is the one that moved first. The camera moves against the finger unless the
/// axis is inverted.
class TouchCamera : public qv::Component {
  public:
    static constexpr const char* type_name = "TouchCamera";
    static void describe(qv::TypeBuilder<TouchCamera>& t);

    float MoveSensitivityX = 3.0f;
    float MoveSensitivityY = 3.0f;
    bool invertMoveX = false;  // pan with the finger instead of against it
    bool invertMoveY = false;
    qv::Ref<qv::Camera> camera;  // the scene's main camera
    bool TakeFirstTouchOnly = false;
    bool TakeSecondTouchOnly = false;

    void start() override;
    void update() override;
    /// Button action: plays the current scene again from the start.
    void BackBu();

  private:
    void pan(const qv::Touch& touch);
};
