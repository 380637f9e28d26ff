// The menu screens' pictures: the night city behind the home screen, the vault and its wheel, the
// thief standing beside it, the clouds of the play sequence and the level page's lock. They bring
// their own colours from the palette; the widget kit draws them untinted.
#include <cmath>

#include "platform/render/gl/art_sets.h"
#include "platform/render/gl/art_shapes.h"

namespace qv::art {

namespace {

// A tiny repeatable hash in [0, 1): the city and its stars look the same on every run.
float hash(int i, int salt) {
    const float s = std::sin(float(i) * 12.9898f + float(salt) * 78.233f) * 43758.547f;
    return s - std::floor(s);
}

// Paints `shape` only inside the box round `c` of half size `half`: pictures this large cannot
// afford to test every pixel against every small shape.
void paint_near(Image& img, const Image::Shape& shape, Color colour, Vec2 c, Vec2 half) {
    img.paint(shape, colour, glm::max(c - half - Vec2(2), Vec2(0)),
              glm::min(c + half + Vec2(2), Vec2(float(img.width), float(img.height))));
}

// The wheel of the vault door: rim, six spokes with their grips, the hub.
void wheel(Image& img, Vec2 c, float r, Color colour, Color grip) {
    img.paint(shape::ring(c, r * 0.62f, r * 0.09f), colour);
    for (int i = 0; i < 6; ++i) {
        const float t = i / 6.0f + 1 / 12.0f;
        img.paint(shape::capsule(c, around(c, r * 0.92f, t), r * 0.06f), colour);
        img.paint(shape::disc(around(c, r * 0.92f, t), r * 0.1f), grip);
    }
    img.paint(shape::disc(c, r * 0.2f), colour);
    img.paint(shape::disc(c, r * 0.09f), grip);
}

}  // namespace

Image home_backdrop() {
    // Drawn at half the canvas and stretched: a night sky fading down to the city's glow, a moon,
    // stars, and rows of towers with lit windows.
    Image img(640, 360);
    const auto sky = [](float y) {
        const float t = 1 - y / 360;
        return Color{0.05f + 0.06f * t, 0.06f + 0.08f * t, 0.11f + 0.12f * t, 1};
    };
    blend(img, [&](Vec2 p) { return sky(p.y); });
    for (int i = 0; i < 70; ++i) {
        const Vec2 at(hash(i, 1) * 640, 150 + hash(i, 2) * 210);
        const float r = 0.6f + hash(i, 3) * 1.1f;
        paint_near(img, shape::disc(at, r), with_alpha(kFrost, 0.35f + 0.5f * hash(i, 4)), at, Vec2(r));
    }
    paint_near(img, shape::disc({540, 300}, 26), with_alpha(kFrost, 0.9f), {540, 300}, Vec2(26));
    // The crescent: the sky itself bites the moon.
    paint_near(img, shape::disc({531, 306}, 24), sky(306), {531, 306}, Vec2(24));
    // Two rows of towers: the far one paler, the near one dark with its windows lit.
    for (int row = 0; row < 2; ++row) {
        const Color tower = row == 0 ? Color{0.13f, 0.16f, 0.24f, 1} : Color{0.08f, 0.09f, 0.14f, 1};
        for (float x = -10; x < 650;) {
            const int i = int(x) + row * 1000;
            const float w = 26 + hash(i, 5) * 40,
                        h = (row == 0 ? 90 : 40) + hash(i, 6) * (row == 0 ? 90 : 70);
            const Vec2 c(x + w / 2, h / 2);
            paint_near(img, shape::rounded_box(c, {w / 2, h / 2}, 2), tower, c, {w / 2, h / 2});
            if (row == 1)
                for (float wy = 10; wy < h - 8; wy += 13)
                    for (float wx = x + 6; wx < x + w - 6; wx += 10)
                        if (hash(int(wx * 7 + wy), 7) > 0.55f) {
                            const Vec2 win(wx + 2, wy);
                            paint_near(img, shape::rounded_box(win, {2, 3}, 0.5f),
                                       with_alpha(hash(int(wx + wy), 8) > 0.3f ? kGold : kSignal, 0.75f), win,
                                       {2, 3});
                        }
            x += w + 4 + hash(i, 9) * 10;
        }
    }
    return img;
}

Image vault_door() {
    // The closed vault seen face on: a steel rim with bolts, the door, its hinges; the wheel is a
    // picture of its own so that it can turn.
    Image img(256, 256);
    const Vec2 c(128, 128);
    img.paint(shape::disc(c, 126), kSteel);
    img.paint(shape::disc(c, 118), dim(kSlateLight, 0.8f));
    for (int i = 0; i < 16; ++i) img.paint(shape::disc(around(c, 109, i / 16.0f), 4), kFrost);
    img.paint(shape::disc(c, 98), kSlateLight);
    img.paint(shape::ring(c, 98, 3), dim(kSteel, 0.7f));
    img.paint(shape::ring(c, 70, 2), with_alpha(kSteel, 0.6f));
    for (int side : {-1, 1}) img.paint(shape::rounded_box(c + Vec2(-118, 52.0f * side), {10, 18}, 4), kSteel);
    img.paint(shape::rounded_box(c + Vec2(70, -40), {8, 12}, 3), kGold);  // the dial
    return img;
}

Image vault_wheel(bool shadow) {
    Image img(256, 256);
    const Vec2 c(128, 128);
    if (shadow) {
        wheel(img, c + Vec2(6, -8), 104, with_alpha(kNight, 0.45f), with_alpha(kNight, 0.45f));
        return img;
    }
    wheel(img, c, 100, kFrost, kAccent);
    return img;
}

Image vault_open() {
    // The door swung open: the dark vault behind, stacked gold and bundles of cash, and the door's
    // edge standing out to the right.
    Image img(256, 256);
    const Vec2 c(128, 128);
    img.paint(shape::disc(c, 126), kSteel);
    img.paint(shape::disc(c, 112), kNight);
    img.paint(shape::disc(c + Vec2(0, 30), 80), with_alpha(kGold, 0.12f));
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 4 - row; ++i) {
            const Vec2 bar =
                c + Vec2(-48.0f + 32.0f * float(i) + 16.0f * float(row), -56.0f + 18.0f * float(row));
            outlined(img, shape::rounded_box(bar, {14, 7}, 2), kGold, kGoldDark, 2);
        }
    for (int i = 0; i < 2; ++i) {
        const Vec2 cash = c + Vec2(-30.0f + 60.0f * float(i), 10);
        outlined(img, shape::rounded_box(cash, {22, 10}, 2), kCash, kCashDark, 2);
        img.paint(shape::rounded_box(cash, {5, 10}, 1), kSack);
    }
    img.paint(shape::ellipse(c + Vec2(112, 0), {14, 100}), kSlateLight);
    img.paint(shape::ellipse(c + Vec2(112, 0), {6, 92}), kSteel);
    return img;
}

