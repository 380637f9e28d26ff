#include "platform/render/gl/gl_renderer.h"

#include "platform/render/gl/driver_allocations.h"

namespace qv {

std::unique_ptr<GlRenderer> GlRenderer::create(GlWindow& window, std::string& error, std::string& warning) {
    DriverAllocations driver;
    std::unique_ptr<GlRenderer> r(new GlRenderer(window));
    if (!r->gl_.build(error, warning)) return nullptr;
    return r;
}

void GlRenderer::render(World& world) {
    if (drawing_) draw(world);
}

void GlRenderer::present(World&) {
    if (drawing_) window_.swap();
}

void GlRenderer::draw(World& world) {
    DriverAllocations driver;
    const int w = window_.width(), h = window_.height();
    draw_scene(world, gl_, w, h);
    draw_interface(world, gl_, w, h);
}

}  // namespace qv
