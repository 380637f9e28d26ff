// store_script: the power-up store panel, in the home scene and in the gameplay scene alike. Six
// pages, one per power-up, stepped through with next and back buttons; each sells its power-up for
// 500 coins, or opens the not-enough-coins prompt.
#pragma once

#include <array>
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace qv {
class Animator;
class GameObject;
}  // namespace qv

/// One page of the store: its scene object, and the power-up it sells. The page names do not
/// match what they sell; this mapping is the binding one.
struct StorePage {
    const char* page;       // the page's object name
    const char* stock_key;  // the stored count it raises
    int32_t* stock;         // the game-state copy of that count
};

/// The six pages in their fixed order: glue, freeze, invisibility, extra time, shield, noise.
const std::array<StorePage, 6>& store_pages();

/// Drives the store panel it sits on. Its objects are found by name at start, below the panel
/// first; the two prompt controllers are set by the scene.
class store_script : public qv::Component {
  public:
    static constexpr const char* type_name = "store_script";
    static void describe(qv::TypeBuilder<store_script>& t);

    qv::Ref<qv::GameObject> double_powerUp, freeze_powerUP, hide_camera_power_up, extra_life_power_up,
        laser_range_power_up, noise_power_up;
    qv::Ref<qv::GameObject> total_cash_lbl;   // "total_cash": the coin balance
    qv::Ref<qv::GameObject> sryPrompt;        // "sry_prompt": not enough coins
    qv::Ref<qv::GameObject> itemOwnedPrompt;  // "itemOwnedPrompt"
    qv::Ref<qv::Animator> sryPrompt_anim, itemOwnedPrompt_anim;

    /// Store start: finds the objects, hides the prompts, shows the balance, the counts and page 1.
    void start() override;
    /// Store shown: the balance again (the page and the counts stay as they were).
    void on_enable() override;

    // ---- Page buttons; each shows exactly one page ----
    void doublePower_nxtBtn();
    void freeze_back_btn();
    void freeze_next_btn();
    void hide_camera_back_btn();
    void hide_camera_next_btn();
    void extra_life_back_btn();
    void extra_life_next_btn();
    void laser_range_back_btn();
    void laser_range_next_btn();
    void noise_power_back_btn();
    /// Page 2 after half a second.
    qv::Routine double_power_coroutine();
    /// Page 1 after half a second.
    qv::Routine freeze_back_coroutine();

    // ---- Buy buttons, one per page ----
    void double_power_buy_btn() { buy(0); }
    void freeze_power_buy_btn() { buy(1); }
    void hide_camera_buy_btn() { buy(2); }
    void extra_life_buy_btn() { buy(3); }
    void laser_range_buy_btn() { buy(4); }
    void noise_power_buy_btn() { buy(5); }

    // ---- The prompts ----
    /// Closes the not-enough-coins prompt (with its sound and closing animation).
    void sryNoBtn();
    qv::Routine sryNoExit_coroutine();
    /// Closes the item-owned prompt (silently).
    void itemOwned_okbtn();
    qv::Routine itemOwnedExit_coroutine();

    /// Page `index` (0 to 5) of `store_pages()`; null before start or once destroyed.
    qv::GameObject* page(int index) const;

  private:
    void show_page(int index, bool with_sound);
    void buy(int index);
    void show_cash();
    void show_count(int index);
    qv::GameObject* find_named(const char* name) const;
    bool muted() const;
};
