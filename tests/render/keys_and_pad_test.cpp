// The keys and a game controller, through SDL's own events into the whole game: they walk the thief
// exactly as a finger held ahead of it does, a controller's A presses the highlighted button, and a
// controller that is unplugged or unknown, or a window made too small, is handled with a log line.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/settings_files.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/input/sdl/sdl_event_pump.h"
#include "platform/render/camera.h"
#include "platform/render/gl/gl_window.h"
#include "platform/store/prefs.h"
#include "state/lessons.h"
#include "state/prefs_codec.h"
#include "support/harness.h"
#include "thief/key_steering.h"
#include "thief/player_manager.h"

namespace {

using quorvik::test::Harness;

constexpr int kIntro = 160;  // frames until level 1-1 may be played
constexpr int kWalk = 70;

std::unique_ptr<qv::Prefs> fresh_save() {
    auto prefs = qv::Prefs::in_memory();
    quorvik::mark_lessons_done(*prefs);
    return prefs;
}

// Level 1-1 with SDL's events as its input, as the window plays it.
class SdlGame : public ::testing::Test {
  protected:
    void SetUp() override {
        if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_JOYSTICK) != 0)
            GTEST_SKIP() << "SDL events unavailable: " << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        quorvik::GameSetup setup;
        setup.prefs = fresh_save();
        setup.settings =
            quorvik::load_settings({{std::filesystem::path(QV_CONFIG_DIR) / "quorvik.toml"}, nullptr});
        setup.settings.set("ads.server", "");
        pump_ = std::make_shared<qv::SdlEventPump>();
        setup.input_feed = pump_;
        game_ = std::make_unique<quorvik::Game>(std::move(setup));
        ASSERT_TRUE(game_->start_level(1, 1));
        step(kIntro);
    }
    void TearDown() override {
        game_.reset();
        pump_.reset();
        SDL_Quit();
    }
    void step(int frames = 1) { game_->world().step_frames(frames); }
    qv::Vec3 thief() { return game_->world().find_with_tag("Player")->transform().position(); }
    static void key(SDL_Scancode code, bool down, SDL_Keycode sym = SDLK_UNKNOWN) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = sym;
        SDL_PushEvent(&e);
    }
    // The thief's place after each of `frames` frames.
    std::vector<qv::Vec3> walk(int frames) {
        std::vector<qv::Vec3> path;
        for (int i = 0; i < frames; ++i) {
            step();
            path.push_back(thief());
        }
        return path;
    }

    qv::log::Capture log_;
    std::shared_ptr<qv::SdlEventPump> pump_;
    std::unique_ptr<quorvik::Game> game_;
};

// The same walk by a finger: held each frame on the floor 1.5 units ahead of the thief, to the right
// of the screen, found through the camera as a player's eye would.
std::vector<qv::Vec3> finger_walk(int frames) {
    Harness::Options options;
    options.prefs = fresh_save();
    Harness h(std::move(options));
    EXPECT_TRUE(h.game().start_level(1, 1));
    h.step(kIntro);
    std::vector<qv::Vec3> path;
    for (int i = 0; i < frames; ++i) {
        const qv::Vec3 at = h.world().find_with_tag("Player")->transform().position();
        const qv::Vec3 s = qv::Camera::main(h.world())->world_to_screen(qv::Vec3(at.x + 1.5f, 0.5f, at.z));
        i == 0 ? h.press({s.x, s.y}) : h.move({s.x, s.y});
        h.step();
        path.push_back(h.world().find_with_tag("Player")->transform().position());
    }
    return path;
}

void expect_same_path(const std::vector<qv::Vec3>& a, const std::vector<qv::Vec3>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(a[i].x, b[i].x, 1e-4f) << "frame " << i;
        EXPECT_NEAR(a[i].z, b[i].z, 1e-4f) << "frame " << i;
    }
}

TEST_F(SdlGame, AnArrowKeyWalksTheThiefAsAFingerHeldAheadDoes) {
    const qv::Vec3 start = thief();
    key(SDL_SCANCODE_RIGHT, true);
    const std::vector<qv::Vec3> keys = walk(kWalk);
    EXPECT_GT(keys.back().x - start.x, 2.0f) << "it walked right";
    expect_same_path(keys, finger_walk(kWalk));
    key(SDL_SCANCODE_RIGHT, false);
    step(30);
    EXPECT_TRUE(PlayerManager::playerIsSilent) << "let go, it coasts to a stand";
    EXPECT_FALSE(game_->input().pointer_steered());
}

TEST_F(SdlGame, WasdSteersAsTheArrowsDo) {
    const qv::Vec3 start = thief();
    key(SDL_SCANCODE_W, true);
    walk(40);
    key(SDL_SCANCODE_W, false);
    EXPECT_GT(thief().z - start.z, 1.0f) << "W is up the screen";
    EXPECT_NEAR(thief().x, start.x, 0.3f);
}

