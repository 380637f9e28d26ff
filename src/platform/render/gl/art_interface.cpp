// The interface's own pictures: icons, stars, hearts and the on-screen joystick. These bring their
// own colours from the palette; the widget kit draws them untinted.
#include <algorithm>
#include <cmath>

#include "platform/render/gl/art_sets.h"
#include "platform/render/gl/art_shapes.h"

namespace qv::art {

namespace {

// A five-pointed star; soft, but readable at icon sizes.
Image::Shape star_shape(Vec2 c, float outer, float inner) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 10; ++i) pts.push_back(around(c, i % 2 ? inner : outer, i / 10.0f));
    return polygon(std::move(pts));
}

Image::Shape heart_shape(Vec2 c, float r) {
    // Two lobes and the point below them.
    const auto lobes = [=](Vec2 p) {
        return std::min(glm::length(p - (c + Vec2(-r * 0.52f, r * 0.25f))),
                        glm::length(p - (c + Vec2(r * 0.52f, r * 0.25f)))) -
               r * 0.55f;
    };
    const auto point =
        polygon({c + Vec2(-r * 1.02f, r * 0.1f), c + Vec2(r * 1.02f, r * 0.1f), c + Vec2(0, -r * 1.05f)});
    return [=](Vec2 p) { return std::min(lobes(p), point(p)); };
}

// The round icon face the sound and control icons share.
void icon_face(Image& img) {
    img.paint(shape::disc({32, 32}, 30), kSteel);
    img.paint(shape::disc({32, 32}, 27), kSlateLight);
}

}  // namespace

Image star(bool full) {
    Image img(128, 128);
    const Vec2 c(64, 60);
    if (full) {
        outlined(img, star_shape(c, 58, 25), kGold, kGoldDark, 4);
        img.paint(cut(star_shape(c + Vec2(-3, 4), 44, 18), star_shape(c + Vec2(3, -3), 46, 20)),
                  with_alpha(kWhite, 0.55f));
    } else {
        outlined(img, star_shape(c, 58, 25), dim(kSlate, 0.8f), kSteel, 4);
    }
    return img;
}

Image heart(bool broken) {
    Image img(128, 128);
    const Vec2 c(64, 62);
    if (!broken) {
        outlined(img, heart_shape(c, 52), kHeart, kFrost, 4);
        img.paint(shape::ellipse(c + Vec2(-26, 26), {9, 6}), with_alpha(kWhite, 0.6f));
        return img;
    }
    // Two halves pushed apart along a jagged crack.
    const std::vector<Vec2> crack = {{64, 100}, {56, 80}, {70, 64}, {58, 46}, {66, 30}, {64, 0}};
    std::vector<Vec2> left = {{0, 0}, {0, 128}, {64, 128}}, right = {{128, 0}, {128, 128}, {64, 128}};
    left.insert(left.end(), crack.begin(), crack.end());
    right.insert(right.end(), crack.begin(), crack.end());
    const auto h = heart_shape(c, 52);
    for (auto [half, shift] :
         {std::pair{polygon(left), Vec2(-7, -2)}, std::pair{polygon(right), Vec2(7, -6)}}) {
        const auto piece = [=](Vec2 p) { return std::max(h(p - shift), half(p - shift)); };
        outlined(img, piece, dim(kHeart, 0.75f), kFrost, 4);
    }
    return img;
}

Image timer_icon() {
    // A stopwatch: crown, face, hands at ten past.
    Image img(64, 64);
    img.paint(shape::rounded_box({32, 59}, {7, 3.5f}, 2), kFrost);
    img.paint(shape::capsule({50, 50}, {54, 54}, 3), kFrost);
    img.paint(shape::disc({32, 29}, 27), kFrost);
    img.paint(shape::disc({32, 29}, 22), kSlate);
    for (int i = 0; i < 12; ++i)
        img.paint(shape::capsule(around({32, 29}, 17, i / 12.0f), around({32, 29}, 19.5f, i / 12.0f), 1.2f),
                  with_alpha(kFrost, i % 3 ? 0.5f : 1));
    img.paint(shape::capsule({32, 29}, {32, 44}, 2.5f), kFrost);
    img.paint(shape::capsule({32, 29}, {41, 34}, 2.5f), kAccent);
    img.paint(shape::disc({32, 29}, 3.5f), kAccent);
    return img;
}

