// Small props that give levels and menus their motion: spinning things, a flickering light and a
// particle that clears itself away.
#pragma once

#include "platform/core/component.h"

/// Spins about the vertical axis at 100° per second of game time, keeping its start tilt.
class Rotate : public qv::Component {
  public:
    static constexpr const char* type_name = "Rotate";

    static constexpr float kTurnSpeed = 100.0f;  // degrees per second

    // World Euler angles (degrees), taken when it starts; angle_y grows every frame.
    float angle_x = 0.0f;
    float angle_y = 0.0f;
    float angle_z = 0.0f;

    void start() override;
    void update() override;
};

/// Rolls about its own forward (z) axis at 500° per second of game time.
class roller_rotation : public qv::Component {
  public:
    static constexpr const char* type_name = "roller_rotation";

    static constexpr float kTurnSpeed = 500.0f;  // degrees per second

    void update() override;
};

/// A flickering light: every `flickDelay` seconds of level time its renderer's alpha jumps to
/// `flickPowerBase` + r / 1.2 (r uniform in [0, 1]), at most once per frame.
class MatAlphaRandomizer : public qv::Component {
  public:
    static constexpr const char* type_name = "MatAlphaRandomizer";
    static void describe(qv::TypeBuilder<MatAlphaRandomizer>& t);

    float flickPowerBase = 0.16f;  // the dimmest alpha
    float flickDelay = 0.08f;      // seconds between changes
    float startTime = 0.0f;        // level second after which the next change comes

    void update() override;
};

/// Removes its own object 0.2 seconds of game time after it starts (a short burst of particles).
class FastParticleDestroyer : public qv::Component {
  public:
    static constexpr const char* type_name = "FastParticleDestroyer";

    static constexpr double kLifetime = 0.2;  // seconds

    void start() override;
};
