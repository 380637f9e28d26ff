// The input state the game reads: touches, the pointer, the back key, the screen.
#pragma once

#include "platform/core/math.h"
#include "platform/core/system.h"

#include <string>
#include <string_view>
#include <vector>

namespace qv {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen. Positions are pixels from the bottom-left corner.
struct Touch {
    int finger_id = 0;
    Vec2 position{0, 0};
    Vec2 delta_position{0, 0};  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

enum class Orientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

/// One step of the keyboard's or a controller's highlight between interface buttons.
enum class NavStep { None, Up, Down, Left, Right, Next, Previous };

/// Input as of the current frame. Installed first among the systems: its pump starts the frame
/// (phases advance, one-frame edges clear), then the backends feed this frame's events.
class Input : public System {
public:
    // ---- What the game reads ----
    int touch_count() const { return static_cast<int>(touches_.size()); }
    /// Touch `i` of this frame (0 ≤ i < touch_count()).
    const Touch& touch(int i) const { return touches_[static_cast<size_t>(i)]; }
    const std::vector<Touch>& touches() const { return touches_; }
    /// The pointer (mouse, or the primary finger), in pixels from the bottom-left corner.
    Vec2 pointer_position() const { return pointer_; }
    /// Button `b` (0 = primary) is held this frame.
    bool mouse_button(int b) const { return valid(b) && held_[b]; }
    /// Button `b` went down during this frame.
    bool mouse_button_down(int b) const { return valid(b) && down_[b]; }
    /// Button `b` went up during this frame.
    bool mouse_button_up(int b) const { return valid(b) && up_[b]; }
    /// The back key (Esc, or the phone's back button) was pressed during this frame.
    bool back_pressed() const { return back_; }
    /// Takes this frame's back key away from the game: a screen over the game has used it.
    void consume_back() { back_ = false; }
    /// Text typed during this frame (UTF-8), for the text field that has the focus.
    const std::string& typed_text() const { return typed_; }
    /// Backspace presses during this frame.
    int backspaces() const { return backspaces_; }
    int screen_width() const { return width_; }
    int screen_height() const { return height_; }
    Orientation orientation() const { return orientation_; }
    /// Where the steering keys or a stick point this frame: x to the right, y up the screen, length
    /// 0 (none) to 1. Held state, fed every frame.
    Vec2 steer() const { return steer_; }
    /// The highlight step pressed during this frame (an arrow, Tab, a pad's direction), or None.
    NavStep navigation() const { return nav_; }
    /// Space, Enter or a controller's A went down during this frame.
    bool confirm_pressed() const { return confirm_; }
    /// The primary pointer is held by steering (a point the keys or a stick hold ahead of the thief),
    /// not by a finger or the mouse: the widget kit takes no press from it.
    bool pointer_steered() const { return steered_; }

    // ---- What backends feed ----
    /// The primary pointer goes down at `pos`: the mouse button and finger 0 together, as on a phone.
    void pointer_down(Vec2 pos);
    /// The primary pointer moves (held or not).
    void pointer_move(Vec2 pos);
    /// The primary pointer is lifted.
    void pointer_up(Vec2 pos);
    /// Further fingers (ids other than 0) for multi-touch.
    void touch_down(int finger, Vec2 pos);
    void touch_move(int finger, Vec2 pos);
    void touch_up(int finger, Vec2 pos);
    void press_back() { back_ = true; }
    /// Text typed on the keyboard (UTF-8).
    void type_text(std::string_view text) { typed_ += text; }
    void press_backspace() { ++backspaces_; }
    void set_screen_size(int width, int height);
    void set_orientation(Orientation o) { orientation_ = o; }
    /// The steering direction held now (clamped to length 1).
    void set_steer(Vec2 direction);
    void press_navigation(NavStep step) { nav_ = step; }
    void press_confirm() { confirm_ = true; }
    /// Holds the primary pointer at `pos` for steering (pressing it if it is not held), or moves it.
    /// Refused (false) while a finger or the mouse holds the pointer.
    bool steer_pointer(Vec2 pos);
    /// Lifts a pointer that steering holds; nothing otherwise.
    void release_steered_pointer();

    /// Frame step 1: phases advance (Began → Stationary, Ended fingers leave) and edges clear.
    void pump(World&) override;

private:
    static bool valid(int b) { return b >= 0 && b < 3; }
    Touch* find(int finger);

    std::vector<Touch> touches_;
    Vec2 pointer_{0, 0};
    bool held_[3] = {};
    bool down_[3] = {};
    bool up_[3] = {};
    bool back_ = false;
    std::string typed_;
    int backspaces_ = 0;
    int width_ = 1280;
    int height_ = 720;
    Orientation orientation_ = Orientation::LandscapeLeft;
    Vec2 steer_{0, 0};
    NavStep nav_ = NavStep::None;
    bool confirm_ = false;
    bool steered_ = false;
};

}  // namespace qv
