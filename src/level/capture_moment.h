// CaptureMoment: the short moment between a failed attempt and its panel, showing why it failed.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "state/capture_record.h"

namespace qv {
class Widget;
}

/// On "UI Root" of the gameplay scene. When an attempt fails the level stays in full view for
/// `kShown` seconds: the thief flashes inside a ring, a second ring marks the hazard that caught it
/// (or the countdown flashes when time ran out); then the dimming and the failure panel fade in over
/// `kFade` seconds. Only how the panel looks changes meanwhile: its steps, their timings and what the
/// failure stores stay the level controller's. Game time, as the panel's own steps.
class CaptureMoment : public qv::Component {
  public:
    static constexpr const char* type_name = "CaptureMoment";
    static void describe(qv::TypeBuilder<CaptureMoment>& t);

    static constexpr double kShown = 0.6;  // before the heart breaks (0.9 s) and any button shows
    static constexpr double kFade = 0.25;

    /// A new attempt: no capture is recorded yet.
    void awake() override { CaptureRecord::clear(); }
    /// Starts the moment for `caught` (cause TimeUp: the countdown ran out).
    void begin(const CaptureRecord& caught);
    void late_update() override;
    /// The moment is playing (the panel not yet fully shown).
    bool running() const { return running_; }
    /// The ring on the thief and the one on the hazard (null where there is none).
    qv::GameObject* thief_marker() const { return thief_marker_.get(); }
    qv::GameObject* hazard_marker() const { return hazard_marker_.get(); }

  private:
    qv::GameObject& marker(std::string_view name, const qv::Vec3& at, float size);
    void fade(float k);
    void finish();

    bool running_ = false;
    double elapsed_ = 0;
    CaptureCause cause_ = CaptureCause::None;
    qv::Ref<qv::GameObject> thief_, hazard_, thief_marker_, hazard_marker_, timer_;
    qv::Color thief_colour_{1, 1, 1, 1}, timer_colour_{1, 1, 1, 1};
    std::vector<std::pair<qv::Ref<qv::Widget>, float>> faded_;  // each faded widget and its own alpha
};

/// The one line the failure panel shows for `cause`.
std::string_view capture_cause_text(CaptureCause cause);
