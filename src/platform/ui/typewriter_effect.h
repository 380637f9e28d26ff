// TypewriterEffect: reveals the text of the Label beside it one character at a time.
#pragma once

#include "platform/core/component.h"

#include <string>

namespace qv {

class Label;

/// Types its object's Label out at `charsPerSecond` on game time (so it holds while the game is
/// paused). It starts over whenever it is switched on or the label's text changes, and a hidden
/// or switched-off typewriter leaves the whole text showing.
class TypewriterEffect final : public Component {
public:
    static constexpr const char* type_name = "TypewriterEffect";
    static void describe(TypeBuilder<TypewriterEffect>& t);

    /// Typing speed; zero or less shows the text at once.
    float charsPerSecond = 20;

    /// Shows the whole text now.
    void finish();
    /// Hides the text and types it again from the first character.
    void restart();
    /// True once every character shows.
    bool finished() const { return finished_; }

    void on_enable() override { restart(); }
    void on_disable() override { finish(); }
    void update() override;

private:
    Label* label() const;
    void reveal();

    std::string typing_;  // the text being typed, to notice when the label is given another
    double elapsed_ = 0;
    bool finished_ = false;
};

}  // namespace qv
