// RateUs: the rate-us panel's logic, reached from the exit prompt. One to five stars; four or five
// send the player to the game's store page, one to three open the feedback prompt instead. The
// start-up controller's handlers hand their presses on to it.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace qv {
class GameObject;
}

/// Handlers take no argument: the star or button is the last pressed button (qv::ui::pressed_button).
class RateUs : public qv::Component {
  public:
    static constexpr const char* type_name = "RateUs";
    static void describe(qv::TypeBuilder<RateUs>& t);

    /// The rate-us panel; its stars are "rate_us/rate/1" to "rate_us/rate/5", each with a "fill".
    qv::Ref<qv::GameObject> Panel_rate_us;
    /// The feedback prompt (with its `rateUs_feedBack`).
    qv::Ref<qv::GameObject> rate_us_Feedback_prompt;
    /// The stars chosen; 0 until a star is tapped.
    int32_t starGiven = 0;

    /// Shows the rate-us panel.
    void openrateUs_prompt();
    /// A star: takes its number from its name and fills the stars up to it.
    void rateUsStarsTap();
    /// The submit button: the hint without a star, the feedback prompt for 1 to 3, the store for 4 or 5.
    void rate_Yes_btn();
    /// Hides the rate-us panel.
    void rate_No_btn();
    /// The feedback prompt's close button: hides its hint and the prompt.
    void feedBack_close();

  private:
    bool feedback_showing() const;
};
