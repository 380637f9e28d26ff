// The immediate GUI pass drawn offscreen: the bonus-time text shows inside its own rectangle, in its
// skin's colour, over the frame, and vanishes with its fade.
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "hazards/score_effect.h"
#include "offscreen.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/ui/immediate_gui.h"

namespace {

using render_test::Picture;

class GuiPass : public render_test::Offscreen {
  protected:
    void SetUp() override {
        Offscreen::SetUp();
        if (IsSkipped()) return;
        const int w = renderer().window().width(), h = renderer().window().height();
        input_.set_screen_size(w, h);  // GUI pixels are the viewport's own here
        blank_ = draw(world_);
    }

    // Pixels that differ from the blank frame, inside the GUI rectangle `r` and outside it.
    struct Changed {
        int inside = 0, outside = 0, gold = 0;
    };
    Changed changed(const Picture& p, qv::GuiRect r) const {
        Changed c;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                const unsigned char *a = p.at(x, y), *b = blank_.at(x, y);
                if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) < 24) continue;
                const float gy = float(p.height - 1 - y);  // GUI pixels count from the top
                const bool in =
                    x >= r.x - 1 && x <= r.x + r.width + 1 && gy >= r.y - 1 && gy <= r.y + r.height + 1;
                ++(in ? c.inside : c.outside);
                if (in && a[0] > 180 && a[1] > 140 && a[2] < 120) ++c.gold;
            }
        return c;
    }

    qv::World world_;
    qv::Input& input_ = world_.install<qv::Input>(std::make_shared<qv::Input>());
    qv::ImmediateGui& gui_ = world_.install<qv::ImmediateGui>(std::make_shared<qv::ImmediateGui>());
    Picture blank_;
};

TEST_F(GuiPass, ScoreEffectTextIsDrawnInsideItsRectangle) {
    auto& effect = world_.create("ScoreEffect").add_component<ScoreEffect>();
    effect.PointSkin = "score_text";
    effect.PointSkinShadow = "score_text_shadow";
    world_.step();
    ASSERT_EQ(gui_.commands().size(), 2u);

    // The label's rectangle holds the shadow's too (the shadow sits 2 px up and left of it).
    const qv::Vec4 l = effect.label.rect, s = effect.shadow.rect;
    const qv::GuiRect both{std::min(l.x, s.x), std::min(l.y, s.y),
                           std::max(l.x + l.z, s.x + s.z) - std::min(l.x, s.x),
                           std::max(l.y + l.w, s.y + s.w) - std::min(l.y, s.y)};
    const Changed shown = changed(draw(world_), both);
    EXPECT_GT(shown.inside, 150) << "the text is drawn";
    EXPECT_GT(shown.gold, 50) << "in the gold of its skin";
    EXPECT_EQ(shown.outside, 0) << "nothing is drawn outside the texts' rectangles";

    effect.GetHitEffect = 60;  // past the end of its fade
    world_.step();
    EXPECT_EQ(changed(draw(world_), both).inside, 0) << "a faded text leaves the frame as it was";
}

}  // namespace
