#include "platform/ui/typewriter_effect.h"

#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/label.h"

#include <cmath>

namespace qv {

void TypewriterEffect::describe(TypeBuilder<TypewriterEffect>& t) {
    t.field("charsPerSecond", &TypewriterEffect::charsPerSecond)
        .op("Finish", &TypewriterEffect::finish)
        .op("Restart", &TypewriterEffect::restart);
}

Label* TypewriterEffect::label() const {
    return game_object().get_component<Label>();
}

void TypewriterEffect::finish() {
    finished_ = true;
    if (Label* l = label()) {
        typing_ = l->text;
        l->set_visible_characters(-1);
    }
}

void TypewriterEffect::restart() {
    if (!is_active_and_enabled()) return finish();  // nothing would type the rest
    finished_ = false;
    elapsed_ = 0;
    Label* l = label();
    typing_ = l ? l->text : std::string();
    reveal();
}

void TypewriterEffect::update() {
    Label* l = label();
    if (l && l->text != typing_)
        restart();  // the new text has been there since some time in the last frame
    else if (finished_)
        return;
    elapsed_ += time().delta_time();
    reveal();
}

void TypewriterEffect::reveal() {
    Label* l = label();
    if (!l) return;
    // The small allowance keeps sixty frames of 1/60 s from landing a hair short of a character.
    double due = std::floor(elapsed_ * charsPerSecond + 1e-4);
    int total = l->character_count();
    if (due >= total || charsPerSecond <= 0) {
        finish();
        return;
    }
    l->set_visible_characters(static_cast<int>(due));
}

}  // namespace qv
