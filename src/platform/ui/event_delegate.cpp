#include "platform/ui/event_delegate.h"

#include "platform/core/log.h"

namespace qv {
namespace {

// A handler may send further messages (a slider whose handler moves another slider); a chain this
// deep is a loop in the wiring, such as a button whose message is its own "OnClick".
constexpr int kMaxNesting = 16;
int nesting = 0;

}  // namespace

bool EventDelegate::send(GameObject& self) const {
    if (functionName.empty()) return false;
    GameObject* receiver = target.get();
    if (!receiver && target.handle()) {
        log::error("\"{}\": the receiver of \"{}\" is gone", self.name(), functionName);
        return false;
    }
    if (!receiver) receiver = &self;
    if (nesting >= kMaxNesting) {
        log::error("\"{}\": \"{}\" not sent, messages nest deeper than {} (do they call each other?)",
                   self.name(), functionName, kMaxNesting);
        return false;
    }
    ++nesting;
    bool handled = receiver->send_message(functionName);
    --nesting;
    return handled;
}

}  // namespace qv
