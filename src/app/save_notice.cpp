#include "app/save_notice.h"

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/immediate_gui.h"

#include <algorithm>

namespace quorvik {

SaveNotice::SaveNotice(std::string reason) : text_("Progress cannot be saved: " + std::move(reason) + ".") {}

void SaveNotice::render(qv::World& world) {
    if (frames_left_ <= 0) return;
    --frames_left_;
    auto* gui = world.find_service<qv::ImmediateGui>();
    const auto* input = world.find_service<qv::Input>();
    if (!gui || !input) return;
    // Along the bottom, clear of the HUD's counters at the top; it fades over its last second.
    const float alpha = std::min(1.0f, static_cast<float>(frames_left_) / 60.0f);
    const float width = static_cast<float>(input->screen_width());
    const float height = static_cast<float>(input->screen_height());
    gui->text({0, height - 44, width, 32}, text_, "notice", {1, 1, 1, alpha});
}

}  // namespace quorvik