TEST_F(SdlGame, AControllersStickWalksTheThiefAsTheKeysDo) {
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    step();
    ASSERT_EQ(pump_->controllers(), 1) << "opened when plugged in";
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(stick, nullptr);
    // Inside the dead zone nothing steers.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767 / 5);
    const qv::Vec3 start = thief();
    step(20);
    EXPECT_NEAR(glm::length(thief() - start), 0.0f, 1e-4f) << "a resting stick's drift steers nothing";
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    const std::vector<qv::Vec3> pad = walk(kWalk);
    expect_same_path(pad, finger_walk(kWalk));

    // Unplugged mid-walk: nothing stays held, and the log says so.
    SDL_JoystickDetachVirtual(device);
    step(30);
    EXPECT_EQ(pump_->controllers(), 0);
    EXPECT_FALSE(game_->input().pointer_steered());
    EXPECT_TRUE(PlayerManager::playerIsSilent);
    EXPECT_TRUE(log_.contains("disconnected")) << "the log names the unplugged controller";
}

TEST_F(SdlGame, AControllersAPressesTheHighlightedButton) {
    key(SDL_SCANCODE_ESCAPE, true, SDLK_ESCAPE);
    step(30);
    ASSERT_NE(game_->world().find("Panel_pausePrompt"), nullptr) << "Esc pauses";
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    step();
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    step();
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 0);
    step(60);
    EXPECT_EQ(game_->world().find("Panel_pausePrompt"), nullptr)
        << "A pressed \"resume\", the panel's main button";
    EXPECT_EQ(game_->world().time().time_scale(), 1.0f);
    SDL_JoystickDetachVirtual(device);
    step();
}

TEST_F(SdlGame, AJoystickWithoutAControllerMappingIsNamedAndLeftAlone) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = 1;
    desc.nbuttons = 1;
    desc.name = "Odd Stick";
    desc.vendor_id = 0x1234;
    desc.product_id = 0x5678;
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    if (SDL_IsGameController(device)) GTEST_SKIP() << "this SDL maps every virtual joystick as a controller";
    step();
    EXPECT_EQ(pump_->controllers(), 0);
    EXPECT_TRUE(log_.contains("Odd Stick")) << "the log names it";
    SDL_JoystickDetachVirtual(device);
    step();
}

}  // namespace

namespace {

TEST(SdlWindow, AWindowMadeSmallerThanItsMinimumIsHeldThere) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no SDL video here: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("small", 0, 0, 1280, 720, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_SetWindowMinimumSize(window, 800, 480);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    qv::log::Capture log;
    qv::World world;
    auto& input = world.install<qv::Input>(std::make_shared<qv::Input>());
    auto& pump = world.install<qv::SdlEventPump>(std::make_shared<qv::SdlEventPump>());
    // A window manager that pays no heed to the minimum reports a size below it.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.windowID = SDL_GetWindowID(window);
    e.window.data1 = 300;
    e.window.data2 = 200;
    SDL_PushEvent(&e);
    input.pump(world);
    pump.pump(world);
    EXPECT_EQ(input.screen_width(), 800);
    EXPECT_EQ(input.screen_height(), 480);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 480);
    EXPECT_TRUE(log.contains("held at the minimum"));
    SDL_DestroyWindow(window);
    SDL_Quit();
}

}  // namespace

namespace {

// Full screen needs a window manager to honour it: with none (a bare X server, an offscreen
// driver) there is nothing to test, and the test says so.
TEST(SdlWindow, F11AndTheFullscreenOptionCoverTheDisplayWhereAWindowManagerHonoursThem) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) GTEST_SKIP() << "no display";
    qv::WindowConfig config;
    config.fullscreen = true;
    config.min_width = 800;
    config.min_height = 480;
    std::string error;
    auto window = qv::GlWindow::open(config, error);
    if (!window) GTEST_SKIP() << error;
    SDL_Rect bounds{};
    SDL_GetDisplayBounds(0, &bounds);
    SDL_PumpEvents();
    int w = 0, h = 0;
    SDL_GetWindowSize(window->sdl_window(), &w, &h);
    if (w != bounds.w || h != bounds.h) GTEST_SKIP() << "no window manager made the window full screen here";
    EXPECT_TRUE(window->fullscreen());

    // F11 through the game's own event pump switches back to a window.
    qv::World world;
    auto& input = world.install<qv::Input>(std::make_shared<qv::Input>());
    auto& pump = world.install<qv::SdlEventPump>(std::make_shared<qv::SdlEventPump>());
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F11;
    e.key.windowID = SDL_GetWindowID(window->sdl_window());
    SDL_PushEvent(&e);
    input.pump(world);
    pump.pump(world);
    EXPECT_FALSE(window->fullscreen());
}

}  // namespace
