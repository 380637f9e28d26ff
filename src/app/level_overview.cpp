#include "app/level_overview.h"

#include "app/game.h"
#include "app/options.h"
#include "hazards/camera_movement.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

namespace quorvik {
namespace {

// The walls stand around the floor's edge; the frame takes them in too.
constexpr float kWallAllowance = 0.75f;
// The height the level is framed at: the thief's, halfway up the walls.
constexpr float kFramedHeight = 0.5f;
// The overview's own field of view, narrow so that the level is drawn nearly flat, as a plan. It is
// set here, after the gameplay framing has fitted its view to the camera's height: framed from the
// camera's view, each lift of the camera narrowed that view and called for a higher lift the next
// frame, until the level lay beyond the far plane and the picture was empty.
constexpr float kFieldOfView = 10.0f;

}  // namespace

void LevelOverview::render(qv::World& world) {
    qv::Camera* camera = qv::Camera::main(world);
    if (!camera) return;
    qv::Vec2 lo(1e9f), hi(-1e9f);
    for (qv::GameObject* floor : world.find_all_with_tag("floor")) {
        // The floor is a unit box scaled to the level, lying flat.
        const qv::Vec3 centre = floor->transform().position(), size = floor->transform().lossy_scale();
        lo = glm::min(lo, qv::Vec2(centre.x - size.x / 2, centre.z - size.z / 2));
        hi = glm::max(hi, qv::Vec2(centre.x + size.x / 2, centre.z + size.z / 2));
    }
    if (lo.x > hi.x) return;  // no level placed yet
    lo -= kWallAllowance;
    hi += kWallAllowance;
    for (auto* follow : camera->game_object().get_components<cameraMovement>()) follow->set_enabled(false);

    const qv::Vec2 screen = camera->screen_size();
    camera->fieldOfView = kFieldOfView;
    const float tan_half = std::tan(kFieldOfView * 0.5f * qv::kDegToRad);
    // Distance at which the span fits the screen less its margins, across and up.
    const float across =
        (hi.x - lo.x) / (2 * tan_half * (screen.x / screen.y) * (1 - 2 * kSideMargin / 1280));
    const float up = (hi.y - lo.y) / (2 * tan_half * (1 - 2 * kEndMargin / 720));
    qv::Transform& t = camera->transform();
    t.set_position({(lo.x + hi.x) / 2, kFramedHeight + std::max(across, up), (lo.y + hi.y) / 2});
    t.set_euler_angles({90, 0, 0});
}

void install_level_overview(Game& game, const Options& options) {
    if (options.overview) game.world().install<LevelOverview>(std::make_shared<LevelOverview>());
}

}  // namespace quorvik
