// Bullet: one shot of a machine gun. Flies straight along its facing at the thief's height; the
// first solid thing it touches spends it, and if that is the thief the attempt is over.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

class GamePlayScript;

/// On the bullet template, with a solid box collider on a body of its own and a renderer. Ignores
/// every power and the movement hold.
class Bullet : public qv::Component {
  public:
    static constexpr const char* type_name = "Bullet";
    static void describe(qv::TypeBuilder<Bullet>& t);

    float speed = 10.0f;  // world units per second
    qv::Ref<GamePlayScript> gameplayscript;

    void start() override;
    void update() override;
    void on_collision_enter(qv::Collider& other) override;

    /// Removes the bullet (a delayed call, 3 s after it was spent).
    void destroy();

  private:
    bool spent_ = false;
};
