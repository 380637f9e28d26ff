// The share prompt: a screenshot the game saved, with a message asking friends for help with the
// level. It only prepares the prompt; nothing is posted anywhere. The pause panel's picture button
// saves the screenshot into the player's pictures folder and opens the prompt on it.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "level/level_controller.h"
#include "level/level_helpers.h"
#include "menus/load_levels.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/picture_file.h"
#include "platform/render/screen_pictures.h"
#include "platform/ui/sprite.h"

using namespace level_detail;

namespace {

namespace fs = std::filesystem;

// A screenshot is a few megabytes; anything far larger is not one of ours.
constexpr uintmax_t kMaxShareFileBytes = 64u << 20;
// Screenshots are numbered per level; past this many the player has to tidy the folder.
constexpr int kMaxScreenshotsPerLevel = 999;

// The first free "quorvik-M-L-NNN.png" in `folder`; empty when all are taken.
fs::path free_screenshot_name(const fs::path& folder, int mode, int level) {
    for (int n = 1; n <= kMaxScreenshotsPerLevel; ++n) {
        char name[64];
        std::snprintf(name, sizeof name, "quorvik-%d-%d-%03d.png", mode, level, n);
        std::error_code ec;
        if (!fs::exists(folder / name, ec) && !ec) return folder / name;
    }
    return {};
}

// The whole file, if it is a regular file of a sensible size; false (with `why`) otherwise.
bool read_share_file(const fs::path& file, std::vector<uint8_t>& out, std::string& why) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        why = "no such file";
        return false;
    }
    const uintmax_t size = fs::file_size(file, ec);
    if (ec || size > kMaxShareFileBytes) {
        why = ec ? ec.message() : "larger than any screenshot";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    out.assign(std::istreambuf_iterator<char>(in), {});
    if (!in.good() && !in.eof()) {
        why = "cannot be read";
        return false;
    }
    return true;
}

}  // namespace

std::string level_controller::share_message() const {
    return "Hey Friends , To complete this level " + std::to_string(ii) + " ! Please help me out!!!";
}

qv::Routine level_controller::CaptureScreenshotLoad() {
    const int level = load_levels::currentLevel;
    switch (load_levels::current_mode) {
        case 1: ii = level; break;
        case 2: ii = level + 18; break;
        case 3: ii = level + 36; break;
        default: break;  // keeps its value
    }
    co_await qv::wait_seconds(1.5);
    open_share_prompt();
    co_await qv::next_frame();
}

void level_controller::open_share_prompt() {
    std::string why;
    if (!read_share_file(fileName, fileData, why)) {
        qv::log::info("level_controller: no screenshot to share at \"{}\": {}", fileName, why);
        return;
    }
    qv::PictureHeader header;
    if (!qv::read_picture_header(fileData, header, why)) {
        qv::log::warn("level_controller: \"{}\" is not a picture ({}); the share prompt stays closed", fileName, why);
        return;
    }
    std::string picture;
    if (auto* pictures = world().find_service<qv::ScreenPictures>()) {
        picture = pictures->show_picture(fileData, why);
        if (picture.empty()) {
            qv::log::warn("level_controller: \"{}\" {}; the share prompt stays closed", fileName, why);
            return;
        }
    }
    show(FacebookShare_Prompt, true);
    if (qv::GameObject* image = find_child(FacebookShare_Prompt, "Share_Image").get()) {
        level_ui::set_picture(image, picture);
        fit_share_image(*image, header.width, header.height);
    }
    level_ui::set_text(find_child(FacebookShare_Prompt, "text").get(), share_message());
}

// The whole picture, as large as the frame the scene gave the sprite allows.
void level_controller::fit_share_image(qv::GameObject& image, int width, int height) {
    auto* sprite = image.get_component<qv::Sprite>();
    if (!sprite || width <= 0 || height <= 0) return;
    if (share_image_frame_.x <= 0) share_image_frame_ = sprite->size;
    const float scale = std::min(share_image_frame_.x / float(width), share_image_frame_.y / float(height));
    sprite->size = {float(width) * scale, float(height) * scale};
}

void level_controller::Post_FB_Share() {
    qv::GameObject* label = find_child(FacebookShare_Prompt, "InputField/Label").get();
    const std::string typed = level_ui::text(label);
    if (typed.empty() || typed == "Enter Text") level_ui::set_text(label, share_message());
}

void level_controller::cross_fbPrompt() {
    show(FacebookShare_Prompt, false);
}

void level_controller::facebook_share_fn() {}

// ---------------------------------------------------------------- the pause panel's picture button

void level_controller::screenshot_share_btn() {
    auto* pictures = world().find_service<qv::ScreenPictures>();
    const fs::path folder = qv::user_pictures_folder();
    const fs::path file = folder.empty() ? fs::path() : free_screenshot_name(folder, load_levels::current_mode,
                                                                            load_levels::currentLevel);
    if (!pictures || file.empty()) {
        qv::log::warn("level_controller: no screenshot can be saved here ({})",
                      !pictures ? "this run draws nothing" : "no pictures folder, or it is full");
        return;
    }
    // The prompt's routine runs on game time, as the settings do: time runs, the hold keeps play still.
    stop_routine("pause_enter");
    world().time().set_time_scale(1);
    hold() = true;
    // The picture shows the level as it was played, without the pause panel over it.
    ObjectRef dim = find_child(&game_object(), "bg_black");
    const bool cash = shown(total_money_bg);
    for (const ObjectRef& panel : {Panel_pausePrompt, dim, total_money_bg}) show(panel, false);
    qv::Ref<level_controller> self = this;
    pictures->save_frame(file, [self, file, dim, cash](bool saved, const std::string& error) {
        level_controller* lc = self.get();
        if (!lc) return;  // the scene was left meanwhile
        show(lc->Panel_pausePrompt, true);
        show(dim, true);
        show(lc->total_money_bg, cash);
        if (!saved) {
            qv::log::warn("level_controller: the screenshot \"{}\" could not be saved: {}", file.string(), error);
            return;
        }
        qv::log::info("level_controller: screenshot saved to \"{}\"", file.string());
        lc->fileName = file.string();
        lc->start_routine("CaptureScreenshotLoad");
    });
}
