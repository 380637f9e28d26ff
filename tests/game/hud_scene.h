// A small gameplay scene for the head-up display's and the pick-ups' tests: the camera looking down,
// "UI Root" with the game state and the whole display, a stand-in thief (or the real one), the sound
// controller, physics, plus whatever a test adds.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "hazards/money_found.h"
#include "menus/sound_controller.h"
#include "platform/audio/audio_system.h"
#include "platform/core/world.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "platform/ui/animator.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_types.h"
#include "powerups/hud_script.h"
#include "scenes/mode1_hud.h"
#include "state/game_play_script.h"
#include "support/harness.h"

namespace hud_test {

/// What the scene holds besides the display.
enum class Thief { StandIn, Real, None };

/// Builds the scene "hud_test" and opens it; `extras` runs inside the build, after the thief.
class HudScene {
  public:
    using Extras = std::function<void(qv::World&)>;

    explicit HudScene(Extras extras = {}, Thief thief = Thief::StandIn)
        : extras_(std::move(extras)), thief_(thief) {
        qv::register_physics_types();
        qv::register_ui_types();
        if (!world().find_service<qv::PhysicsWorld>()) world().install(std::make_shared<qv::PhysicsWorld>());
        ensure_sound_controller(world());
        world().scenes().register_scene("hud_test", [this](qv::World& w) { build(w); });
    }

    /// Builds the scene now.
    bool open() { return h.open("hud_test"); }

    /// Writes the level's seconds into "TimerLabel" and switches the display on, as the level
    /// controller does when it places a level; the display starts in the next frame.
    void start_hud(const std::string& seconds = "45") {
        set_text("TimerLabel", seconds);
        hud().set_enabled(true);
        h.step();
    }

    quorvik::test::Harness h;

    qv::World& world() { return h.world(); }
    qv::Prefs& prefs() { return h.prefs(); }
    qv::GameObject& ui_root() { return *h.find_any("UI Root"); }
    HUDScript& hud() { return *ui_root().get_component<HUDScript>(); }
    GamePlayScript& gps() { return *ui_root().get_component<GamePlayScript>(); }
    /// The object at a path from the scene's roots, active or not (must exist).
    qv::GameObject& at(const std::string& path) {
        qv::GameObject* go = h.find_any(path);
        if (!go) throw std::runtime_error("no object " + path);
        return *go;
    }
    std::string text(const std::string& path) { return at(path).get_component<qv::Label>()->text; }
    void set_text(const std::string& path, const std::string& t) {
        at(path).get_component<qv::Label>()->text = t;
    }
    float fill(const std::string& path) { return at(path).get_component<qv::Sprite>()->fill_amount(); }
    int heard(const char* clip) { return world().service<qv::AudioSystem>().heard(clip); }

  private:
    void build(qv::World& w) {
        qv::GameObject& camera = w.create("Camera1");
        camera.set_tag("MainCamera");
        camera.transform().set_position({0, 12, 0});
        camera.transform().set_euler_angles({90, 0, 0});
        camera.add_component<qv::Camera>();

        qv::GameObject& root = w.create("UI Root");
        root.add_component<qv::UiRoot>();
        root.add_component<GamePlayScript>();
        build_mode1_hud(w, root);

        if (thief_ == Thief::StandIn) {
            qv::GameObject& thief = w.create("_Player");
            thief.set_tag("Player");
            thief.add_component<qv::SpriteRenderer>();
            qv::GameObject& base = w.create("base", &thief.transform());
            base.add_component<qv::MeshRenderer>();
        } else if (thief_ == Thief::Real) {
            w.instantiate("_Player");
        }
        if (extras_) extras_(w);
    }

    Extras extras_;
    Thief thief_;
};

}  // namespace hud_test
