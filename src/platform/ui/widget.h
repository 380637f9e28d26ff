// Widget: what every visible piece of the interface shares: its place in the draw and hit order,
// its tint and its size on the canvas.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_info.h"
#include "platform/ui/canvas.h"

namespace qv {

/// Base of labels, sprites and bars. The pivot is the object's origin, at the widget's centre.
class Widget : public Component {
public:
    static constexpr const char* type_name = "Widget";

    /// Draw and hit order: a higher depth is drawn later and takes a click first.
    int depth = 0;
    /// Tint with alpha, each channel 0 to 1.
    Color color{1, 1, 1, 1};
    /// Full width and height in canvas units, before the object's scale.
    Vec2 size{100, 100};

    float alpha() const { return color.a; }
    void set_alpha(float a) { color.a = a; }
    /// Where the widget lies on the canvas: centre and size after the object's world scale
    /// (ignoring rotation).
    Rect canvas_rect() const;

protected:
    template <typename T>
    static void describe_widget(TypeBuilder<T>& t) {
        t.field("depth", &Widget::depth).field("color", &Widget::color).field("size", &Widget::size);
    }
};

/// The depth clicks on `object` see: its own widget's, else the highest among the widgets below
/// it (a button whose picture is a child), else 0.
int widget_depth(const GameObject& object);

}  // namespace qv
