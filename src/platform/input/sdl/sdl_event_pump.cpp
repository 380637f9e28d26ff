#include "platform/input/sdl/sdl_event_pump.h"

#include <SDL2/SDL.h>

#include "platform/core/world.h"
#include "platform/input/input.h"

namespace qv {

namespace {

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

void SdlEventPump::pump(World& world) {
    Input& input = world.service<Input>();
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
                    input.set_screen_size(e.window.data1, e.window.data2);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Fingers arrive as touch events too; the copies SDL makes of them as clicks are skipped.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                e.type == SDL_MOUSEBUTTONDOWN ? input.pointer_down(flip(e.button.x, e.button.y))
                                              : input.pointer_up(flip(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) input.pointer_move(flip(e.motion.x, e.motion.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                finger(input, e.type, e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
                break;
            case SDL_TEXTINPUT:
                input.type_text(e.text.text);
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_BACKSPACE) input.press_backspace();  // held, it repeats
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
}

}  // namespace qv
