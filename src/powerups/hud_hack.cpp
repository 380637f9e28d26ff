// The terminal hack on the head-up display: the bar that fills while the thief leans on a terminal,
// and the four-character keypad.
#include <algorithm>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "powerups/hud_script.h"
#include "powerups/hud_widgets.h"
#include "state/game_play_script.h"

namespace {

// Counted per frame, not per second: the bar fills in 101 frames and drains from full in 20.
constexpr float kFillStep = 0.01f;
constexpr float kDrainStep = 0.05f;

// Depth first below `root`, inactive objects included.
qv::GameObject* find_below(qv::GameObject& root, std::string_view name) {
    // Each child is tested before its own subtree is searched, and the first match in child order
    // wins, so a repeated name yields the earliest one. `root` itself is never compared.
    for (qv::Transform* child : root.transform().children()) {
        qv::GameObject& go = child->game_object();
        if (go.name() == name) return &go;
        if (qv::GameObject* found = find_below(go, name)) return found;
    }
    return nullptr;
}

}  // namespace

void HUDScript::setup_hack_bar() {
    qv::GameObject* ui_root = world().find("UI Root");
    BaseBar = ui_root ? ui_root->find_child("Panel_GamePlay/BaseBar") : nullptr;
    BarToFill = BaseBar ? BaseBar->find_child("BarToFill") : nullptr;
    if (!BarToFill)
        qv::log::error("HUDScript: no \"UI Root/Panel_GamePlay/BaseBar/BarToFill\" for the hack bar");
    hud_ui::set_fill(BarToFill.get(), 0);

    // The keypad may already be hidden in the scene; it is still found under the display.
    auto named = [this](const char* name) -> qv::GameObject* {
        // The world search goes first; the search below this object covers inactive ones. A name
        // that neither finds is logged and its Ref is left null.
        if (qv::GameObject* go = world().find(name)) return go;
        qv::GameObject* found = find_below(game_object(), name);
        if (!found) qv::log::error("HUDScript: no \"{}\" for the keypad", name);
        return found;
    };
    PasswordSystemManager = named("PasswordSystemManager");
    PasswordLabel_0 = named("PasswordLabel_0");
    PasswordLabel_1 = named("PasswordLabel_1");
    PasswordLabel_2 = named("PasswordLabel_2");
    PasswordLabel_3 = named("PasswordLabel_3");
    if (qv::GameObject* panel = PasswordSystemManager.get()) panel->set_active(false);
}

void HUDScript::ComputerHackingBar(bool isActivate) {
    qv::GameObject* fill_bar = BarToFill.get();
    if (!fill_bar) return;
    // The sprite's fill amount is the only record of the hack's progress. It is read back each
    // frame, so leaving the terminal drains the bar from wherever the fill stopped.
    const float amount = hud_ui::fill(fill_bar);
    if (isActivate) {
        if (qv::GameObject* base = BaseBar.get()) base->set_active(true);
        // The clamp makes the last step land on exactly 1, for example from 0.995 + 0.01, and the
        // equality test below relies on that.
        hud_ui::set_fill(fill_bar, std::min(amount + kFillStep, 1.0f));
        if (hud_ui::fill(fill_bar) == 1.0f)
            if (GamePlayScript* state = gps.get()) state->isComputerHackPowerAmount = 1;
    } else if (amount > 0) {
        // The same clamp at the empty end: 0.03 - 0.05 becomes 0, the base is hidden, and later
        // idle frames skip this branch because `amount` is 0.
        hud_ui::set_fill(fill_bar, std::max(amount - kDrainStep, 0.0f));
        if (hud_ui::fill(fill_bar) == 0.0f)
            if (qv::GameObject* base = BaseBar.get()) base->set_active(false);
    }
}

void HUDScript::OnPasswordClick(qv::GameObject& button) {
    const std::string& name = button.name();
    const size_t cut = name.find('_');
    if (cut == std::string::npos) {
        qv::log::error("HUDScript: keypad button \"{}\" has no \"_\" before its character", name);
        return;
    }
    // "key_7" has its first "_" at 3 and no second, so the rest, "7", is taken. In "key_7_b" the
    // second one at 5 gives a length of 5 - 3 - 1 = 1, again "7".
    const size_t end = name.find('_', cut + 1);
    const std::string character =
        name.substr(cut + 1, end == std::string::npos ? std::string::npos : end - cut - 1);
    const int32_t k = PasswordCounter;
    // Counted even when no label is left: the first four presses fill labels 0 to 3, a fifth has k
    // = 4 and only raises the counter.
    PasswordCounter += 1;
    const qv::Ref<qv::GameObject>* labels[] = {&PasswordLabel_0, &PasswordLabel_1, &PasswordLabel_2,
                                               &PasswordLabel_3};
    if (k >= 0 && k < 4) hud_ui::set_text(labels[k]->get(), character, "PasswordLabel_" + std::to_string(k));
}
