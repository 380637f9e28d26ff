/*
 * Stateless helpers between the menu screens and the engine. Those that take a GameObject pointer
 * accept null and also skip an object without the needed component, so the result of find_any() or
 * child() can be passed straight on without a check. The lookup logs what is missing; the action
 * that follows stays quiet.
 */
#include "menus/menu_ui.h"

#include "ads/ad_engine.h"
#include "menus/sound_controller.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/physics/colliders.h"
#include "platform/services/system_services.h"
#include "platform/store/prefs.h"
#include "platform/ui/animator.h"
#include "platform/ui/label.h"
#include "state/prefs_codec.h"

namespace menu_ui {

qv::GameObject* find_any(const qv::World& world, std::string_view name, std::string_view who) {
    // An object being destroyed is passed over, so a replacement of the same name is found instead
    // of the one on its way out.
    for (const auto& o : world.objects())
        if (o->name() == name && !o->is_destroying()) return o.get();
    qv::log::error("{}: no object \"{}\" in the scene", who, name);
    return nullptr;
}

qv::GameObject* child(const qv::Ref<qv::GameObject>& parent, std::string_view path, std::string_view who) {
    qv::GameObject* p = parent.get();
    // A null parent isn't logged here; only a missing child below an existing parent is.
    if (!p) return nullptr;
    qv::GameObject* go = p->find_child(path);
    if (!go) qv::log::error("{}: \"{}\" has no child \"{}\"", who, p->name(), path);
    return go;
}

void show(const qv::Ref<qv::GameObject>& go, bool on) {
    if (qv::GameObject* g = go.get()) g->set_active(on);
}

bool shown(const qv::Ref<qv::GameObject>& go) {
    const qv::GameObject* g = go.get();
    // Looks at the object's own flag only, so this is true even while a parent is hidden.
    return g && g->active_self();
}

void set_collider(qv::GameObject* go, bool on) {
    if (auto* box = go ? go->get_component<qv::BoxCollider>() : nullptr) box->set_enabled(on);
}

void set_animation(qv::GameObject* go, bool on) {
    if (auto* anim = go ? go->get_component<qv::Animator>() : nullptr) anim->set_enabled(on);
}

void set_exit(qv::GameObject* go) {
    if (auto* anim = go ? go->get_component<qv::Animator>() : nullptr) anim->set_bool("exit", true);
}

void set_mirrored(qv::GameObject* go, bool first_state) {
    // Replaces the whole scale, so it suits icons whose normal scale is 1 on every axis.
    if (go) go->transform().set_local_scale({first_state ? 1.0f : -1.0f, 1, 1});
}

void set_text(qv::GameObject* go, std::string_view text) {
    if (auto* label = go ? go->get_component<qv::Label>() : nullptr) label->text = std::string(text);
}

void play_effect(const qv::World& world, void (SoundController::*play)()) {
    const qv::Prefs* prefs = world.find_service<qv::Prefs>();
    // The setting is read on every call, so a change applies from the next effect. Without a Prefs
    // service the effect plays.
    if (prefs && PrefsCodec::LoadBool(*prefs, "isMute")) return;
    if (SoundController* sc = SoundController::INSTANCE.get()) (sc->*play)();
}

void want_banner(bool on) {
    AdEngine* ads = AdEngine::instance.get();
    if (!ads) return;
    on ? ads->UnHide_Ads() : ads->Hide_Ads();
}

void open_store_page(qv::World& world, std::string_view setting) {
    const qv::Settings* settings = world.find_service<qv::Settings>();
    // A missing Settings service gives an empty address and so ends in the same warning as an
    // unset page.
    const std::string url = settings ? settings->get(setting) : std::string();
    if (url.empty()) {
        qv::log::warn("No store page is set in {}", setting);
        return;
    }
    qv::system_services(world).open_url(url);
}

}  // namespace menu_ui
