// A small level for the thief's tests: the camera looking down at the floor, "UI Root" with the
// game state, the sound controller and the thief from its template, plus whatever a test adds.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "hazards/animated_atlas.h"
#include "menus/sound_controller.h"
#include "platform/audio/audio_system.h"
#include "platform/core/world.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "state/game_play_script.h"
#include "support/harness.h"
#include "thief/player_manager.h"

namespace thief_test {

/// Builds the scene "thief_test" and opens it; `extras` runs inside the build, after the thief.
class ThiefScene {
  public:
    using Extras = std::function<void(qv::World&)>;

    explicit ThiefScene(Extras extras = {}, bool with_thief = true) : extras_(std::move(extras)) {
        qv::register_physics_types();
        if (!world().find_service<qv::PhysicsWorld>()) world().install(std::make_shared<qv::PhysicsWorld>());
        ensure_sound_controller(world());
        with_thief_ = with_thief;
        world().scenes().register_scene("thief_test", [this](qv::World& w) {
            ++builds;
            build(w);
        });
    }

    /// Builds the scene now; false if the thief's template could not be made.
    bool open() { return h.open("thief_test") && (!with_thief_ || thief_object()); }

    quorvik::test::Harness h;
    int builds = 0;  // how often the scene was built (reloads count)

    qv::World& world() { return h.world(); }
    qv::GameObject* thief_object() { return h.find("_Player"); }
    PlayerManager& thief() { return *thief_object()->get_component<PlayerManager>(); }
    GamePlayScript& game_state() { return *h.find("UI Root")->get_component<GamePlayScript>(); }
    qv::Vec3 position() { return thief_object()->transform().position(); }
    void place(qv::Vec3 p) { thief_object()->transform().set_position(p); }
    int heard(const char* clip) { return world().service<qv::AudioSystem>().heard(clip); }
    /// The screen point over the floor point (x, z) at the thief's height.
    qv::Vec2 screen_of(float x, float z) {
        qv::Vec3 s = qv::Camera::main(world())->world_to_screen(qv::Vec3(x, 0.5f, z));
        return qv::Vec2(s.x, s.y);
    }

    /// A static box (a wall, a door, a terminal) or, with `trigger`, a trigger volume.
    static qv::GameObject& box(qv::World& w, const std::string& name, const std::string& tag, qv::Vec3 at,
                               qv::Vec3 size, bool trigger) {
        qv::GameObject& go = w.create(name);
        go.set_tag(tag);
        go.transform().set_position(at);
        auto& c = go.add_component<qv::BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        return go;
    }
    /// A round trigger volume (a key, a detector ring) standing on the floor.
    static qv::GameObject& ring(qv::World& w, const std::string& name, const std::string& tag, qv::Vec3 at,
                                float radius) {
        qv::GameObject& go = w.create(name);
        go.set_tag(tag);
        go.transform().set_position(at);
        auto& c = go.add_component<qv::SphereCollider>();
        c.radius = radius;
        c.isTrigger = true;
        return go;
    }

  private:
    void build(qv::World& w) {
        qv::GameObject& camera = w.create("Camera1");
        camera.set_tag("MainCamera");
        camera.transform().set_position({0, 12, 0});
        camera.transform().set_euler_angles({90, 0, 0});
        camera.add_component<qv::Camera>();
        w.create("UI Root").add_component<GamePlayScript>();
        if (with_thief_) w.instantiate("_Player");
        if (extras_) extras_(w);
    }

    Extras extras_;
    bool with_thief_ = true;
};

}  // namespace thief_test
