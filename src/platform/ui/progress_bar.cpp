/*
 * Keeps the foreground's fill in step with the stored value, at awake and on each set_value.
 */
#include "platform/ui/progress_bar.h"

#include "platform/core/fields.h"

namespace qv {

void ProgressBar::describe(TypeBuilder<ProgressBar>& t) {
    describe_bar(t);
}

void ProgressBar::set_value(float v) {
    float before = value_;
    value_.set(v);
    show_value();
    // Compared after clamping, so setting 1.5 on a full bar reports nothing.
    if (value_.get() != before) on_value_changed();
}

void ProgressBar::awake() {
    show_value();
}

void ProgressBar::show_value() {
    if (Sprite* fg = foreground.get()) fg->set_fill_amount(value_);
}

}  // namespace qv
