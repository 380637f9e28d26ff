#include "hazards/bullet.h"

#include "hazards/machine_gun.h"
#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/colliders.h"
#include "platform/render/renderers.h"
#include "state/capture_record.h"
#include "state/game_play_script.h"

namespace {

// A spent bullet lingers this long, hidden, before it goes.
constexpr double kSpentLife = 3.0;
// Bullets fly at the thief's height whatever the muzzle's.
constexpr float kFlightHeight = 0.5f;

}  // namespace

void Bullet::describe(qv::TypeBuilder<Bullet>& t) {
    t.field("speed", &Bullet::speed).op("destroy", &Bullet::destroy);
}

void Bullet::start() {
    const qv::Vec3 p = transform().position();
    transform().set_position(qv::Vec3(p.x, kFlightHeight, p.z));
    if (qv::GameObject* root = world().find("UI Root"))
        gameplayscript = root->get_component<GamePlayScript>();
    if (!gameplayscript) qv::log::error("Bullet: no game state on \"UI Root\"");
}

void Bullet::update() {
    transform().translate(qv::Vec3(0, 0, speed * time().delta_time()), qv::Space::Self);
}

void Bullet::on_collision_enter(qv::Collider& other) {
    if (other.game_object().compare_tag("Player") && !MachineGun::isHit) {
        MachineGun::isHit = true;
        CaptureRecord::report(CaptureCause::Gun, game_object());
        GamePlayScript::isLevelOver = true;
    }
    // A wall and the thief may be reported in the same step: each is judged, the bullet is spent once.
    if (spent_) return;
    spent_ = true;
    if (auto* r = game_object().get_component<qv::Renderer>()) r->set_enabled(false);
    if (auto* box = game_object().get_component<qv::BoxCollider>()) box->set_enabled(false);
    invoke("destroy", kSpentLife);
}

void Bullet::destroy() {
    world().destroy(game_object());
}
