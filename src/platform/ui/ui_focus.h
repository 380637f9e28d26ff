// UiFocus: the keyboard's and the game controller's highlight on interface buttons.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/system.h"
#include "platform/ui/canvas.h"

namespace qv {

class BoxCollider;
class GameObject;

/// Marks the button the highlight lands on first when it shows with others (a panel's main
/// button: resume, retry, next, OK).
class DefaultFocus final : public Component {
  public:
    static constexpr const char* type_name = "DefaultFocus";
    static void describe(TypeBuilder<DefaultFocus>& t);
};

/// Each frame, after the widget kit's pointer: the buttons that can take a click now (shown, their
/// collider on, nothing above them at their middle, and at or above the interface root's
/// `focusFromDepth`) are the highlight's places. A highlight step (arrows, Tab, a pad) moves it
/// to the nearest such button that way; confirm (Space, Enter, A) clicks the highlighted button
/// as the pointer would, landing first on a DefaultFocus button that can take a click (the topmost
/// such), else on the topmost, earliest button.
/// The highlight shows from the first step or confirm until the pointer is next pressed; a text
/// field with the focus keeps the keys to itself.
class UiFocus final : public System {
  public:
    /// Frame step 1; install after UiInput.
    void pump(World& world) override;
    /// The highlighted button, or null.
    GameObject* focused() const;
    /// The highlight is to be drawn (keys or a controller are in use).
    bool visible() const { return visible_ && focused() != nullptr; }
    /// Where the highlighted button lies on the canvas (its collider's box).
    Rect focused_rect() const;

  private:
    std::vector<BoxCollider*> candidates(World& world) const;
    BoxCollider* first(const std::vector<BoxCollider*>& places) const;
    BoxCollider* towards(const std::vector<BoxCollider*>& places, BoxCollider* from, Vec2 way) const;

    Ref<BoxCollider> focused_;
    bool visible_ = false;
};

}  // namespace qv
