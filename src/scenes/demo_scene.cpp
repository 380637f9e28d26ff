/*
 * Builds a small playable scene: a camera looking straight down, a root with the game state and a
 * logging clock, and a player that walks to the pointer. Clock and game state meet only in the
 * static GamePlayScript::Total_cash, which the clock reads and never changes.
 */
#include "scenes/demo_scene.h"

#include "platform/core/fields.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "state/game_play_script.h"

namespace quorvik {
namespace {

// Counts the demo's seconds of game time in the log, restarting itself by name each second.
class DemoClock : public qv::Component {
public:
    static constexpr const char* type_name = "DemoClock";
    static void describe(qv::TypeBuilder<DemoClock>& t) { t.op("tick_co", &DemoClock::tick_co); }

    int seconds = 0;
    void start() override { start_routine("tick_co"); }

    qv::Routine tick_co() {
        co_await qv::wait_seconds(1);
        ++seconds;
        qv::log::info("demo: {} s, {} coins", seconds, GamePlayScript::Total_cash);
        // Each run counts one second and ends, so without this restart the clock would stop at 1.
        start_routine("tick_co");
    }
};

// Walks towards the floor point under the pointer while it is held.
class DemoWalker : public qv::Component {
public:
    static constexpr const char* type_name = "DemoWalker";
    static void describe(qv::TypeBuilder<DemoWalker>& t) { t.field("speed", &DemoWalker::speed); }

    float speed = 3;
    void update() override {
        auto& input = world().service<qv::Input>();
        qv::Camera* camera = qv::Camera::main(world());
        qv::Vec3 target;
        // The camera is tested before the call through it, and a failed projection leaves the
        // walker in place. The plane's 0.5 matches the player's starting height.
        if (!input.mouse_button(0) || !camera || !camera->screen_to_plane(input.pointer_position(), 0.5f, target))
            return;
        // Scaled by frame time: at speed 3, a 0.02 s frame moves at most 0.06 units.
        transform().set_position(qv::move_towards(transform().position(), target, speed * time().delta_time()));
    }
};

}  // namespace

void register_demo_types() {
    qv::TypeRegistry::add<DemoClock>();
    qv::TypeRegistry::add<DemoWalker>();
}

void build_demo_scene(qv::World& world) {
    qv::GameObject& camera = world.create("Camera1");
    camera.set_tag("MainCamera");
    camera.transform().set_position({0, 12, 0});
    camera.transform().set_euler_angles({90, 0, 0});
    camera.add_component<qv::Camera>();

    qv::GameObject& root = world.create("UI Root");
    root.add_component<GamePlayScript>();
    root.add_component<DemoClock>();

    qv::GameObject& thief = world.create("_Player");
    thief.set_tag("Player");
    thief.transform().set_position({0, 0.5f, 0});
    thief.add_component<DemoWalker>();
}

}  // namespace quorvik
