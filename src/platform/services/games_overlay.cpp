// The screens are laid out on the 1280x720 canvas: a dark cover over the whole screen that takes
// every click, a title, the list, and a close button in the top right corner. Twenty-one
// achievements fit in two columns of eleven rows. The pop-up is a card along the top or bottom
// edge, wherever the game last asked for.
#include "platform/services/games_overlay.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/colliders.h"
#include "platform/services/games_service.h"
#include "platform/ui/button_message.h"
#include "platform/ui/canvas.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace qv {
namespace {

// ensure_games_overlay() finds an existing overlay by this name.
constexpr const char* kRootName = "GamesServiceOverlay";
constexpr int kDepth = 900;  // over the game's panels and prompts, under a network's test ad
constexpr int kRowsPerColumn = 11;
constexpr Color kGold{1.0f, 0.80f, 0.20f, 1};
constexpr Color kDim{0.62f, 0.66f, 0.74f, 1};

// The position is local to the parent. Screens and the pop-up are created inactive and stay hidden
// until sync() turns them on.
GameObject& node(World& w, GameObject& parent, const std::string& name, Vec2 at, bool active = true) {
    GameObject& go = w.create(name, &parent.transform());
    go.set_layer(kUiLayer);
    go.transform().set_local_position(Vec3(at.x, at.y, 0));
    if (!active) go.set_active(false);
    return go;
}

Sprite& picture(GameObject& go, const std::string& name, Vec2 size, int depth) {
    auto& s = go.add_component<Sprite>();
    s.spriteName = name;
    s.size = size;
    s.depth = depth;
    return s;
}

Label& text(GameObject& go, const std::string& line, int font, Vec2 size, int depth,
            TextAlignment align = TextAlignment::Center) {
    auto& l = go.add_component<Label>();
    l.text = line;
    l.fontSize = font;
    l.size = size;
    l.depth = depth;
    l.alignment = align;
    return l;
}

// A null object or one without a label is ignored, so callers can pass a find_child() result
// directly. The colour is overwritten on each call, white unless given.
void set_text(GameObject* go, const std::string& line, Color color = {1, 1, 1, 1}) {
    if (!go) return;
    if (auto* l = go->get_component<Label>()) {
        l->text = line;
        l->color = color;
    }
}

// A screen: the cover that takes every click, its title and its close button.
GameObject& screen(World& w, GameObject& root, const std::string& name, const std::string& title) {
    GameObject& s = node(w, root, name, {0, 0}, false);
    // The cover is twice the 1280x720 canvas in each direction, so it still reaches the edges when
    // the visible area is larger than that.
    picture(s, "black", {2560, 1440}, kDepth).color = {0.04f, 0.05f, 0.08f, 0.97f};
    s.add_component<BoxCollider>().size = Vec3(2560, 1440, 1);
    text(node(w, s, "title", {0, 318}), title, 36, {700, 48}, kDepth + 1);
    // The 60-unit button ends at x 626 and y 348, just inside the canvas edges at 640 and 360.
    GameObject& close = node(w, s, "close_btn", {596, 318});
    picture(close, "cross_btn", {60, 60}, kDepth + 2);
    close.add_component<BoxCollider>().size = Vec3(60, 60, 1);
    auto& msg = close.add_component<ButtonMessage>();
    // The click goes to the root, where GamesOverlay registers an operation under this same string
    // in describe(). The two names must stay equal.
    msg.target = &root;
    msg.functionName = "close_btn";
    return s;
}

// One line of a list: a badge, the name over its description, and a state on the right.
GameObject& row(World& w, GameObject& list, const std::string& name, Vec2 at, float width) {
    // fill_row() looks the children up by the names given here, so renaming one means changing
    // both places.
    GameObject& r = node(w, list, name, at);
    picture(r, "coin_box", {width, 46}, kDepth + 1).color = {1, 1, 1, 0.55f};
    picture(node(w, r, "badge", {-width / 2 + 26, 0}), "star_empty", {34, 34}, kDepth + 2);
    // The 190 units taken off leave room for the badge and the state. At width 600 the text is 410
    // wide and centred at -45, spanning -250 to 160, while the state spans 174 to 294.
    const float text_width = width - 190;
    const float left = -width / 2 + 50 + text_width / 2;
    text(node(w, r, "name", {left, 9}), "", 19, {text_width, 24}, kDepth + 2, TextAlignment::Left);
    text(node(w, r, "description", {left, -11}), "", 14, {text_width, 20}, kDepth + 2, TextAlignment::Left);
    text(node(w, r, "state", {width / 2 - 66, 0}), "", 17, {120, 24}, kDepth + 2, TextAlignment::Right);
    return r;
}

// The list's rows, made when first needed; rows past `count` are hidden.
GameObject& rows(World& w, GameObject& list, size_t count, float width, bool two_columns) {
    for (size_t i = 0; i < count; ++i) {
        const std::string name = "row" + std::to_string(i + 1);
        // Existing rows are reused, so refreshing an open screen creates objects only for entries
        // that have no row yet.
        if (list.find_child(name)) continue;
        const int column = two_columns ? static_cast<int>(i) / kRowsPerColumn : 0;
        const int line = two_columns ? static_cast<int>(i) % kRowsPerColumn : static_cast<int>(i);
        const float x = two_columns ? (column == 0 ? -312.0f : 312.0f) : 0.0f;
        row(w, list, name, {x, 240.0f - 50.0f * float(line)}, width);
    }
    for (Transform* child : list.transform().children()) {
        const std::string& n = child->game_object().name();
        // The row number is read back from the name, "row13" giving 13. std::stoul throws when no
        // digits follow the prefix, so the list node must hold nothing but rows named this way.
        const size_t index = n.size() > 3 ? std::stoul(n.substr(3)) : 0;
        child->game_object().set_active(index >= 1 && index <= count);
    }
    return list;
}

void fill_row(GameObject& list, size_t index, const std::string& name, const std::string& description,
              const std::string& state, bool lit) {
    // Indices count from 0 and row names from 1. A row that does not exist is skipped, so rows()
    // has to run first.
    GameObject* r = list.find_child("row" + std::to_string(index + 1));
    if (!r) return;
    set_text(r->find_child("name"), name, lit ? Color{1, 1, 1, 1} : kDim);
    set_text(r->find_child("description"), description, kDim);
    set_text(r->find_child("state"), state, lit ? kGold : kDim);
    if (GameObject* badge = r->find_child("badge"))
        if (auto* s = badge->get_component<Sprite>()) s->spriteName = lit ? "star_full" : "star_empty";
}

// The names used here form the paths that later lookups rely on, such as
// "achievements_screen/list". The list nodes start empty and get their rows when a screen is first
// shown.
void build(World& w, GameObject& root) {
    GameObject& achievements = screen(w, root, "achievements_screen", "Achievements");
    text(node(w, achievements, "summary", {0, 284}), "", 20, {600, 28}, kDepth + 1);
    node(w, achievements, "list", {0, 0});
    GameObject& boards = screen(w, root, "leaderboard_screen", "Leaderboards");
    node(w, boards, "list", {0, 0});

    // Its depths start 10 above the screens' base, so an unlock card is drawn over an open list.
    GameObject& popup = node(w, root, "popup", {0, 0}, false);
    picture(popup, "panel", {560, 84}, kDepth + 10);
    picture(node(w, popup, "badge", {-232, 0}), "star_full", {58, 58}, kDepth + 11);
    text(node(w, popup, "title", {30, 17}), "Achievement unlocked", 20, {440, 26}, kDepth + 11).color = kGold;
    text(node(w, popup, "name", {30, -15}), "", 26, {440, 34}, kDepth + 11);
}

}  // namespace

