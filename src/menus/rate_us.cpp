/*
 * Carries one press from the rate-us panel through to its outcome. A tap writes the star count and
 * the submit button reads it; the count is a reference to the caller's variable, which is how it
 * lasts from one press to the next. The panels are plain pointers taken in the constructor, so an
 * instance must not be kept beyond their lifetime.
 */
#include "menus/rate_us.h"

#include <charconv>
#include <string>

#include "menus/menu_ui.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace {

constexpr int kStars = 5;
constexpr const char* kGamePage = "store_pages.game";

void show(qv::GameObject* go, bool on) {
    if (go) go->set_active(on);
}

// Hidden and shown again, so that its animation starts over.
void replay(qv::GameObject* go) {
    show(go, false);
    show(go, true);
}

}  // namespace

RateUs::RateUs(qv::World& world, const qv::Ref<qv::GameObject>& panel,
               const qv::Ref<qv::GameObject>& feedback, int32_t& starGiven)
    : world_(world), panel_(panel.get()), feedback_(feedback.get()), starGiven_(starGiven) {}

bool RateUs::feedback_showing() const {
    // A prompt whose parent is hidden doesn't count as showing and so blocks no presses.
    return feedback_ && feedback_->active_in_hierarchy();
}

void RateUs::openrateUs_prompt() {
    show(panel_, true);
}

void RateUs::rateUsStarsTap(const qv::GameObject* star) {
    if (feedback_showing()) return;
    const std::string name = star ? star->name() : std::string();
    int value = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), value);
    // The whole name has to be the number: "3" passes, while "3a" parses as 3 but stops before the
    // "a" and is refused, as is an empty name.
    if (ec != std::errc() || end != name.data() + name.size() || value < 1 || value > kStars) {
        qv::log::error("RateUs: the star \"{}\" is not named 1 to {}; the stars stay as they were", name,
                       kStars);
        return;
    }
    starGiven_ = value;
    if (!panel_) return;
    // Sets every fill both ways, so going from 5 stars to 3 also clears 4 and 5.
    for (int n = 1; n <= kStars; ++n)  // a star without a "fill" is skipped
        show(panel_->find_child("rate_us/rate/" + std::to_string(n) + "/fill"), n <= starGiven_);
}

void RateUs::rate_Yes_btn(qv::GameObject* button) {
    if (feedback_showing()) return;
    if (starGiven_ <= 0) {
        replay(button ? button->find_child("Label2") : nullptr);
        return;
    }
    if (starGiven_ <= 3) {
        show(feedback_, true);  // the panel stays beneath it
        return;
    }
    // The panel closes even when no page is set, since open_store_page() then merely logs.
    menu_ui::open_store_page(world_, kGamePage);
    show(panel_, false);
}

void RateUs::rate_No_btn() {
    show(panel_, false);
}

void RateUs::feedBack_close() {
    if (!feedback_) return;
    show(feedback_->find_child("Panel/rate_submit/feedBackText"), false);
    show(feedback_, false);
}
