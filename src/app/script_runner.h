// Plays an input script into the input service, one frame at a time.
#pragma once

#include "platform/core/system.h"
#include "platform/input/script.h"

#include <cstddef>

namespace qv {
class Input;
}

namespace quorvik {

/// Feeds script events at the frame whose real time reaches theirs. A press at a floor point keeps
/// the pointer over that world point while it is held, as a finger following it would.
class ScriptRunner : public qv::System {
public:
    ScriptRunner(qv::Input& input, qv::Script script) : input_(input), script_(std::move(script)) {}

    void pump(qv::World& world) override;
    /// An `end` event has been reached: the run should stop after this frame.
    bool ended() const { return ended_; }
    /// Every event has been played.
    bool finished() const { return next_ >= script_.events.size(); }
    /// The events played in this frame's pump (what a recorder of the run reads).
    const std::vector<qv::ScriptEvent>& played() const { return played_; }

private:
    bool resolve(qv::World& world, const qv::ScriptEvent& e, qv::Vec2& screen) const;
    void apply(qv::World& world, const qv::ScriptEvent& e);

    qv::Input& input_;
    qv::Script script_;
    size_t next_ = 0;
    std::vector<qv::ScriptEvent> played_;
    bool ended_ = false;
    bool holding_floor_ = false;
    qv::Vec2 floor_point_{0, 0};
};

}  // namespace quorvik
