// ProgressBar: a value from 0 to 1 shown by how much of a foreground sprite is filled.
#pragma once

#include "platform/core/ref.h"
#include "platform/ui/fraction.h"
#include "platform/ui/sprite.h"
#include "platform/ui/widget.h"

namespace qv {

/// A bar whose `foreground` sprite is filled to the bar's value. The widget itself is the bar's
/// whole extent (a slider maps the pointer across it).
class ProgressBar : public Widget {
public:
    static constexpr const char* type_name = "ProgressBar";
    static void describe(TypeBuilder<ProgressBar>& t);

    /// The sprite filled to the value; the bar works without one.
    Ref<Sprite> foreground;

    /// The value, 0 to 1.
    float value() const { return value_; }
    /// Sets the value (clamped to [0, 1]) and fills the foreground to it; a change is reported.
    void set_value(float v);

    /// Fills the foreground to the value the template gave.
    void awake() override;

protected:
    /// Called after the value changed.
    virtual void on_value_changed() {}
    template <typename T>
    static void describe_bar(TypeBuilder<T>& t) {
        describe_widget(t);
        t.field("value", &ProgressBar::value_).field("foreground", &ProgressBar::foreground);
    }

private:
    void show_value();
    Fraction value_{1};
};

}  // namespace qv
