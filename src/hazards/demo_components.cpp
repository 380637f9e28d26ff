/*
 * Holds unrelated samples: button actions that load scenes by name, a typewriter replay, and
 * start-up code that logs a jagged table and a virtual call. None of them shares state with
 * another.
 */
#include "hazards/demo_components.h"

#include <memory>

#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/ui/label.h"
#include "platform/ui/typewriter_effect.h"

void HomePageScript::describe(qv::TypeBuilder<HomePageScript>& t) {
    t.op("Level_1", &HomePageScript::Level_1)
        .op("Level_2", &HomePageScript::Level_2)
        .op("Level_3", &HomePageScript::Level_3)
        .op("Level_4", &HomePageScript::Level_4);
}

void HomePageScript::Level_1() {
    world().load_scene("Level_1");
}
void HomePageScript::Level_2() {
    world().load_scene("Level_2");
}
void HomePageScript::Level_3() {
    world().load_scene("Level_3");
}
void HomePageScript::Level_4() {
    world().load_scene("Level_4");
}

void TestEffect::describe(qv::TypeBuilder<TestEffect>& t) {
    t.field("Label", &TestEffect::Label).op("Restart", &TestEffect::Restart).op("EE", &TestEffect::EE);
}

void TestEffect::Restart() {
    qv::Label* label = Label.get();
    // A lost label and a label without a typewriter both end as null here, so the one check below
    // covers them.
    qv::TypewriterEffect* typewriter =
        label ? label->game_object().get_component<qv::TypewriterEffect>() : nullptr;
    if (!typewriter) {
        qv::log::error("TestEffect on \"{}\": no typewriter label", game_object().name());
        return;
    }
    // Finishing first completes any typing still under way, so the restart begins from a settled
    // label.
    typewriter->finish();
    typewriter->restart();
}

void TestEffect::EE() {
    qv::log::debug("gg");
}

void testJagg::start() {
    // The rows differ in length, so the four lines logged are 2, 3, 7 and 5.
    table = {{5, 1, 1}, {1, 2, 3, 4, 5, 6, 7}};
    qv::log::debug("{}", table.size());
    qv::log::debug("{}", table[0].size());
    qv::log::debug("{}", table[1].size());
    qv::log::debug("{}", table[0][0]);
}

void Humanoid::A() {
    qv::log::debug(" i m in Humanoid Class ");
}

void Enemy::A() {
    // The qualified name bypasses virtual dispatch; a plain A() would call this same override
    // without end.
    Humanoid::A();
    qv::log::debug(" i m in Enemy Class ");
}

void Orc::A() {
    qv::log::debug(" i m in Orc Class ");
}

void Test::start() {
    std::unique_ptr<Humanoid> orc = std::make_unique<Orc>();
    // The call goes through a base pointer but dispatches to Orc, so only Orc's line is logged.
    orc->A();
}

void Images::describe(qv::TypeBuilder<Images>& t) {
    t.field("textures", &Images::textures).field("skin", &Images::skin);
}
