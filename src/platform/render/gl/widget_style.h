// How interface pictures without generated art look: a rounded panel in the palette, maybe a symbol.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace qv {

/// The look of one interface picture name.
struct WidgetStyle {
    Color fill{0.40f, 0.45f, 0.55f, 1};
    float corner = 0.22f;  // corner radius as a share of the shorter side
    std::string symbol;    // drawn centred on top, in `ink`; empty: none
    Color ink{1, 1, 1, 1};
    Color border{0, 0, 0, 0};  // an outline this colour around the fill
    float border_px = 0;       // its width in screen pixels; 0: none
};

/// The style of the picture `name`.
WidgetStyle widget_style(std::string_view name);

}  // namespace qv