void GamesOverlay::describe(TypeBuilder<GamesOverlay>& t) {
    t.op("close_btn", &GamesOverlay::close_btn);
}

// Carries the service's state to the scene: new pop-up names join the queue, the open screen is
// refilled, and the card is placed last.
void GamesOverlay::sync(GamesService& service) {
    for (std::string& name : service.take_popups()) popups_.push_back(std::move(name));
    const int wanted = static_cast<int>(service.screen());
    // The value 0 counts as no screen. An open screen is refilled on each call, so a new unlock or
    // score appears while the player looks. After closing, the branch runs once more to hide the
    // screen and is then skipped.
    if (wanted != shown_screen_ || wanted != 0) {
        if (service.screen() == GamesService::Screen::Achievements) show_achievements(service);
        if (service.screen() == GamesService::Screen::Leaderboards) show_leaderboards(service);
        // Both screens are set on each pass, so switching directly from one to the other hides the
        // first.
        if (GameObject* s = game_object().find_child("achievements_screen"))
            s->set_active(service.screen() == GamesService::Screen::Achievements);
        if (GameObject* s = game_object().find_child("leaderboard_screen"))
            s->set_active(service.screen() == GamesService::Screen::Leaderboards);
        shown_screen_ = wanted;
    }
    place_popup(service);
}

