#include "scenes/meta_demo_scene.h"

#include "menus/sound_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_root.h"
#include "scenes/store_panel.h"
#include "state/game_play_script.h"

namespace quorvik {

void build_meta_demo_scene(qv::World& world) {
    ensure_sound_controller(world);
    qv::GameObject& camera = world.create("Camera");
    camera.set_tag("MainCamera");
    camera.transform().set_position({0, 12, 0});
    camera.transform().set_euler_angles({90, 0, 0});
    camera.add_component<qv::Camera>();

    qv::GameObject& root = world.create("UI Root");
    root.add_component<qv::UiRoot>();
    // The stored defaults (1000 coins on a fresh save) are in place before the store reads them.
    root.add_component<GamePlayScript>().LoadGameState();
    build_store_panel(world, root, {});
}

}  // namespace quorvik
