/*
 * Turns button presses into page changes and purchases, all by way of one page index from 0 to 5
 * that picks the matching entries in store_pages() and kPageFields. start() fills the object
 * references that the handlers then work through. buy() leaves the decision to buy_power(), which
 * works on the stored values; the results are read back from the prefs into the GamePlayScript
 * statics and the labels. A prompt closes in two steps: the button sets its animator's "exit"
 * flag, and a routine hides the object after the wait.
 */
#include "menus/store_script.h"

#include <string>

#include "menus/sound_controller.h"
#include "menus/store_purchase.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/store/prefs.h"
#include "platform/ui/animator.h"
#include "platform/ui/label.h"
#include "state/game_play_script.h"
#include "state/prefs_codec.h"

namespace {

// The prompts' closing animations play for this long before they are hidden.
constexpr double kPromptExitSeconds = 0.3;
// The wait of the two page-turning routines only; the page buttons turn the page at once.
constexpr double kDelayedPageSeconds = 0.5;

// The depth-first search below `root`, active or not, for the first object called `name`.
qv::GameObject* descendant(const qv::GameObject& root, std::string_view name) {
    // The root itself is not tested. A child's whole subtree is searched before its next sibling,
    // so of two objects with the same name the one in the earlier branch wins, even when it lies
    // deeper.
    for (qv::Transform* child : root.transform().children()) {
        qv::GameObject& go = child->game_object();
        if (go.name() == name) return &go;
        if (qv::GameObject* below = descendant(go, name)) return below;
    }
    return nullptr;
}

// The mute state comes in as a value, so a caller can read it once and use it for whichever sound
// follows. With no SoundController instance the sound is dropped.
void play(bool muted, void (SoundController::*sound)()) {
    if (muted) return;
    if (SoundController* sc = SoundController::INSTANCE.get()) (sc->*sound)();
}

// A null object or one without a Label is skipped, which lets callers pass a reference's get()
// unchecked.
void set_text(qv::GameObject* go, int32_t value) {
    if (!go) return;
    if (auto* label = go->get_component<qv::Label>()) label->text = std::to_string(value);
}

}  // namespace

// Row i, field i of kPageFields and the number in the matching buy button must stay in step. Index
// 4, for example, is the page "laser_range_power_up", bought through laser_range_buy_btn(), and it
// raises "shieldPowerValue". Moving a row alone would sell one power-up from another's page. The
// last column points at the game's own variables, so a write through it changes them directly.
const std::array<StorePage, 6>& store_pages() {
    static const std::array<StorePage, 6> pages = {{
        {"double_powerUp", "gluePowerValue", &GamePlayScript::gluePowerValue},
        {"freeze_powerUP", "allFreezePowerValue", &GamePlayScript::allFreezePowerValue},
        {"hide_camera_power_up", "invisiblePowerValue", &GamePlayScript::invisiblePowerValue},
        {"extra_life_power_up", "extraLifeValue", &GamePlayScript::extraLifeValue},
        {"laser_range_power_up", "shieldPowerValue", &GamePlayScript::shieldPowerValue},
        {"noise_power_up", "noisePowerValue", &GamePlayScript::noisePowerValue},
    }};
    return pages;
}

