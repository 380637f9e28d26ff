// money_found: a bundle of money lying in the level. The thief's touch adds the bundle's value (written
// in its name, "money_50") to the attempt's money and counts the head-up money label up in steps.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace qv {
class GameObject;
}

/// The value a bundle's name carries: the decimal integer between the first "_" and the next "_"
/// (or the end). False when the name carries none (such a bundle is invalid level data).
bool money_value(std::string_view name, int32_t& value);

/// On each money bundle, with a box collider, a sprite renderer and two inactive children "img"
/// (the flying dollar) and "coin_particle".
class money_found : public qv::Component {
  public:
    static constexpr const char* type_name = "money_found";
    static void describe(qv::TypeBuilder<money_found>& t);

    /// A bundle was taken; cleared whenever a bundle starts, read and cleared by the tutorials.
    inline static bool isMoneyTook = false;

    qv::Ref<qv::GameObject> currentMoney;  // the head-up money label, "currentMoney"
    qv::Ref<qv::GameObject> coin_icon;     // the coin icon beside it, with an animation controller

    /// Refuses (with a logged error naming the object) a bundle whose name carries no value.
    void awake() override;
    void start() override;
    void on_collision_enter(qv::Collider& other) override;

    /// Counts the money label up by 5 on ten successive frames, then shows the true total and
    /// removes the bundle.
    qv::Routine money_counting();

  private:
    bool taken_ = false;
};
