#include "menus/rate_us_feedback.h"

#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/services/mail.h"
#include "platform/ui/btn_name.h"
#include "platform/ui/label.h"

void rateUs_feedBack::describe(qv::TypeBuilder<rateUs_feedBack>& t) {
    t.op("SendEmail", &rateUs_feedBack::SendEmail)
        .field("rate_us_prompt_new", &rateUs_feedBack::rate_us_prompt_new);
}

void rateUs_feedBack::on_enable() {
    FeedBack.clear();
    ++shown_;
}

void rateUs_feedBack::SendEmail() {
    if (sending_) return;
    qv::GameObject* field = game_object().find_child(kLabelPath);
    const qv::Label* label = field ? field->get_component<qv::Label>() : nullptr;
    FeedBack = label ? label->text : std::string();
    if (FeedBack.empty() || FeedBack == kPlaceholder) {
        qv::GameObject* button = qv::ui::pressed_button.get();
        if (qv::GameObject* hint = button ? button->find_child("feedBackText") : nullptr) {
            hint->set_active(false);  // shown again, its animation starts over
            hint->set_active(true);
        }
        return;
    }
    const qv::Settings* settings = world().find_service<qv::Settings>();
    const std::string address = settings ? settings->get("mail.address") : std::string();
    sending_ = true;
    qv::Ref<rateUs_feedBack> self = this;
    const int showing = shown_;
    qv::mailer(world()).send(
        {address, address, kSubject, FeedBack}, [self, showing](bool sent, const std::string& error) {
            rateUs_feedBack* me = self.get();
            if (!me) return;  // the prompt went with its scene; the mail went on regardless
            me->sending_ = false;
            if (sent)
                qv::log::info("success");
            else
                qv::log::warn("Error {}", error);
            if (showing != me->shown_)
                return;  // closed and opened again meanwhile: that showing is the player's
            // The words are on their way (or in the outbox): the next visit starts on a blank page.
            if (qv::GameObject* typed = me->game_object().find_child(kLabelPath))
                if (auto* l = typed->get_component<qv::Label>()) l->text = kPlaceholder;
            me->game_object().set_active(false);
            if (qv::GameObject* other = me->rate_us_prompt_new.get()) other->set_active(false);
        });
}
