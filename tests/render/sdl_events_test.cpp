// SDL's events as the game's input: the mouse is the pointer (y from the bottom), the first finger
// is the pointer too and later ones are touches, back keys are the back key, closing is quitting.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/sdl/sdl_event_pump.h"

namespace {

// Feeds hand-built SDL events through the real SDL queue and checks what the input service reports
// after a frame. A test pushes events, calls frame() once so that the pump turns them into input
// state, then reads that state; a further frame() with nothing pushed shows which parts last for
// one frame only. The queue belongs to SDL as a whole, not to a test, so each test starts it up,
// empties it and shuts it down again.
class SdlEvents : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skip here returns before the pointers below are set; the test body does not run then,
        // but TearDown still does.
        if (SDL_Init(SDL_INIT_EVENTS) != 0) GTEST_SKIP() << "SDL events unavailable: " << SDL_GetError();
        // Drops events already queued at start-up, so a test sees only what it pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        input_ = &world_.install<qv::Input>(std::make_shared<qv::Input>());
        pump_ = &world_.install<qv::SdlEventPump>(std::make_shared<qv::SdlEventPump>());
    }
    void TearDown() override { SDL_Quit(); }

    static void push(SDL_Event e) { SDL_PushEvent(&e); }
    // The device id in which tells a real mouse from the mouse events SDL makes out of touches,
    // which carry SDL_TOUCH_MOUSEID.
    static SDL_Event mouse_button(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // Finger positions are fractions of the window, 0 to 1 from the top left, where mouse
    // positions are in pixels.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // Zeroing the event leaves key.repeat at 0, so this is a fresh press unless the caller changes
    // it.
    static SDL_Event key(SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        return e;
    }
    // One frame's input step: the input service opens the frame, then the pump feeds it.
    void frame() {
        input_->pump(world_);
        pump_->pump(world_);
    }

    qv::World world_;
    qv::Input* input_ = nullptr;
    qv::SdlEventPump* pump_ = nullptr;
};

TEST_F(SdlEvents, MouseIsThePrimaryPointerMeasuredFromTheBottom) {
    // SDL counts y down from the top, so on the 720-pixel-high screen these tests expect, 20
    // becomes 720 - 20 = 700.
    push(mouse_button(SDL_MOUSEBUTTONDOWN, 100, 20));
    frame();
    EXPECT_TRUE(input_->mouse_button_down(0));
    EXPECT_EQ(input_->pointer_position(), qv::Vec2(100, 700));
    ASSERT_EQ(input_->touch_count(), 1) << "a click is finger 0 as well, as on a phone";

    push(mouse_button(SDL_MOUSEBUTTONUP, 110, 720));
    frame();
    EXPECT_TRUE(input_->mouse_button_up(0));
    EXPECT_EQ(input_->pointer_position(), qv::Vec2(110, 0));
}

TEST_F(SdlEvents, FingersAreTouchesAndClickCopiesOfThemAreIgnored) {
    // On a 1280 x 720 screen this lands at x = 0.25 * 1280 = 320 and y = 720 - 0.25 * 720 = 540.
    push(finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f));
    push(mouse_button(SDL_MOUSEBUTTONDOWN, 320, 180, SDL_TOUCH_MOUSEID));  // SDL's copy of that finger
    push(finger(SDL_FINGERDOWN, 78, 0.75f, 0.5f));
    frame();
    // Three events went in, but the click copy adds no touch of its own.
    ASSERT_EQ(input_->touch_count(), 2);
    EXPECT_EQ(input_->pointer_position(), qv::Vec2(320, 540)) << "the first finger drives the pointer";
    EXPECT_EQ(input_->touch(1).position, qv::Vec2(960, 360));
    EXPECT_NE(input_->touch(1).finger_id, 0);

    push(finger(SDL_FINGERUP, 77, 0.25f, 0.25f));
    frame();
    EXPECT_TRUE(input_->mouse_button_up(0));
    // Finger 78 is still down, yet the new finger becomes the pointer, because 77 gave that role
    // up when it lifted.
    push(finger(SDL_FINGERDOWN, 79, 0.5f, 0.5f));  // the primary id is free again
    frame();
    EXPECT_TRUE(input_->mouse_button_down(0));
    EXPECT_EQ(input_->pointer_position(), qv::Vec2(640, 360));
}

TEST_F(SdlEvents, BackKeysWindowSizeAndQuit) {
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        push(key(k));
        frame();
        EXPECT_TRUE(input_->back_pressed()) << SDL_GetKeyName(k);
        frame();
        EXPECT_FALSE(input_->back_pressed()) << "one press is one frame's edge";
    }
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 1920;
    resize.window.data2 = 1080;
    push(resize);
    frame();
    EXPECT_EQ(input_->screen_width(), 1920);
    EXPECT_EQ(input_->screen_height(), 1080);
    // Checked before the quit event is pushed, so the later true can only come from that event.
    EXPECT_FALSE(pump_->quit_requested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    frame();
    EXPECT_TRUE(pump_->quit_requested());
}

}  // namespace

namespace {

TEST_F(SdlEvents, TypedTextAndEraseKeysReachTheTextFieldsForOneFrame) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The accented letter is two bytes in UTF-8, and the text must arrive with both intact.
    SDL_strlcpy(text.text.text, "Caf\xC3\xA9", sizeof text.text.text);
    push(text);
    push(key(SDLK_BACKSPACE));
    SDL_Event repeat = key(SDLK_BACKSPACE);
    repeat.key.repeat = 1;  // held down: it keeps erasing
    push(repeat);
    frame();
    EXPECT_EQ(input_->typed_text(), "Caf\xC3\xA9");
    EXPECT_EQ(input_->backspaces(), 2);
    EXPECT_FALSE(input_->back_pressed());
    frame();
    EXPECT_EQ(input_->typed_text(), "");
    EXPECT_EQ(input_->backspaces(), 0);
}

}  // namespace