// The names are plain text that the compiler cannot check against their users. sryNoBtn() and
// itemOwned_okbtn() pass two of them to start_routine(), so a renamed routine has to be changed
// there as well.
void store_script::describe(qv::TypeBuilder<store_script>& t) {
    t.op("doublePower_nxtBtn", &store_script::doublePower_nxtBtn)
        .op("freeze_back_btn", &store_script::freeze_back_btn)
        .op("freeze_next_btn", &store_script::freeze_next_btn)
        .op("hide_camera_back_btn", &store_script::hide_camera_back_btn)
        .op("hide_camera_next_btn", &store_script::hide_camera_next_btn)
        .op("extra_life_back_btn", &store_script::extra_life_back_btn)
        .op("extra_life_next_btn", &store_script::extra_life_next_btn)
        .op("laser_range_back_btn", &store_script::laser_range_back_btn)
        .op("laser_range_next_btn", &store_script::laser_range_next_btn)
        .op("noise_power_back_btn", &store_script::noise_power_back_btn)
        .op("double_power_coroutine", &store_script::double_power_coroutine)
        .op("freeze_back_coroutine", &store_script::freeze_back_coroutine)
        .op("double_power_buy_btn", &store_script::double_power_buy_btn)
        .op("freeze_power_buy_btn", &store_script::freeze_power_buy_btn)
        .op("hide_camera_buy_btn", &store_script::hide_camera_buy_btn)
        .op("extra_life_buy_btn", &store_script::extra_life_buy_btn)
        .op("laser_range_buy_btn", &store_script::laser_range_buy_btn)
        .op("noise_power_buy_btn", &store_script::noise_power_buy_btn)
        .op("sryNoBtn", &store_script::sryNoBtn)
        .op("sryNoExit_coroutine", &store_script::sryNoExit_coroutine)
        .op("itemOwned_okbtn", &store_script::itemOwned_okbtn)
        .op("itemOwnedExit_coroutine", &store_script::itemOwnedExit_coroutine);
}

qv::GameObject* store_script::find_named(const char* name) const {
    // The panel's own objects first: the gameplay scene and the home scene each hold one store,
    // and a prompt may be hidden when the store starts.
    if (qv::GameObject* mine = descendant(game_object(), name)) return mine;
    // Reached only when nothing below the panel has the name. If this search fails too, the
    // reference stays null, and the code that uses it skips that object.
    qv::GameObject* go = world().find(name);
    if (!go) qv::log::error("store_script: no object \"{}\" in the scene", name);
    return go;
}

// The page fields in the order of store_pages().
constexpr qv::Ref<qv::GameObject> store_script::*kPageFields[] = {
    &store_script::double_powerUp,       &store_script::freeze_powerUP,
    &store_script::hide_camera_power_up, &store_script::extra_life_power_up,
    &store_script::laser_range_power_up, &store_script::noise_power_up};

// The range is tested before the table is read, so -1 or 6 gives null instead of an access outside
// kPageFields.
qv::GameObject* store_script::page(int index) const {
    return index >= 0 && index < 6 ? (this->*kPageFields[index]).get() : nullptr;
}

// Without a prefs service the store counts as not muted.
bool store_script::muted() const {
    const qv::Prefs* prefs = world().find_service<qv::Prefs>();
    return prefs && PrefsCodec::LoadBool(*prefs, "isMute");
}

void store_script::start() {
    for (size_t i = 0; i < store_pages().size(); ++i)
        this->*kPageFields[i] = find_named(store_pages()[i].page);
    // The prompts and the balance label are looked up before they are hidden or filled below,
    // because those steps silently skip a null reference.
    sryPrompt = find_named("sry_prompt");
    itemOwnedPrompt = find_named("itemOwnedPrompt");
    total_cash_lbl = find_named("total_cash");
    if (auto* p = sryPrompt.get()) p->set_active(false);
    if (auto* p = itemOwnedPrompt.get()) p->set_active(false);
    show_cash();
    // The counts in the order the store has always filled them: shield, glue, freeze,
    // invisibility, extra time, noise.
    for (int i : {4, 0, 1, 2, 3, 5}) show_count(i);
    // Silent, since no button was pressed to get here.
    show_page(0, false);
    show_cash();
}

void store_script::on_enable() {
    // Looked up again here, so showing the balance does not depend on start() having filled the
    // reference.
    total_cash_lbl = find_named("total_cash");
    show_cash();
}

void store_script::show_cash() {
    const qv::Prefs* prefs = world().find_service<qv::Prefs>();
    set_text(total_cash_lbl.get(), prefs ? prefs->get_int("Total_cash") : 0);
}

// Each page has its own child "quantity", so the label is searched below that page and not in the
// whole scene.
void store_script::show_count(int index) {
    qv::GameObject* p = page(index);
    const qv::Prefs* prefs = world().find_service<qv::Prefs>();
    if (!p || !prefs) return;
    set_text(p->find_child("quantity"), prefs->get_int(store_pages()[static_cast<size_t>(index)].stock_key));
}