void GamesOverlay::show_achievements(const GamesService& service) {
    GameObject* list = game_object().find_child("achievements_screen/list");
    if (!list) return;
    const auto& listing = service.listed_achievements();
    rows(world(), *list, listing.size(), 600, true);
    size_t unlocked = 0;
    for (size_t i = 0; i < listing.size(); ++i) {
        const bool lit = service.unlocked(listing[i].id);
        unlocked += lit ? 1 : 0;
        // An achievement without a name shows its id, so its row is never left untitled.
        fill_row(*list, i, listing[i].name.empty() ? listing[i].id : listing[i].name, listing[i].description,
                 lit ? "Unlocked" : "Locked", lit);
    }
    set_text(game_object().find_child("achievements_screen/summary"),
             std::to_string(unlocked) + " of " + std::to_string(listing.size()) + " unlocked", kDim);
}

void GamesOverlay::show_leaderboards(const GamesService& service) {
    GameObject* list = game_object().find_child("leaderboard_screen/list");
    if (!list) return;
    const auto& boards = service.listed_leaderboards();
    rows(world(), *list, boards.size(), 760, false);
    for (size_t i = 0; i < boards.size(); ++i) {
        // Having a score is asked separately from its value, so a best score of 0 reads "0" and
        // not "No score yet".
        const bool scored = service.has_score(boards[i].id);
        fill_row(*list, i, boards[i].name.empty() ? boards[i].id : boards[i].name, boards[i].description,
                 scored ? std::to_string(service.best_score(boards[i].id)) : "No score yet", scored);
    }
}

void GamesOverlay::place_popup(const GamesService& service) {
    GameObject* popup = game_object().find_child("popup");
    if (!popup) return;
    // Cards are shown one at a time: the next name is taken only when the current card's time has
    // run out. Several unlocks at once therefore appear in turn, each for kPopupSeconds.
    if (popup_left_ <= 0 && !popups_.empty()) {
        set_text(popup->find_child("name"), popups_.front());
        popups_.pop_front();
        popup_left_ = kPopupSeconds;
    }
    popup->set_active(popup_left_ > 0);
    // On a 720-high canvas the centre is 302 from the middle, so the 84-high card keeps 16 units
    // from the edge. This is worked out on each call, so a changed canvas size or position setting
    // also moves a card already showing.
    const float edge = Canvas::of(world()).size().y / 2 - 58;
    const float y = service.popup_position() == PopupPosition::Top ? edge : -edge;
    popup->transform().set_local_position(Vec3(0, y, 0));
}

void GamesOverlay::update() {
    // Real time: a pop-up over a paused level still goes.
    if (popup_left_ > 0) popup_left_ -= time().unscaled_delta_time();
}

void GamesOverlay::close_btn() {
    // Only the service is told; the screen's objects are hidden by the next sync().
    games_service(world()).close_screen();
}

GamesOverlay& ensure_games_overlay(World& world) {
    // A root already being destroyed is passed over, so a fresh overlay is built instead of
    // returning one about to vanish.
    for (const auto& o : world.objects())
        if (o->name() == kRootName && !o->is_destroying())
            if (auto* existing = o->get_component<GamesOverlay>()) return *existing;
    World::BuildBatch batch(world);
    GameObject& root = world.create(kRootName);
    root.set_layer(kUiLayer);
    // The overlay outlives scene changes, and with it the queue of pop-ups not yet shown.
    root.set_survives_scene_loads();
    auto& overlay = root.add_component<GamesOverlay>();
    build(world, root);
    return overlay;
}

}  // namespace qv
