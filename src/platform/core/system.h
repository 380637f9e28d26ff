// System: a backend the frame loop calls at its fixed points (input, web requests, physics, drawing).
#pragma once

namespace qv {

class World;

/// Backends implement the steps they take part in; the world calls them in install order.
class System {
public:
    virtual ~System() = default;
    /// Frame step 1: take in platform events and input; finished web requests report here.
    virtual void pump(World&) {}
    /// Frame step 3: advance the simulation by `dt` game seconds (never called with dt = 0).
    virtual void physics_step(World&, float /*dt*/) {}
    /// Frame step 9: draw the frame.
    virtual void render(World&) {}
    /// Frame step 9, last: show the frame, after the immediate GUI pass has added to it.
    virtual void present(World&) {}
};

}  // namespace qv
