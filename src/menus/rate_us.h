// RateUs: the rate-us panel's logic, reached from the exit prompt. One to five stars; four or five
// send the player to the game's store page, one to three open the feedback prompt instead. The
// start-up controller keeps the panels and the chosen stars, and hands its presses on to this.
#pragma once

#include <cstdint>

#include "platform/core/ref.h"

namespace qv {
class GameObject;
class World;
}  // namespace qv

/// Works on panels and a star count owned by its caller; made for one press and dropped after it.
class RateUs {
  public:
    /// `panel` is the rate-us panel (its stars are "rate_us/rate/1" to "rate_us/rate/5", each with
    /// a "fill"), `feedback` the feedback prompt, `starGiven` the stars chosen (0 until a tap).
    RateUs(qv::World& world, const qv::Ref<qv::GameObject>& panel, const qv::Ref<qv::GameObject>& feedback,
           int32_t& starGiven);

    /// Shows the rate-us panel.
    void openrateUs_prompt();
    /// A star: takes its number from its name and fills the stars up to it. Ignored while the
    /// feedback prompt shows; a star not named 1 to 5 is logged and changes nothing.
    void rateUsStarsTap(const qv::GameObject* star);
    /// The submit button: its hint "Label2" again without a star, the feedback prompt for 1 to 3,
    /// the game's store page (and the panel closes) for 4 or 5. Ignored while the feedback prompt shows.
    void rate_Yes_btn(qv::GameObject* button);
    /// Hides the rate-us panel.
    void rate_No_btn();
    /// The feedback prompt's close button: hides its hint and the prompt.
    void feedBack_close();

  private:
    bool feedback_showing() const;

    qv::World& world_;
    qv::GameObject* panel_;
    qv::GameObject* feedback_;
    int32_t& starGiven_;
};
