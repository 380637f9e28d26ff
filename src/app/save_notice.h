// The line the game shows at the foot of the screen when this run's progress cannot be saved.
#pragma once

#include "platform/core/system.h"

#include <string>

namespace quorvik {

/// Shows "Progress cannot be saved: <reason>." over the first seconds of the run, once.
/// Installed after the immediate GUI, whose list it adds to in the render step.
class SaveNotice final : public qv::System {
public:
    /// How long the line stays, in frames (real time, whatever the time scale).
    static constexpr int kFrames = 8 * 60;

    explicit SaveNotice(std::string reason);
    /// The text on screen.
    const std::string& text() const { return text_; }

    void render(qv::World& world) override;

private:
    std::string text_;
    int frames_left_ = kFrames;
};

}  // namespace quorvik
