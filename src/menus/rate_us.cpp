#include "menus/rate_us.h"

#include <charconv>
#include <string>

#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/services/system_services.h"
#include "platform/ui/btn_name.h"

namespace {

constexpr int kStars = 5;

void show(qv::GameObject* go, bool on) {
    if (go) go->set_active(on);
}

// Hidden and shown again, so that its animation starts over.
void replay(qv::GameObject* go) {
    show(go, false);
    show(go, true);
}

}  // namespace

void RateUs::describe(qv::TypeBuilder<RateUs>& t) {
    t.op("openrateUs_prompt", &RateUs::openrateUs_prompt)
        .op("rateUsStarsTap", &RateUs::rateUsStarsTap)
        .op("rate_Yes_btn", &RateUs::rate_Yes_btn)
        .op("rate_No_btn", &RateUs::rate_No_btn)
        .op("feedBack_close", &RateUs::feedBack_close)
        .field("Panel_rate_us", &RateUs::Panel_rate_us)
        .field("rate_us_Feedback_prompt", &RateUs::rate_us_Feedback_prompt);
}

bool RateUs::feedback_showing() const {
    const qv::GameObject* prompt = rate_us_Feedback_prompt.get();
    return prompt && prompt->active_in_hierarchy();
}

void RateUs::openrateUs_prompt() {
    show(Panel_rate_us.get(), true);
}

void RateUs::rateUsStarsTap() {
    if (feedback_showing()) return;
    qv::GameObject* star = qv::ui::pressed_button.get();
    const std::string name = star ? star->name() : qv::ui::BtnName;
    int value = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), value);
    if (ec != std::errc() || end != name.data() + name.size() || value < 1 || value > kStars) {
        qv::log::error("RateUs: the star \"{}\" is not named 1 to {}; the stars stay as they were", name,
                       kStars);
        return;
    }
    starGiven = value;
    qv::GameObject* panel = Panel_rate_us.get();
    if (!panel) return;
    for (int n = 1; n <= kStars; ++n)  // a star without a "fill" is skipped
        show(panel->find_child("rate_us/rate/" + std::to_string(n) + "/fill"), n <= starGiven);
}

void RateUs::rate_Yes_btn() {
    if (feedback_showing()) return;
    if (starGiven <= 0) {
        qv::GameObject* button = qv::ui::pressed_button.get();
        replay(button ? button->find_child("Label2") : nullptr);
        return;
    }
    if (starGiven <= 3) {
        show(rate_us_Feedback_prompt.get(), true);
        return;
    }
    const qv::Settings* settings = world().find_service<qv::Settings>();
    qv::system_services(world()).open_url(settings ? settings->get("store_pages.game") : std::string());
    show(Panel_rate_us.get(), false);
}

void RateUs::rate_No_btn() {
    show(Panel_rate_us.get(), false);
}

void RateUs::feedBack_close() {
    qv::GameObject* prompt = rate_us_Feedback_prompt.get();
    if (!prompt) return;
    show(prompt->find_child("Panel/rate_submit/feedBackText"), false);
    show(prompt, false);
}