Image thief_standing() {
    // The thief as the home screen shows it: standing, face on, the loot sack over one shoulder.
    Image img(192, 256);
    const auto rimmed = [&](const Image::Shape& s, Color colour) {
        img.paint(grown(s, 3), kFrost);
        img.paint(s, colour);
    };
    for (int side : {-1, 1}) {
        rimmed(shape::capsule({96.0f + 16 * side, 100}, {96.0f + 20 * side, 30}, 13), kSuitLight);
        img.paint(shape::ellipse({96.0f + 24 * side, 22}, {17, 9}), kSuit);
    }
    rimmed(shape::ellipse({150, 150}, {34, 40}), kSack);  // behind the body
    img.paint(shape::ellipse({158, 140}, {12, 16}), with_alpha(kSackDark, 0.5f));
    const auto body = shape::rounded_box({96, 140}, {38, 48}, 18);
    rimmed(body, kSuit);
    for (int i = 0; i < 4; ++i)
        img.paint(cut(body, cut(body, shape::rounded_box({96, 112.0f + 18.0f * float(i)}, {40, 4}, 0))),
                  kSuitLight);
    rimmed(shape::capsule({60, 172}, {40, 120}, 11), kSuitLight);
    img.paint(shape::disc({40, 116}, 11), kSuit);
    rimmed(shape::capsule({132, 172}, {146, 190}, 11), kSuitLight);  // holding the sack's neck
    img.paint(shape::disc({148, 192}, 10), kSackDark);
    const Vec2 head(96, 210);
    rimmed(shape::disc(head, 30), kSkin);
    img.paint(cut(shape::disc(head, 31), shape::rounded_box(head + Vec2(0, -14), {40, 20}, 0)),
              kSuit);  // the cap
    img.paint(shape::rounded_box(head + Vec2(0, 2), {30, 8}, 4), kMask);
    for (int side : {-1, 1}) img.paint(shape::disc(head + Vec2(11.0f * side, 2), 3.5f), kWhite);
    img.paint(shape::capsule(head + Vec2(-8, -16), head + Vec2(8, -16), 2), dim(kSkin, 0.7f));
    return img;
}

Image tap_hand() {
    // A pointing hand: the hint that the vault wants a tap.
    Image img(96, 96);
    const auto hand = [](Vec2 p) {
        const float palm = shape::rounded_box({48, 34}, {20, 18}, 9)(p);
        const float finger = shape::capsule({42, 50}, {42, 84}, 7)(p);
        const float thumb = shape::capsule({28, 40}, {18, 54}, 6)(p);
        return std::min(palm, std::min(finger, thumb));
    };
    img.paint(grown(hand, 4), kNight);
    img.paint(hand, kWhite);
    for (int i = 0; i < 3; ++i)
        img.paint(shape::capsule({52.0f + 7 * float(i), 40}, {52.0f + 7 * float(i), 48}, 2), kShade);
    return img;
}

Image cloud() {
    Image img(256, 128);
    const auto puff = [](Vec2 p) {
        float d = shape::rounded_box({128, 38}, {112, 22}, 22)(p);
        const Vec2 lobes[] = {{70, 62}, {118, 82}, {168, 70}, {205, 52}, {45, 45}};
        const float radii[] = {36, 44, 38, 28, 26};
        for (int i = 0; i < 5; ++i) d = std::min(d, shape::disc(lobes[i], radii[i])(p));
        return d;
    };
    img.paint(grown(puff, 2), with_alpha(kSteel, 0.6f));
    img.paint(puff, Color{0.93f, 0.95f, 0.99f, 1});
    // The shaded underside: the part of the cloud below its belly line.
    img.paint([&](Vec2 p) { return std::max(puff(p), p.y - 30); }, with_alpha(kSteel, 0.3f));
    return img;
}

Image lock_icon() {
    Image img(64, 64);
    img.paint(cut(shape::ring({32, 38}, 13, 5), shape::rounded_box({32, 26}, {20, 12}, 0)), kSteel);
    outlined(img, shape::rounded_box({32, 24}, {18, 14}, 4), kGold, kGoldDark, 2.5f);
    img.paint(shape::disc({32, 27}, 4), kGoldDark);
    img.paint(shape::rounded_box({32, 19}, {1.8f, 5}, 1), kGoldDark);
    return img;
}

}  // namespace qv::art
