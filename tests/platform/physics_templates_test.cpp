// Object templates set every collider and body field by name, and what they build takes part.
#include "platform/core/world.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using qv::Vec3;

// Builds one object from a JSON template on disk and checks that the values written there arrive
// on the components. Type registration, the physics service and the asset root are all in place
// before the template is instantiated by name. The second half moves from stored fields to
// behaviour: it counts the active colliders, enables the box and casts a ray at it.
constexpr const char* kGate = R"({
  "name": "gate",
  "components": [
    {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
    {"type": "BoxCollider", "center": [0, 1, 0], "size": [2, 3, 4], "isTrigger": true, "enabled": false},
    {"type": "SphereCollider", "radius": 0.25},
    {"type": "CapsuleCollider", "radius": 0.3, "height": 1.5, "direction": 2},
    {"type": "CylinderCollider", "radius": 0.7, "height": 0.5},
    {"type": "PlaneCollider", "enabled": false},
    {"type": "MeshCollider", "isTrigger": true}
  ]
})";

TEST(PhysicsTemplates, SetEveryFieldByName) {
    qv::register_physics_types();
    const char* tmp = std::getenv("QV_TEST_TMP");
    fs::path root =
        (tmp ? fs::path(tmp) : fs::temp_directory_path()) / ("physics_templates." + std::to_string(getpid()));
    fs::create_directories(root / "templates");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before instantiate looks for it.
    std::ofstream(root / "templates" / "gate.json") << kGate;

    qv::World world{1};
    world.install(std::make_shared<qv::PhysicsWorld>());
    world.templates().set_asset_root(root);
    qv::GameObject* gate = world.instantiate("gate");
    ASSERT_NE(gate, nullptr);

    auto* body = gate->get_component<qv::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->is_kinematic());
    auto* box = gate->get_component<qv::BoxCollider>();
    EXPECT_EQ(box->center, Vec3(0, 1, 0));
    EXPECT_EQ(box->size, Vec3(2, 3, 4));
    EXPECT_TRUE(box->is_trigger());
    EXPECT_FALSE(box->enabled());
    EXPECT_EQ(gate->get_component<qv::SphereCollider>()->radius, 0.25f);
    auto* capsule = gate->get_component<qv::CapsuleCollider>();
    // Exact equality works because the decimal in the template, narrowed to float, gives the same
    // value as the literal here.
    EXPECT_EQ(capsule->radius, 0.3f);
    EXPECT_EQ(capsule->height, 1.5f);
    EXPECT_EQ(capsule->direction, 2);
    EXPECT_EQ(gate->get_component<qv::CylinderCollider>()->radius, 0.7f);
    EXPECT_FALSE(gate->get_component<qv::PlaneCollider>()->enabled());
    EXPECT_TRUE(gate->get_component<qv::MeshCollider>()->is_trigger());
    // The box is still disabled here, so a collider is tied to the body on its object whether or
    // not it is enabled.
    EXPECT_EQ(gate->get_component<qv::BoxCollider>()->attached_rigidbody(), body);

    // Everything enabled takes part as soon as the template is built: sphere, capsule, cylinder
    // and mesh, but not the disabled box and plane.
    auto& physics = *world.find_service<qv::PhysicsWorld>();
    // Six colliders less the disabled box and plane leaves four; the mesh counts although it is a
    // trigger.
    EXPECT_EQ(physics.active_collider_count(), 4);
    box->set_enabled(true);
    qv::RaycastHit hit;
    // The box is centred on z = 0 and 4 deep, so its near face is at z = -2, and a ray from z = -9
    // meets it after 7 units, well inside the range of 20. No step runs after set_enabled, so the
    // change must count at once, and the box is hit although it is a trigger.
    ASSERT_TRUE(physics.raycast(Vec3(0, 1, -9), Vec3(0, 0, 1), 20.0f, hit));
    EXPECT_EQ(hit.collider.get(), box);
    EXPECT_NEAR(hit.distance, 7.0f, 1e-5f);
    fs::remove_all(root);
}

}  // namespace
