// The rate-us panel and the feedback prompt, laid out on the 1280x720 canvas over a dimmed screen.
// They belong to the start-up controller, which shows them from the exit prompt.
#pragma once

namespace qv {
class GameObject;
class World;
}  // namespace qv

namespace quorvik {

/// The two panels, both hidden once built.
struct RateUsPanels {
    qv::GameObject* rate_us = nullptr;   // "Panel_rate_us"
    qv::GameObject* feedback = nullptr;  // "rate_us_Feedback_prompt", with its `rateUs_feedBack`
};

/// Builds both under `parent`, drawn from `depth` up (the feedback prompt above the panel). Their
/// buttons send the rate-us handlers (`rateUsStarsTap`, `rate_Yes_btn`, `rate_No_btn`,
/// `feedBack_close`) to `handlers`; the send button sends `SendEmail` to the prompt itself.
RateUsPanels build_rate_us_panels(qv::World& world, qv::GameObject& parent, qv::GameObject& handlers,
                                  int depth);

}  // namespace quorvik
