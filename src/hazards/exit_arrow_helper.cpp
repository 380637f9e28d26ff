#include "hazards/exit_arrow_helper.h"

#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/renderers.h"

void ExitArrowHelper::describe(qv::TypeBuilder<ExitArrowHelper>& t) {
    t.field("delayToStart", &ExitArrowHelper::delayToStart)
        .field("showTime", &ExitArrowHelper::showTime)
        .field("cycleStep", &ExitArrowHelper::cycleStep)
        .op("Start", &ExitArrowHelper::Start)
        .op("Stop", &ExitArrowHelper::Stop);
}

void ExitArrowHelper::awake() {
    mat = game_object().get_component<qv::Renderer>();
    if (!mat) qv::log::error("ExitArrowHelper on \"{}\": no renderer to show", game_object().name());
    cycleDelay = cycleStep;
    if (qv::Renderer* r = mat.get()) r->set_enabled(false);
    set_alpha(0.0f);
}

void ExitArrowHelper::start() {
    start_routine("Start");
}

qv::Routine ExitArrowHelper::Start() {
    co_await qv::wait_seconds(delayToStart);
    show();
}

qv::Routine ExitArrowHelper::Stop() {
    co_await qv::wait_seconds(showTime);
    canShow = false;
    co_await qv::wait_seconds(delayToStart);
    if (qv::Renderer* r = mat.get()) r->set_enabled(false);
}

void ExitArrowHelper::update() {
    const float step = kFadeRate * time().delta_time();
    // Not clamped: the last step of a fade may overshoot 1 or 0 slightly, which nothing can see.
    const float a = alpha();
    if (canShow && a < 1.0f) set_alpha(a + step);
    if (!canShow && a > 0.0f) set_alpha(a - step);

    // Level seconds are whole numbers here; the epsilon keeps a showing due at exactly 30 s from
    // coming a frame early or late depending on how the frame times summed up.
    // A step of zero or less would show the arrow again every frame; such an arrow shows once.
    if (cycleStep > 0 && time().time_since_level_load() > cycleDelay + qv::kTimeEpsilon) {
        qv::log::debug("Show Helper Again at Second: #{}", cycleDelay);
        show();
        cycleDelay += cycleStep;
    }
}

void ExitArrowHelper::show() {
    if (qv::Renderer* r = mat.get()) r->set_enabled(true);
    canShow = true;
    start_routine("Stop");
}

float ExitArrowHelper::alpha() const {
    const qv::Renderer* r = mat.get();
    return r ? r->material().color.a : 0.0f;
}

void ExitArrowHelper::set_alpha(float a) {
    if (qv::Renderer* r = mat.get()) r->material().color.a = a;
}
