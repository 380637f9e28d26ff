// The thief and the police, seen from straight above, facing up the picture.
#include <cmath>

#include "platform/render/gl/art_sets.h"
#include "platform/render/gl/art_shapes.h"

namespace qv::art {

namespace {

constexpr int kFrame = 128;

// One frame of the walk; `phase` swings the legs and, against them, the arms.
void thief_frame(Image& img, Vec2 o, float phase) {
    // The figure fills most of its frame: seen from high above, a small one would be lost. It
    // leaves room for its dark outline, which keeps it apart from any floor.
    const float s = 1.6f;
    const Vec2 c = o + Vec2(64, 64);
    const float swing = std::sin(phase) * 13 * s;
    // Each shape is painted within its own frame only: the sheet is large and the shapes are many.
    auto fill = [&](const Image::Shape& shape, Color colour) {
        img.paint(shape, colour, o, o + Vec2(kFrame));
    };
    auto rimmed = [&](const Image::Shape& shape, Color colour) {
        fill(grown(shape, 2 * s), kFrost);
        fill(shape, colour);
    };
    // The whole figure's silhouette, drawn first in near-black a little beyond the light rims: a
    // dark line round a light one reads on a dark floor and on a lit one alike.
    auto outline = [&](const Image::Shape& shape) {
        fill(grown(shape, 3.4f * s), with_alpha(kNight, 0.95f));
    };
    for (int side : {-1, 1}) {
        const Vec2 hip = c + Vec2(10.0f * side, -4) * s,
                   foot = c + Vec2(11.0f * side * s, -side * swing - 4 * s);
        outline(shape::capsule(hip, foot, 6 * s));
        const Vec2 shoulder = c + Vec2(24.0f * side, 4) * s;
        outline(shape::capsule(shoulder, c + Vec2(29.0f * side * s, 4 * s + side * swing * 0.9f), 5.5f * s));
    }
    outline(shape::ellipse(c, Vec2(27, 17) * s));
    outline(shape::disc(c + Vec2(0, 9) * s, 13 * s));
    // Legs first, so the body hides the hips; the feet show ahead of and behind it.
    for (int side : {-1, 1}) {
        const Vec2 hip = c + Vec2(10.0f * side, -4) * s,
                   foot = c + Vec2(11.0f * side * s, -side * swing - 4 * s);
        rimmed(shape::capsule(hip, foot, 6 * s), kSuitLight);
        fill(shape::ellipse(foot + Vec2(0, std::copysign(3 * s, -side * swing)), Vec2(5.5f, 7) * s), kSuit);
    }
    // Arms swing against the legs; dark gloves at their ends.
    for (int side : {-1, 1}) {
        const Vec2 shoulder = c + Vec2(24.0f * side, 4) * s;
        const Vec2 hand = c + Vec2(29.0f * side * s, 4 * s + side * swing * 0.9f);
        rimmed(shape::capsule(shoulder, hand, 5.5f * s), kSuitLight);
        fill(shape::disc(hand, 5 * s), kSuit);
    }
    // The body, in the burglar's striped jersey.
    const auto body = shape::ellipse(c, Vec2(27, 17) * s);
    rimmed(body, kSuit);
    for (int i = -2; i <= 2; ++i)
        fill(cut(body, cut(body, shape::rounded_box(c + Vec2(0, 7.0f * i * s), Vec2(30, 1.8f) * s, 0))),
             kSuitLight);
    // The loot bag slung on the back, tied at the top.
    rimmed(shape::ellipse(c + Vec2(0, -15) * s, Vec2(15, 11) * s), kSack);
    fill(shape::ellipse(c + Vec2(-4, -18) * s, Vec2(6, 4) * s), with_alpha(kSackDark, 0.5f));
    fill(shape::disc(c + Vec2(0, -5) * s, 3 * s), kSackDark);
    // The head: a dark cap, the red mask across the eyes and its knot trailing behind.
    const Vec2 head = c + Vec2(0, 9) * s;
    fill(shape::capsule(head + Vec2(0, -8) * s, head + Vec2(-5 * s, -20 * s - swing * 0.2f), 2.2f * s),
         kMask);
    fill(shape::capsule(head + Vec2(0, -8) * s, head + Vec2(5 * s, -19 * s + swing * 0.2f), 2.2f * s), kMask);
    rimmed(shape::disc(head, 13 * s), kSuit);
    fill(shape::rounded_box(head + Vec2(0, 7) * s, Vec2(12.5f, 4) * s, 3 * s), kMask);
    for (int side : {-1, 1}) fill(shape::disc(head + Vec2(5.0f * side, 8) * s, 1.8f * s), kSkin);
    fill(shape::disc(head + Vec2(0, -2) * s, 3 * s), kSuitLight);  // the cap's button
}

}  // namespace

Image thief_walk() {
    Image img(kFrame * kWalkColumns, kFrame * kWalkRows);
    for (int i = 0; i < kWalkColumns * kWalkRows; ++i) {
        // Frame 0 sits top left: rows count down from the top of the sheet.
        const int col = i % kWalkColumns, row = kWalkRows - 1 - i / kWalkColumns;
        thief_frame(img, Vec2(float(col * kFrame), float(row * kFrame)),
                    float(i) / (kWalkColumns * kWalkRows) * 6.2831853f);
    }
    return img;
}

Image police_officer() {
    // Drawn in greys: the material paints the uniform. Facing up the picture, torch held out ahead.
    Image img(128, 128);
    const Vec2 c(64, 58);
    // Arms reach forward; the right hand holds the torch whose beam the game draws.
    outlined(img, shape::capsule(c + Vec2(-27, 4), c + Vec2(-31, 26), 7), kShade, kDeep, 2.5f);
    outlined(img, shape::capsule(c + Vec2(27, 4), c + Vec2(24, 36), 7), kShade, kDeep, 2.5f);
    outlined(img, shape::disc(c + Vec2(-31, 28), 6), kPale, kDeep, 2);
    outlined(img, shape::rounded_box(c + Vec2(24, 46), Vec2(4.5f, 10), 2), kDeep, kDeep, 1.5f);
    img.paint(shape::rounded_box(c + Vec2(24, 55), Vec2(4, 2), 1), kWhite);
    // Broad shoulders, the belt showing behind them.
    outlined(img, shape::ellipse(c, Vec2(33, 18)), kShade, kDeep, 3);
    img.paint(shape::rounded_box(c + Vec2(0, -15), Vec2(14, 3), 1.5f), kDeep);
    for (int side : {-1, 1}) img.paint(shape::ellipse(c + Vec2(22.0f * side, 3), Vec2(7, 5)), kPale);
    // The peaked cap: pale crown, dark band, the brim out in front and a badge above it.
    const Vec2 head = c + Vec2(0, 5);
    img.paint(cut(shape::ellipse(head + Vec2(0, 9), Vec2(15, 12)), shape::disc(head, 12)), kDeep);
    outlined(img, shape::disc(head, 14), kWhite, kDeep, 3);
    img.paint(polygon({head + Vec2(0, 10), head + Vec2(4.5f, 6), head + Vec2(0, 1), head + Vec2(-4.5f, 6)}),
              kDeep);
    return img;
}

}  // namespace qv::art
