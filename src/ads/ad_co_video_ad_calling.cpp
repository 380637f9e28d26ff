/*
 * Offers a reward video behind up to three buttons and pays out the coins it earns. Each update
 * looks for the current scene's button while it is missing, shows or hides the known buttons by
 * is_reward_btn, and polls AdEngine::startappReward. A click reaches onVideoAddCalling, which asks
 * the engine for a video; the raised flag opens the prompt with the amount. Coins are stored only
 * when videoOkyBtn runs, so amountForVideo carries the pending reward between the two steps.
 */
#include "ads/ad_co_video_ad_calling.h"

#include <string>

#include "ads/ad_engine.h"
#include "level/level_controller.h"
#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/store/prefs.h"
#include "platform/ui/button_message.h"
#include "platform/ui/label.h"
#include "state/saturating.h"

namespace {

constexpr const char* kClickHandler = "onVideoAddCalling";
constexpr const char* kAmountPath = "videoBg/videoAmount";

// The first object of that name at or below `go`, inactive ones included (a hidden button
// still has to be found to be shown).
qv::GameObject* find_below(qv::GameObject& go, std::string_view name) {
    // Depth first: the object itself, then each child's whole subtree before the next sibling;
    // null when nothing matches.
    if (go.name() == name) return &go;
    for (qv::Transform* child : go.transform().children())
        if (qv::GameObject* hit = find_below(child->game_object(), name)) return hit;
    return nullptr;
}

void set_label(qv::GameObject* go, const std::string& text) {
    if (qv::Label* label = go ? go->get_component<qv::Label>() : nullptr) label->text = text;
}

}  // namespace

void AdCoVideoAdCalling::describe(qv::TypeBuilder<AdCoVideoAdCalling>& t) {
    t.op(kClickHandler, &AdCoVideoAdCalling::onVideoAddCalling)
        .op("videoOkyBtn", &AdCoVideoAdCalling::videoOkyBtn)
        .op("ShowButton", &AdCoVideoAdCalling::ShowButton)
        .op("HideButton", &AdCoVideoAdCalling::HideButton)
        .op("onRewardRecieved", &AdCoVideoAdCalling::onRewardRecieved);
    t.field("AdCoButton", &AdCoVideoAdCalling::AdCoButton)
        .field("VideoAddCongoPrompt", &AdCoVideoAdCalling::VideoAddCongoPrompt)
        .field("homeCoinsLbl", &AdCoVideoAdCalling::homeCoinsLbl)
        .field("amountForVideo", &AdCoVideoAdCalling::amountForVideo);
}

void AdCoVideoAdCalling::awake() {
    isVideoPromptTrue = false;
    if (qv::GameObject* prompt = VideoAddCongoPrompt.get()) prompt->set_active(false);
    HideButton();
}

void AdCoVideoAdCalling::update() {
    const std::string& scene = world().scenes().current();
    // The search repeats each frame while the button is missing, and comes before the show or hide
    // step so that a new find takes the right state in the same frame.
    if (scene == "home" && AdCoButton2.missing())
        find_home_button();
    else if (scene == "mode1" && AdCoButton3.missing())
        find_level_buttons();

    if (is_reward_btn)
        ShowButton();
    else
        HideButton();

    if (AdEngine::startappReward) {
        // Cleared before the call, so one raised flag opens the prompt once.
        AdEngine::startappReward = false;
        onRewardRecieved();
    }
}

void AdCoVideoAdCalling::find_home_button() {
    qv::GameObject* root = world().find("UI Root");
    if (!root) return;
    AdCoButton2 = find_below(*root, "adColonyBtn");
    direct_here(AdCoButton2.get());
}

void AdCoVideoAdCalling::find_level_buttons() {
    qv::GameObject* root = world().find("UI Root");
    auto* level = root ? root->get_component<level_controller>() : nullptr;
    if (!level) return;
    // From here on videoOkyBtn writes the new total to the level's coin label.
    homeCoinsLbl = level->coin_lbl;
    AdCoButton3 = level->adcoBtn;
    direct_here(AdCoButton3.get());
}

// Makes this object the receiver of the button's click. Null, or a button with no ButtonMessage,
// is left alone. The name set here must be one that describe registers, hence the shared constant.
void AdCoVideoAdCalling::direct_here(qv::GameObject* button) {
    qv::ButtonMessage* msg = button ? button->get_component<qv::ButtonMessage>() : nullptr;
    if (!msg) return;
    msg->target = &game_object();
    msg->functionName = kClickHandler;
}

void AdCoVideoAdCalling::ShowButton() {
    for (qv::Ref<qv::GameObject>* ref : {&AdCoButton, &AdCoButton2, &AdCoButton3})
        if (qv::GameObject* button = ref->get()) {
            // update comes here every frame while is_reward_btn holds, so an active button is not
            // activated again; its click target is still set anew each time.
            if (!button->active_self()) button->set_active(true);
            direct_here(button);
        }
}

void AdCoVideoAdCalling::HideButton() {
    for (qv::Ref<qv::GameObject>* ref : {&AdCoButton, &AdCoButton2, &AdCoButton3})
        if (qv::GameObject* button = ref->get(); button && button->active_self()) button->set_active(false);
}

void AdCoVideoAdCalling::onVideoAddCalling() {
    if (AdEngine* engine = AdEngine::instance.get()) engine->videoAd();
}

void AdCoVideoAdCalling::onRewardRecieved() {
    // A second reward while the prompt is open replaces the amount; it never adds to it.
    amountForVideo = kRewardCoins;
    if (qv::GameObject* prompt = VideoAddCongoPrompt.get()) {
        prompt->set_active(true);
        set_label(prompt->find_child(kAmountPath), std::to_string(amountForVideo));
    }
    isVideoPromptTrue = true;
}

void AdCoVideoAdCalling::videoOkyBtn() {
    if (qv::Prefs* prefs = world().find_service<qv::Prefs>()) {
        // One credit, one batch: whatever else a reward stores joins it.
        qv::Prefs::Batch batch(*prefs);
        const int32_t total = saturating_add(prefs->get_int("Total_cash"), amountForVideo);
        prefs->set_int("Total_cash", total);
        batch.commit();
        // The label shows what the store now holds, not the computed sum.
        set_label(homeCoinsLbl.get(), std::to_string(prefs->get_int("Total_cash")));
    }
    // With the amount at 0, another press before the next reward adds nothing to the total.
    amountForVideo = 0;
    if (qv::GameObject* prompt = VideoAddCongoPrompt.get()) prompt->set_active(false);
    isVideoPromptfalse = true;
}
