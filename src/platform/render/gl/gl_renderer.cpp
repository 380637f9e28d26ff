#include "platform/render/gl/gl_renderer.h"

#include <epoxy/gl.h>

#include <chrono>

#include "platform/render/gl/driver_allocations.h"
#include "platform/render/gl/immediate_gui_pass.h"

namespace qv {

namespace {

double seconds_now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::create(GlWindow& window, std::string& error, std::string& warning) {
    DriverAllocations driver;
    std::unique_ptr<GlRenderer> r(new GlRenderer(window));
    if (!r->gl_.build(error, warning)) return nullptr;
    return r;
}

void GlRenderer::render(World& world) {
    if (!drawing_) return;
    frame_started_ = seconds_now();
    DriverAllocations driver;
    const InterfacePlan plan = plan_interface(world, window_.width(), window_.height());
    draw_scene(world, gl_, window_.width(), window_.height(), plan.scene_dim);
    draw_interface(world, gl_, plan, window_.width(), window_.height());
}

void GlRenderer::present(World& world) {
    if (!drawing_) return;
    {
        // The GUI pass has run since `render`: its list goes on top of this frame.
        DriverAllocations driver;
        draw_immediate_gui(world, gl_, window_.width(), window_.height());
    }
    const double before = seconds_now();
    if (compiler_pages_.frame_drawn(before - frame_started_)) CompilerPages::hand_back();
    window_.swap();
    last_swap_seconds_ = seconds_now() - before;
    wait_for_frame_before();
}

GlRenderer::~GlRenderer() {
    if (shown_fence_) glDeleteSync(static_cast<GLsync>(shown_fence_));
}

void GlRenderer::wait_for_frame_before() {
    // Some drivers queue frames without bound when nothing waits for them (Mesa's software
    // rasteriser behind an offscreen surface does: memory grows by a frame's commands every frame
    // it falls behind). Waiting for the frame before this one keeps at most two in flight.
    constexpr GLuint64 kSecond = 1'000'000'000;
    if (shown_fence_) {
        glClientWaitSync(static_cast<GLsync>(shown_fence_), GL_SYNC_FLUSH_COMMANDS_BIT, kSecond);
        glDeleteSync(static_cast<GLsync>(shown_fence_));
    }
    shown_fence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void GlRenderer::draw(World& world) {
    DriverAllocations driver;
    const int w = window_.width(), h = window_.height();
    const InterfacePlan plan = plan_interface(world, w, h);
    draw_scene(world, gl_, w, h, plan.scene_dim);
    draw_interface(world, gl_, plan, w, h);
    draw_immediate_gui(world, gl_, w, h);
}

}  // namespace qv
