#include "platform/input/sdl/sdl_event_pump.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input.h"

namespace qv {

namespace {

// The steering keys and where each points (x right, y up the screen). By their place on the
// keyboard, so WASD is where it is on any layout.
struct SteerKey {
    SDL_Scancode code;
    Vec2 towards;
};
constexpr SteerKey kSteerKeys[] = {
    {SDL_SCANCODE_UP, {0, 1}},    {SDL_SCANCODE_W, {0, 1}},     {SDL_SCANCODE_DOWN, {0, -1}},
    {SDL_SCANCODE_S, {0, -1}},    {SDL_SCANCODE_LEFT, {-1, 0}}, {SDL_SCANCODE_A, {-1, 0}},
    {SDL_SCANCODE_RIGHT, {1, 0}}, {SDL_SCANCODE_D, {1, 0}},
};

const SteerKey* steer_key(SDL_Scancode code) {
    for (const SteerKey& k : kSteerKeys)
        if (k.code == code) return &k;
    return nullptr;
}

NavStep step_towards(Vec2 v) {
    if (std::abs(v.x) >= std::abs(v.y))
        return v.x > 0 ? NavStep::Right : v.x < 0 ? NavStep::Left : NavStep::None;
    return v.y > 0 ? NavStep::Up : NavStep::Down;
}

Vec2 pad_direction(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return {0, 1};
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return {0, -1};
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return {-1, 0};
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return {1, 0};
        default:
            return {0, 0};
    }
}

// A stick's travel past the dead zone, rescaled to 0..1 so that steering starts gently at its edge.
Vec2 past_dead_zone(Vec2 stick, float dead_zone) {
    const float length = glm::length(stick);
    if (length <= dead_zone) return {0, 0};
    const float k = std::min((length - dead_zone) / (1 - dead_zone), 1.0f);
    return stick / length * k;
}

// A stick pushed this far steps the highlight once; it steps again after coming back past the rest.
constexpr float kStickStep = 0.6f, kStickRest = 0.3f;

// The window the pointer is over, or the focused one, or the first.
SDL_Window* main_window() {
    if (SDL_Window* w = SDL_GetMouseFocus()) return w;
    if (SDL_Window* w = SDL_GetKeyboardFocus()) return w;
    return SDL_GetWindowFromID(1);
}

}  // namespace

void SdlEventPump::finger(Input& input, uint32_t type, int64_t id, float x, float y) {
    // Touch positions come normalised, from the top-left corner; ours are pixels from the bottom-left.
    const Vec2 at(x * float(input.screen_width()), (1 - y) * float(input.screen_height()));
    if (type == SDL_FINGERDOWN) {
        // The smallest free id: the first finger down while none is held is the primary pointer.
        int ours = 0;
        for (bool taken = true; taken; taken ? ++ours : 0) {
            taken = false;
            for (const auto& entry : fingers_) taken |= entry.second == ours;
        }
        fingers_[id] = ours;
        ours == 0 ? input.pointer_down(at) : input.touch_down(ours, at);
        return;
    }
    auto it = fingers_.find(id);
    if (it == fingers_.end()) return;
    const int ours = it->second;
    if (type == SDL_FINGERMOTION) {
        ours == 0 ? input.pointer_move(at) : input.touch_move(ours, at);
    } else {
        ours == 0 ? input.pointer_up(at) : input.touch_up(ours, at);
        fingers_.erase(it);
    }
}

SdlEventPump::SdlEventPump() = default;

