// LoadingAd: the progress display of a loading panel, which closes the panel by itself after
// 15 seconds so that an ad network that never answers cannot leave it up.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace qv {
class Label;
class Sprite;
}  // namespace qv

/// Sits on a loading panel's object; fills `loading` from 0 to 1 over `startTime` game seconds.
class LoadingAd : public qv::Component {
  public:
    static constexpr const char* type_name = "LoadingAd";
    static void describe(qv::TypeBuilder<LoadingAd>& t);

    /// How long the progress runs, in game seconds.
    static constexpr float kSeconds = 15;
    /// The panel background's size in canvas units, set each time the panel opens.
    static constexpr float kBgWidth = 1000, kBgHeight = 800;

    /// The progress fill, 0 to 1.
    qv::Ref<qv::Sprite> loading;
    /// The panel's background.
    qv::Ref<qv::Sprite> BG;
    /// The progress text ("42%").
    qv::Ref<qv::Label> PERCENTAGE;
    /// Duration of the progress in seconds; always 15.
    float startTime = kSeconds;

    /// The progress routine: fills the display each frame, then closes the panel.
    qv::Routine LoadingProgress();

    void on_enable() override;
    void on_disable() override;
};
