// The share prompt on real eyes, offscreen: the pause panel's picture button saves the frame the
// player sees into the pictures folder, and the prompt then draws that very file.
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "offscreen.h"
#include "platform/render/gl/screen_pictures_gl.h"
#include "platform/ui/canvas.h"
#include "platform/ui/sprite.h"
#include "png_reader.h"
#include "state/lessons.h"
#include "state/prefs_codec.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;
using quorvik::test::Harness;
using render_test::Picture;

class SharePicture : public render_test::Offscreen {
  protected:
    void SetUp() override {
        Offscreen::SetUp();
        if (IsSkipped()) return;
        pictures_ = Harness::temp_dir("share_picture");
        setenv("XDG_PICTURES_DIR", pictures_.c_str(), 1);
        qv::install_screen_pictures(h_.world(), renderer());
        quorvik::mark_lessons_done(h_.prefs());
        ASSERT_TRUE(h_.game().start_level(1, 1));
        h_.run_seconds(3);
    }
    void TearDown() override { unsetenv("XDG_PICTURES_DIR"); }

    // The mean colour of the screen box around canvas point `at`, `half` canvas units each way.
    qv::Vec3 mean(const Picture& p, qv::Vec2 at, float half) {
        const qv::Canvas canvas = qv::Canvas::of(h_.world());
        const qv::Vec2 lo = canvas.canvas_to_screen(at - qv::Vec2(half)), hi = canvas.canvas_to_screen(at + qv::Vec2(half));
        qv::Vec3 sum(0);
        int n = 0;
        for (int y = int(lo.y); y < int(hi.y); ++y)
            for (int x = int(lo.x); x < int(hi.x); ++x, ++n) sum += qv::Vec3(p.at(x, y)[0], p.at(x, y)[1], p.at(x, y)[2]);
        return sum / float(std::max(n, 1));
    }

    Harness h_;
    fs::path pictures_;
};

TEST_F(SharePicture, ThePictureButtonSavesTheFrameAndThePromptDrawsIt) {
    ASSERT_TRUE(h_.click("pause_btn"));
    h_.run_seconds(1);
    ASSERT_TRUE(h_.click("Panel_pausePrompt/screenshot_btn"));
    h_.step();
    const fs::path saved = pictures_ / "Quorvik" / "quorvik-1-1-001.png";
    ASSERT_TRUE(fs::is_regular_file(saved));
    std::ifstream in(saved, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    const render_test::DecodedPng png = render_test::decode_png(bytes);
    ASSERT_TRUE(png.error.empty()) << png.error;
    EXPECT_EQ(png.width, renderer().window().width());
    EXPECT_EQ(png.height, renderer().window().height());

    h_.run_seconds(1.6);
    qv::GameObject* image = h_.find("FacebookShare_Prompt/Share_Image");
    ASSERT_NE(image, nullptr) << "the prompt is open";
    auto* sprite = image->get_component<qv::Sprite>();
    ASSERT_EQ(sprite->spriteName.rfind("loaded_picture_", 0), 0u) << sprite->spriteName;
    ASSERT_NE(qv::loaded_picture(sprite->spriteName), nullptr);
    EXPECT_EQ(qv::loaded_picture(sprite->spriteName)->width, png.width);

    // Drawn with the picture, the frame shows the level's dark floor where the plain frame is light.
    const qv::Vec2 at(image->transform().position());
    const Picture shown = draw(h_.world());
    const std::string name = sprite->spriteName;
    sprite->spriteName = "share_frame";
    const Picture plain = draw(h_.world());
    sprite->spriteName = name;
    const qv::Vec3 a = mean(shown, at, 60), b = mean(plain, at, 60);
    EXPECT_GT(glm::length(a - b), 40.0f) << "with " << a.x << "," << a.y << "," << a.z << " plain " << b.x;
}

TEST_F(SharePicture, BytesThatAreNoPictureAreRefusedWithAReason) {
    auto* pictures = h_.world().find_service<qv::ScreenPictures>();
    ASSERT_NE(pictures, nullptr);
    std::string error;
    EXPECT_EQ(pictures->show_picture({'n', 'o', 'p', 'e'}, error), "");
    EXPECT_FALSE(error.empty());
    // A PNG header over a body that does not decode.
    std::vector<uint8_t> broken = qv::encode_png(4, 4, std::vector<uint8_t>(64, 255));
    broken.resize(40);
    error.clear();
    EXPECT_EQ(pictures->show_picture(broken, error), "");
    EXPECT_FALSE(error.empty());
}

}  // namespace