// No current page is remembered. Each button names its target, and the loop sets all six pages, so
// the outcome is the same whichever page was up before. An index outside 0 to 5 would hide them
// all.
void store_script::show_page(int index, bool with_sound) {
    if (with_sound) play(muted(), &SoundController::Play_btnSound);
    for (int i = 0; i < 6; ++i)
        if (qv::GameObject* p = page(i)) p->set_active(i == index);
}

// Glue to freeze and back are silent; every other page turn clicks.
void store_script::doublePower_nxtBtn() {
    show_page(1, false);
}
void store_script::freeze_back_btn() {
    show_page(0, false);
}
void store_script::freeze_next_btn() {
    show_page(2, true);
}
void store_script::hide_camera_back_btn() {
    show_page(1, true);
}
void store_script::hide_camera_next_btn() {
    show_page(3, true);
}
void store_script::extra_life_back_btn() {
    show_page(2, true);
}
void store_script::extra_life_next_btn() {
    show_page(4, true);
}
void store_script::laser_range_back_btn() {
    show_page(3, true);
}
void store_script::laser_range_next_btn() {
    show_page(5, true);
}
void store_script::noise_power_back_btn() {
    show_page(4, true);
}

// The store also opens over a paused level, where game time stands still: its waits are real time.
qv::Routine store_script::double_power_coroutine() {
    co_await qv::wait_realtime(kDelayedPageSeconds);
    show_page(1, false);
}

qv::Routine store_script::freeze_back_coroutine() {
    co_await qv::wait_realtime(kDelayedPageSeconds);
    show_page(0, false);
}

// The index is not checked before it reaches the table; the six buy buttons pass 0 to 5. With 1200
// coins and 2 in stock, buy_power() stores 700 and 3, and both figures then go to the game state
// and the labels. With 499 coins nothing is stored and the prompt opens.
void store_script::buy(int index) {
    qv::Prefs* prefs = world().find_service<qv::Prefs>();
    if (!prefs) return;
    const bool silent = muted();
    const StorePage& item = store_pages()[static_cast<size_t>(index)];
    const PurchaseResult result = buy_power(*prefs, item.stock_key);
    if (result == PurchaseResult::TooFewCoins) {
        play(silent, &SoundController::PlaypromptCome);
        if (auto* anim = sryPrompt_anim.get()) anim->set_bool("exit", false);  // it closed last time
        if (auto* p = sryPrompt.get()) p->set_active(true);
        return;
    }
    // What remains here is Refused: nothing changed and buy_power() has already logged why, so
    // there is neither sound nor prompt.
    if (result != PurchaseResult::Bought) return;
    play(silent, &SoundController::Play_btnSound);
    // Read back from the prefs and not computed from the old static, because the purchase was
    // judged on the stored balance, which the static need not match.
    GamePlayScript::Total_cash = prefs->get_int("Total_cash");
    *item.stock = prefs->get_int(item.stock_key);
    show_cash();
    show_count(index);
}

// Only starts the closing. The object stays active so that its animation can be seen, and the
// routine hides it afterwards.
void store_script::sryNoBtn() {
    play(muted(), &SoundController::PlaypromptExit);
    if (auto* anim = sryPrompt_anim.get()) anim->set_bool("exit", true);
    start_routine("sryNoExit_coroutine");
}

qv::Routine store_script::sryNoExit_coroutine() {
    co_await qv::wait_realtime(kPromptExitSeconds);
    // The reference is read after the wait, so a prompt destroyed in the meantime is skipped.
    if (auto* p = sryPrompt.get()) p->set_active(false);
}

// The same two steps as sryNoBtn(), on this prompt's own animator.
void store_script::itemOwned_okbtn() {
    if (auto* anim = itemOwnedPrompt_anim.get()) anim->set_bool("exit", true);
    start_routine("itemOwnedExit_coroutine");
}

qv::Routine store_script::itemOwnedExit_coroutine() {
    co_await qv::wait_realtime(kPromptExitSeconds);
    if (auto* p = itemOwnedPrompt.get()) p->set_active(false);
}
