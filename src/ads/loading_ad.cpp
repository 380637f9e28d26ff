#include "ads/loading_ad.h"

#include <string>

#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace {
constexpr const char* kRoutine = "LoadingProgress";
}  // namespace

void LoadingAd::describe(qv::TypeBuilder<LoadingAd>& t) {
    t.op(kRoutine, &LoadingAd::LoadingProgress);
    t.field("loading", &LoadingAd::loading)
        .field("BG", &LoadingAd::BG)
        .field("PERCENTAGE", &LoadingAd::PERCENTAGE)
        .field("startTime", &LoadingAd::startTime);
}

void LoadingAd::on_enable() {
    startTime = kSeconds;
    if (qv::Sprite* bg = BG.get()) bg->size = {kBgWidth, kBgHeight};
    // Reopening starts from 0: the last showing's routine must not keep counting.
    stop_routine(kRoutine);
    start_routine(kRoutine);
}

void LoadingAd::on_disable() {
    // Deactivating the panel stops the routine anyway; switching off only this component must too.
    stop_routine(kRoutine);
}

qv::Routine LoadingAd::LoadingProgress() {
    // Double, so that 900 frames of 1/60 s add up to 15 and not a hair under it.
    double elapsed = 0;
    for (;;) {
        if (elapsed >= startTime - qv::kTimeEpsilon) {
            game_object().set_active(false);
            co_return;
        }
        elapsed += time().delta_time();
        const double percent = elapsed * 100 / startTime;
        if (qv::Sprite* fill = loading.get()) fill->set_fill_amount(static_cast<float>(percent / 100));
        if (qv::Label* text = PERCENTAGE.get()) text->text = std::to_string(static_cast<int>(percent)) + "%";
        co_await qv::next_frame();
    }
}
