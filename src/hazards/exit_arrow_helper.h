// ExitArrowHelper: an arrow pointing at the way out that fades in for a few seconds early in the
// level and again at a fixed interval of level time.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace qv {
class Renderer;
}

/// On the arrow, beside its renderer. With the defaults it fades in at 2 s, starts fading out at
/// 5 s and is switched off at 7 s; then it shows again from 30 s, 60 s, ... of level time.
class ExitArrowHelper : public qv::Component {
  public:
    static constexpr const char* type_name = "ExitArrowHelper";
    static void describe(qv::TypeBuilder<ExitArrowHelper>& t);

    /// Alpha gained or lost per second of game time while fading.
    static constexpr float kFadeRate = 2.0f;

    float delayToStart = 2.0f;  // seconds before the first showing, and from fade-out to switch-off
    float showTime = 3.0f;      // seconds a showing lasts before it fades out
    int32_t cycleStep = 30;     // seconds of level time between repeated showings
    int32_t cycleDelay = 0;     // level second after which the next repeated showing comes
    bool canShow = false;       // fading in (true) or out (false)
    qv::Ref<qv::Renderer> mat;  // the arrow's renderer, whose own material's alpha fades

    void awake() override;
    void start() override;
    void update() override;

    /// The first showing, `delayToStart` seconds after the arrow starts.
    qv::Routine Start();
    /// Ends a showing: `showTime` shown, then fading out, switched off `delayToStart` later.
    qv::Routine Stop();

    /// The material's alpha (0 without a renderer).
    float alpha() const;

  private:
    void set_alpha(float a);
    void show();
};