Image badge(Color fill, const GlyphMaker& glyph, std::string_view text) {
    Image img(64, 64);
    img.paint(shape::disc({32, 31}, 30), dim(fill, 0.55f));
    img.paint(shape::disc({32, 33}, 28), dim(fill, 0.8f));
    img.paint(shape::disc({32, 33}, 24), fill);
    const Image g = glyph(text, 38);
    stamp(img, g, {32, 31}, dim(fill, 0.5f));
    stamp(img, g, {32, 33}, kWhite);
    return img;
}

Image sound_icon() {
    // A speaker and its waves; the widget mirrors it when the sound is off.
    Image img(64, 64);
    icon_face(img);
    img.paint(shape::rounded_box({20, 32}, {5, 7}, 1.5f), kFrost);
    img.paint(polygon({{22, 25}, {33, 15}, {33, 49}, {22, 39}}), kFrost);
    for (float r : {9.0f, 16.0f})
        img.paint(cut(shape::ring({33, 32}, r, 3), polygon({{33, 0}, {33, 64}, {0, 64}, {0, 0}})), kFrost);
    return img;
}

Image control_icon() {
    // A little joystick: stick in a ring, with the four directions around it.
    Image img(64, 64);
    icon_face(img);
    img.paint(shape::ring({32, 32}, 15, 3), kFrost);
    img.paint(shape::disc({32, 32}, 7), kAccent);
    for (int i = 0; i < 4; ++i) {
        const float t = i / 4.0f;
        img.paint(polygon({around({32, 32}, 25, t), around({32, 32}, 20, t - 0.05f),
                           around({32, 32}, 20, t + 0.05f)}),
                  kFrost);
    }
    return img;
}

Image state_switch() {
    // A slide switch with its knob at the left end: the settings mirror it to show the second
    // state, so the knob always sits beside the button of the state in force.
    Image img(128, 64);
    img.paint(shape::rounded_box({64, 32}, {58, 22}, 22), kSteel);
    img.paint(shape::rounded_box({64, 32}, {55, 19}, 19), kNight);
    for (float x : {70.0f, 84.0f, 98.0f}) img.paint(shape::disc({x, 32}, 3), with_alpha(kSteel, 0.55f));
    img.paint(shape::disc({38, 30}, 25), with_alpha(kNight, 0.5f));
    img.paint(shape::disc({38, 32}, 24), kGoldDark);
    img.paint(shape::disc({38, 33}, 21), kAccent);
    img.paint(shape::ellipse({31, 41}, {7, 4.5f}), with_alpha(kWhite, 0.55f));
    return img;
}

Image camera_button() {
    // The pause panel's picture button: a camera on the buttons' orange, rim and all.
    Image img(128, 128);
    img.paint(shape::rounded_box({64, 64}, {63, 63}, 30), dim(kAccent, 0.7f));
    img.paint(shape::rounded_box({64, 64}, {59, 59}, 27), kAccent);
    img.paint(shape::rounded_box({50, 88}, {12, 7}, 3), kWhite);
    img.paint(shape::rounded_box({64, 60}, {36, 25}, 7), kWhite);
    img.paint(shape::disc({64, 58}, 17), dim(kAccent, 0.7f));
    img.paint(shape::disc({64, 58}, 12), kWhite);
    img.paint(shape::disc({64, 58}, 7), dim(kAccent, 0.7f));
    img.paint(shape::disc({90, 76}, 3.5f), dim(kAccent, 0.7f));
    return img;
}

Image joystick_pad() {
    // The pad's base: a ring with four direction marks, see-through in the middle.
    Image img(128, 128);
    const Vec2 c(64, 64);
    img.paint(shape::disc(c, 60), with_alpha(kSlate, 0.55f));
    img.paint(shape::ring(c, 58, 5), kFrost);
    img.paint(shape::ring(c, 36, 2), with_alpha(kFrost, 0.45f));
    for (int i = 0; i < 4; ++i) {
        const float t = i / 4.0f;
        img.paint(polygon({around(c, 52, t), around(c, 44, t - 0.035f), around(c, 44, t + 0.035f)}), kFrost);
    }
    return img;
}

Image joystick_knob() {
    Image img(64, 64);
    const Vec2 c(32, 32);
    img.paint(shape::disc(c + Vec2(0, -2), 29), with_alpha(kNight, 0.5f));
    img.paint(shape::disc(c, 28), kFrost);
    img.paint(shape::disc(c, 22), kWhite);
    img.paint(shape::ring(c, 14, 2), with_alpha(kSteel, 0.6f));
    img.paint(shape::ellipse(c + Vec2(-9, 10), {6, 4}), with_alpha(kWhite, 0.9f));
    return img;
}

}  // namespace qv::art
