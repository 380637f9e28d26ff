// The first cards of the level-2 and level-3 tutorials, each with the free power-up it teaches.
#include "level/level_controller.h"
#include "level/level_helpers.h"
#include "platform/core/world.h"
#include "platform/store/prefs.h"

using namespace level_detail;

namespace {

// One more of a power-up, in the game state and in the store at once.
void gift(qv::Prefs& prefs, const char* key, int32_t& field) {
    field = prefs.get_int(key) + 1;
    prefs.set_int(key, field);
}

}  // namespace

qv::Routine level_controller::camera_power_tut_routine() {
    co_await qv::wait_seconds(2);
    show(powers, true);
    gift(prefs(), "invisiblePowerValue", GamePlayScript::invisiblePowerValue);
    hold() = true;
    show(find_child(Panel_tutorial, "tut_level2_vision"), true);
}

qv::Routine level_controller::noiseDect_tut_routine() {
    co_await qv::wait_seconds(3);
    show(powers, true);
    gift(prefs(), "noisePowerValue", GamePlayScript::noisePowerValue);
    hold() = true;
    show(find_child(Panel_tutorial, "tut_level3_noiseDect"), true);
}
