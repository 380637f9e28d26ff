// rateUs_feedBack: the feedback prompt, where a player who gave one to three stars writes what to
// improve; the text goes to the support mailbox. The prompt stays until the send has ended, then
// closes whether it went or not: a mail that did not go waits in the outbox for the next start.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace qv {
class GameObject;
}

/// Sits on the feedback prompt; its text field's label is "Panel/mail_box/Label".
class rateUs_feedBack : public qv::Component {
  public:
    static constexpr const char* type_name = "rateUs_feedBack";
    static void describe(qv::TypeBuilder<rateUs_feedBack>& t);

    /// What the text field shows before the player writes.
    static constexpr const char* kPlaceholder = "Press here to Write";
    /// Where the text field's label sits below the prompt.
    static constexpr const char* kLabelPath = "Panel/mail_box/Label";
    /// The subject of every feedback mail.
    static constexpr const char* kSubject = "Quorvik/Android";

    /// A further prompt hidden with this one once the mail has been handled.
    qv::Ref<qv::GameObject> rate_us_prompt_new;
    /// The text last read from the field; emptied each time the prompt is shown.
    inline static std::string FeedBack;

    /// The send button (the last pressed button): with nothing written, its hint "feedBackText"
    /// again; otherwise the mail goes, and the prompt closes once the send has ended.
    void SendEmail();
    /// A send is under way (further presses wait for it).
    bool sending() const { return sending_; }

    void on_enable() override;

  private:
    bool sending_ = false;
    int shown_ = 0;  // times shown: a send's end closes only the showing it was started from
};
