#include "ads/ad_loading.h"

#include "ads/ad_engine.h"
#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/device/device_facts.h"

namespace {

void show(const qv::Ref<qv::GameObject>& panel, bool on) {
    if (qv::GameObject* go = panel.get()) go->set_active(on);
}

struct Handler {
    AdEvent* event;
    const char* name;
    void (AdLoading::*fn)();
};

// The one list both subscribing and unsubscribing walk, so the two never drift apart.
const Handler kHandlers[] = {
    {&AdEngine::OnLoadingAd, "EnableAdPrompt", &AdLoading::EnableAdPrompt},
    {&AdEngine::OnAdLoaded, "DisableAdPrompt", &AdLoading::DisableAdPrompt},
    {&AdEngine::OnSorryPrompt, "EnableSorryPrompt", &AdLoading::EnableSorryPrompt},
    {&AdEngine::OnInterLoadingAd, "EnableInterAdPrompt", &AdLoading::EnableInterAdPrompt},
    {&AdEngine::OnInterAdLoaded, "DisableInterAdPrompt", &AdLoading::DisableInterAdPrompt},
};

}  // namespace

void AdLoading::describe(qv::TypeBuilder<AdLoading>& t) {
    for (const Handler& h : kHandlers) t.op(h.name, h.fn);
    t.op("SorryOk", &AdLoading::SorryOk);
    t.field("LoadingPrompt", &AdLoading::LoadingPrompt)
        .field("SorryPrompt", &AdLoading::SorryPrompt)
        .field("InterLoadingPrompt", &AdLoading::InterLoadingPrompt);
}

void AdLoading::awake() {
    game_object().set_survives_scene_loads();
    if (instance.missing()) instance = this;
}

void AdLoading::on_enable() {
    for (const Handler& h : kHandlers) {
        // The events outlive any scene object: a handle, not `this`, is what the callback keeps.
        qv::Ref<AdLoading> self = this;
        auto fn = h.fn;
        h.event->subscribe(this, h.name, [self, fn] {
            if (AdLoading* me = self.get()) (me->*fn)();
        });
    }
}

void AdLoading::on_disable() {
    for (const Handler& h : kHandlers) h.event->unsubscribe(this, h.name);
}

void AdLoading::on_destroy() {
    for (const Handler& h : kHandlers) h.event->unsubscribe_all(this);
}

void AdLoading::EnableAdPrompt() {
    loadingpromtenable = true;
    show(LoadingPrompt, true);
}

void AdLoading::DisableAdPrompt() {
    loadingpromtenable = false;
    show(LoadingPrompt, false);
}

void AdLoading::EnableSorryPrompt() {
    show(SorryPrompt, true);
}

void AdLoading::EnableInterAdPrompt() {
    // Offline the engine's walk ends at once: a panel opened now would only flash.
    if (online()) show(InterLoadingPrompt, true);
}

void AdLoading::DisableInterAdPrompt() {
    show(InterLoadingPrompt, false);
}

void AdLoading::SorryOk() {
    show(SorryPrompt, false);
}

bool AdLoading::online() const {
    // A query that fails says nothing about the network; the engine counts that as online too.
    try {
        if (internet_reachable) return internet_reachable();
        if (AdEngine* engine = AdEngine::instance.get(); engine && engine->internet_reachable)
            return engine->internet_reachable();
        return qv::internet_reachable();
    } catch (...) {
        return true;
    }
}
