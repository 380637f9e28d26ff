// changeRandomBGSOUND: background music that differs from visit to visit.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

/// Beside a sound player: when it starts, plays one of `bgMusics`, each equally likely, drawn
/// from the run's seeded generator (so a replay hears the same one).
class changeRandomBGSOUND : public qv::Component {
  public:
    static constexpr const char* type_name = "changeRandomBGSOUND";
    static void describe(qv::TypeBuilder<changeRandomBGSOUND>& t);

    std::vector<qv::AudioClip> bgMusics;  // the pieces to choose from

    void start() override;
};
