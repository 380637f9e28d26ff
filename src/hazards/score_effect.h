// ScoreEffect: the text that rises and fades to announce the seconds the extra-time power added.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

/// On the template "ScoreEffect". Each GUI pass computes what to draw into `shadow` and `label`
/// and hands both to the world's ImmediateGui, the shadow first so the label lies on top.
class ScoreEffect : public qv::Component {
  public:
    static constexpr const char* type_name = "ScoreEffect";
    static void describe(qv::TypeBuilder<ScoreEffect>& t);

    float Point = 10;                        // the number shown
    float GetHitEffect = 0;                  // fade progress: opaque up to 50, gone at 57
    float targY = 0;                         // screen y of the text, GUI pixels from the top
    qv::Vec3 PointPosition{0, 0, 0};         // world point whose screen x places the text
    std::string PointSkin, PointSkinShadow;  // GUI styles of the text and its shadow

    /// One text of the last GUI pass: rectangle (x, y, width, height) in GUI pixels from the
    /// top-left, colour with alpha, style name.
    struct GuiText {
        qv::Vec4 rect{0, 0, 0, 0};
        qv::Color color{1, 1, 1, 1};
        std::string skin;
        std::string text;
    };
    GuiText shadow, label;

    void start() override;
    void update() override;
    void on_gui() override;

    /// "+ " and the number in the shortest form that reads back the same, then " sec.".
    std::string text() const;
};
