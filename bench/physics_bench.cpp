// One physics frame of a busy level: 200 walls, 50 triggers, a thief walking among them and
// 100 guard rays; plus the step and the rays on their own, to see where the time goes.
#include "platform/core/world.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

using qv::Vec3;

struct Level {
    Level() {
        physics = &world.install(std::make_shared<qv::PhysicsWorld>());
        for (int i = 0; i < 200; ++i) {  // a 20 × 10 grid of crates, 3 m apart
            qv::GameObject& crate = world.create("Crate");
            crate.transform().set_position(Vec3(3.0f * (i % 20), 0, 3.0f * (i / 20)));
            crate.add_component<qv::BoxCollider>().size = Vec3(1, 2, 1);
        }
        for (int i = 0; i < 50; ++i) {  // trigger zones between them
            qv::GameObject& zone = world.create("Zone");
            zone.transform().set_position(Vec3(1.5f + 3.0f * (i % 10), 0, 1.5f + 3.0f * (i / 10)));
            auto& c = zone.add_component<qv::SphereCollider>();
            c.radius = 1.0f;
            c.isTrigger = true;
        }
        thief = &world.create("Thief");
        thief->add_component<qv::Rigidbody>();
        thief->add_component<qv::CapsuleCollider>().radius = 0.3f;
        thief->transform().set_position(Vec3(1.5f, 0, 1.5f));
    }

    // The thief walks a circle through the crates, so contacts begin and end as it goes.
    void move_thief() {
        ++frame;
        float a = 0.02f * static_cast<float>(frame);
        thief->transform().set_position(Vec3(13.5f + 8.0f * std::cos(a), 0, 13.5f + 8.0f * std::sin(a)));
    }
    int cast_rays() {
        int hits = 0;
        qv::RaycastHit hit;
        for (int i = 0; i < 100; ++i) {
            float a = 0.0628f * static_cast<float>(i);
            Vec3 from(1.5f + 3.0f * (i % 10), 0.5f, 1.5f + 3.0f * (i / 10));
            hits += qv::raycast(world, from, Vec3(std::sin(a), 0, std::cos(a)), 12.0f, hit);
        }
        return hits;
    }

    qv::World world{1};
    qv::PhysicsWorld* physics = nullptr;
    qv::GameObject* thief = nullptr;
    int frame = 0;
};

void BM_PhysicsFrame(benchmark::State& state) {
    Level level;
    for (auto _ : state) {
        level.move_thief();
        level.world.step();
        benchmark::DoNotOptimize(level.cast_rays());
    }
}
BENCHMARK(BM_PhysicsFrame)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepOnly(benchmark::State& state) {
    Level level;
    for (auto _ : state) {
        level.move_thief();
        level.physics->physics_step(level.world, 1.0f / 60.0f);
    }
}
BENCHMARK(BM_PhysicsStepOnly)->Unit(benchmark::kMicrosecond);

void BM_PhysicsHundredRays(benchmark::State& state) {
    Level level;
    level.world.step();
    for (auto _ : state) benchmark::DoNotOptimize(level.cast_rays());
}
BENCHMARK(BM_PhysicsHundredRays)->Unit(benchmark::kMicrosecond);

// The worst case for rays: something moves before every cast, so each one re-reads the scene.
void BM_PhysicsRayAfterAMove(benchmark::State& state) {
    Level level;
    level.world.step();
    qv::RaycastHit hit;
    for (auto _ : state) {
        level.move_thief();
        benchmark::DoNotOptimize(qv::raycast(level.world, Vec3(1.5f, 0.5f, 1.5f), Vec3(1, 0, 1), 12.0f, hit));
    }
}
BENCHMARK(BM_PhysicsRayAfterAMove)->Unit(benchmark::kMicrosecond);

}  // namespace
