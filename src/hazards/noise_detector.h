// NoiseDetector: a round zone on the floor that catches a thief who walks into it. The catch is the
// thief's own contact rule (the zone's trigger is tagged "circleDetector"); this component sets the
// zone's size.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

class GamePlayScript;

/// On the zone object, which carries the trigger. The zone starts at scale 0.9 whatever its placed
/// scale. Once, after `detectionRate` seconds of level time on a frame free of freeze and of the
/// movement hold, it takes one growth step of SmoothStep(minSize, maxSize, frame time × growSpeed)
/// in x and z (skipped while the noise power runs); it never changes after that.
class NoiseDetector : public qv::Component {
  public:
    static constexpr const char* type_name = "NoiseDetector";
    static void describe(qv::TypeBuilder<NoiseDetector>& t);

    float minSize = 0.9f;          // the zone's scale when it starts
    float maxSize = 5.0f;          // the far end of the growth curve
    float detectionRate = 5.0f;    // seconds of level time before the growth step
    float growSpeed = 1.0f;        // how far along the curve the step goes, per second of frame time
    bool isDetectingFlag = false;  // the growth step has been taken (one-shot)
    float nextTime = 0.0f;         // level time of the growth step
    qv::Ref<GamePlayScript> gameplayscript;

    void start() override;
    void update() override;

  private:
    bool growth_held() const;
};