SdlEventPump::~SdlEventPump() {
    // After SDL has been shut down (a test's teardown) its controllers are gone already.
    if (!pads_ready_ || SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    for (const auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlEventPump::controller_added(int device) {
    if (!SDL_IsGameController(device)) {
        const char* name = SDL_JoystickNameForIndex(device);
        log::warn("input: the joystick \"{}\" has no game-controller mapping in SDL; it is not used",
                  name ? name : "?");
        return;
    }
    SDL_GameController* pad = SDL_GameControllerOpen(device);
    if (!pad) {
        log::warn("input: a game controller could not be opened ({}); it is not used", SDL_GetError());
        return;
    }
    const int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (pads_.count(id)) {
        SDL_GameControllerClose(pad);  // SDL reports a controller once as a joystick, once as itself
        return;
    }
    pads_[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    log::info("input: game controller \"{}\" connected", name ? name : "?");
}

void SdlEventPump::controller_removed(int32_t instance) {
    auto it = pads_.find(instance);
    if (it == pads_.end()) return;
    const char* name = SDL_GameControllerName(it->second);
    log::info("input: game controller \"{}\" disconnected", name ? name : "?");
    SDL_GameControllerClose(it->second);
    pads_.erase(it);
    // Nothing it held stays held.
    pad_held_.clear();
    stick_ = stick_step_ = Vec2(0);
}

void SdlEventPump::controller_button(Input& input, int button, bool down) {
    if (const Vec2 towards = pad_direction(button); towards != Vec2(0)) {
        down ? (void)pad_held_.insert(button) : (void)pad_held_.erase(button);
        if (down) input.press_navigation(step_towards(towards));
        return;
    }
    if (!down) return;
    if (button == SDL_CONTROLLER_BUTTON_A) input.press_confirm();
    if (button == SDL_CONTROLLER_BUTTON_B || button == SDL_CONTROLLER_BUTTON_BACK ||
        button == SDL_CONTROLLER_BUTTON_START)
        input.press_back();
}

void SdlEventPump::stick_moved(Input& input, int axis, int16_t value) {
    // Screen terms: SDL's stick y grows downwards.
    const float v = std::max(-1.0f, static_cast<float>(value) / 32767.0f);
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) stick_.x = v;
    if (axis == SDL_CONTROLLER_AXIS_LEFTY) stick_.y = -v;
    if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    const float reach = glm::length(stick_);
    if (reach < kStickRest) {
        stick_step_ = Vec2(0);
    } else if (reach >= kStickStep && stick_step_ == Vec2(0)) {
        stick_step_ = stick_;
        input.press_navigation(step_towards(stick_));
    }
}

void SdlEventPump::key(Input& input, const SDL_Event& e, bool down) {
    const SDL_Scancode code = e.key.keysym.scancode;
    if (const SteerKey* k = steer_key(code)) {
        down ? (void)keys_held_.insert(code) : (void)keys_held_.erase(code);
        if (down) input.press_navigation(step_towards(k->towards));  // held, it repeats: a menu's way
        return;
    }
    if (!down) return;
    const SDL_Keycode sym = e.key.keysym.sym;
    if (sym == SDLK_TAB)
        input.press_navigation(e.key.keysym.mod & KMOD_SHIFT ? NavStep::Previous : NavStep::Next);
    if (e.key.repeat) return;
    if (sym == SDLK_SPACE || sym == SDLK_RETURN || sym == SDLK_KP_ENTER) input.press_confirm();
}

void SdlEventPump::resized(Input& input, uint32_t window_id, int width, int height) {
    // A window manager that ignores the window's minimum may still make it smaller: it is held at
    // the minimum, where the game is laid out whole.
    int min_w = 0, min_h = 0;
    SDL_Window* window = SDL_GetWindowFromID(window_id);
    if (window) SDL_GetWindowMinimumSize(window, &min_w, &min_h);
    if (window && (width < min_w || height < min_h)) {
        log::info("window: made {}x{}, smaller than the game's {}x{}; held at the minimum", width, height,
                  min_w, min_h);
        width = std::max(width, min_w);
        height = std::max(height, min_h);
        SDL_SetWindowSize(window, width, height);
    }
    input.set_screen_size(width, height);
}

Vec2 SdlEventPump::steering() const {
    Vec2 keys(0);
    for (int code : keys_held_)
        if (const SteerKey* k = steer_key(static_cast<SDL_Scancode>(code))) keys += k->towards;
    for (int button : pad_held_) keys += pad_direction(button);
    // Keys and the pad steer at full pace; opposite keys cancel out.
    if (glm::length(keys) > 0.01f) return glm::normalize(keys);
    return past_dead_zone(stick_, kDeadZone);
}

void SdlEventPump::pump(World& world) {
    Input& input = world.service<Input>();
    if (!pads_ready_) {
        // Controllers plugged in already arrive as "added" events once the subsystem is up.
        pads_ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!pads_ready_)
            log::warn("input: no game controllers ({}); keys and the mouse still play", SDL_GetError());
    }
    if (!sized_) {
        // Resizes arrive as events; the size the window opened at has to be read once.
        if (SDL_Window* w = main_window()) {
            int width = 0, height = 0;
            SDL_GetWindowSize(w, &width, &height);
            if (width > 0 && height > 0) input.set_screen_size(width, height);
        }
        sized_ = true;
    }
    SDL_Event e;
    const auto flip = [&input](int x, int y) { return Vec2(float(x), float(input.screen_height() - y)); };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    resized(input, e.window.windowID, e.window.data1, e.window.data2);
                // Keys let go while another window has the keyboard never arrive: none stays held.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) keys_held_.clear();
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Fingers arrive as touch events too; the copies SDL makes of them as clicks are skipped.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                e.type == SDL_MOUSEBUTTONDOWN ? input.pointer_down(flip(e.button.x, e.button.y))
                                              : input.pointer_up(flip(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                // While the keys steer, the resting mouse does not drag the steering point away.
                if (e.motion.which != SDL_TOUCH_MOUSEID && !input.pointer_steered())
                    input.pointer_move(flip(e.motion.x, e.motion.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                finger(input, e.type, e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
                break;
            case SDL_TEXTINPUT:
                input.type_text(e.text.text);
                break;
            case SDL_KEYUP:
                key(input, e, false);
                break;
            case SDL_JOYDEVICEADDED:
                // A game controller comes as this and as its own "added": it is opened once.
                if (!SDL_IsGameController(e.jdevice.which)) controller_added(e.jdevice.which);
                break;
            case SDL_CONTROLLERDEVICEADDED:
                controller_added(e.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                controller_removed(e.cdevice.which);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                if (pads_.count(e.cbutton.which))
                    controller_button(input, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            case SDL_CONTROLLERAXISMOTION:
                if (pads_.count(e.caxis.which)) stick_moved(input, e.caxis.axis, e.caxis.value);
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_BACKSPACE) input.press_backspace();  // held, it repeats
                key(input, e, true);
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) input.press_back();
                if (e.key.keysym.sym == SDLK_F11)
                    if (SDL_Window* w = SDL_GetWindowFromID(e.key.windowID)) {
                        const bool full = (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
                        SDL_SetWindowFullscreen(w, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                    }
                break;
            default:
                break;
        }
    }
    input.set_steer(steering());
}

}  // namespace qv
