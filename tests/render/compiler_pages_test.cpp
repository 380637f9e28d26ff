// CompilerPages: when the shader compiler's code is handed back, and that drawing goes on exactly
// as before once it is, new shaders included.
#include "platform/render/gl/compiler_pages.h"

#include <epoxy/gl.h>

#include <cstring>
#include <vector>

#include "offscreen.h"
#include "platform/render/gl/gl_program.h"
#include "platform/render/gl/mesh_library.h"
#include "state/lessons.h"
#include "state/prefs_codec.h"
#include "support/harness.h"

namespace {

using qv::CompilerPages;

// The frames (counted from 1) at which `frame_drawn` says to hand the pages back.
std::vector<int> hand_backs(const std::vector<double>& frame_ms) {
    // Each call starts with fresh pages, so no count carries over between cases; times go in as
    // milliseconds and are passed on in seconds.
    CompilerPages pages;
    std::vector<int> at;
    for (size_t i = 0; i < frame_ms.size(); ++i)
        if (pages.frame_drawn(frame_ms[i] / 1000)) at.push_back(static_cast<int>(i) + 1);
    return at;
}

std::vector<double> frames(std::vector<double> head, int then, double ms) {
    head.insert(head.end(), static_cast<size_t>(then), ms);
    return head;
}

TEST(CompilerPages, HandBackOnceTheFramesAfterTheLastCompileAreQuiet) {
    const int q = CompilerPages::kQuietFrames;
    struct Case {
        const char* what;
        std::vector<double> frame_ms;
        std::vector<int> want;
    };
    // Frames 1 to 101 are the compile and its quiet run, so the 25 ms frame is number 102 and the
    // second hand-back falls at 102 + q. The 60 frames after it must be at least q.
    std::vector<double> later = frames({70}, 100, 1.0);
    later.push_back(25);  // the pause panel's new shaders
    later.insert(later.end(), 60, 1.0);
    // The 12 ms frame is number 12, after only 10 quiet ones; q must be above 10, or the pages
    // would go before it.
    std::vector<double> restarted = frames({70}, 10, 1.0);
    restarted.push_back(12);
    restarted.insert(restarted.end(), q, 1.0);
    const Case cases[] = {
        {"the first frame compiles, then all is quiet", frames({70}, 200, 1.0), {q + 1}},
        {"a later compile hands back again", later, {q + 1, 102 + q}},
        {"a compile before the pages went starts the count again", restarted, {12 + q}},
        {"a driver whose every frame is slow still settles", frames({}, 100, 9.0), {q + 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(hand_backs(c.frame_ms), c.want) << c.what;
}

class CompilerPagesDrawing : public render_test::Offscreen {};

TEST_F(CompilerPagesDrawing, DrawingGoesOnTheSameAfterTheCodeIsHandedBack) {
    quorvik::test::Harness h;
    quorvik::mark_lessons_done(h.prefs());
    ASSERT_TRUE(h.game().start_level(1, 1));
    h.run_seconds(3);
    // The world is not stepped between the two pictures, which lets them be compared byte for byte
    // with no tolerance.
    const render_test::Picture before = draw(h.world());
    const size_t bytes = CompilerPages::hand_back();
    // The size is checked only where the renderer's name says llvmpipe; elsewhere just the drawing
    // is compared.
    if (std::strstr(reinterpret_cast<const char*>(glGetString(GL_RENDERER)), "llvmpipe")) {
        EXPECT_GT(bytes, 1u << 20) << "Mesa's software driver compiles with LLVM";
    }
    const render_test::Picture after = draw(h.world());
    EXPECT_EQ(before.rgba, after.rgba);
    // A shader never seen before is compiled with the code just handed back, and draws.
    qv::GlProgram fresh;
    std::string error;
    ASSERT_TRUE(fresh.build(
        "#version 330 core\nin vec3 in_pos;\nvoid main() { gl_Position = vec4(in_pos, 1.0); }\n",
        "#version 330 core\nout vec4 frag;\nvoid main() { frag = vec4(0.2, 0.6, 1.0, 1.0); }\n", error))
        << error;
    fresh.use();
    // Drawing the world may leave blending or depth testing on, and either could alter or reject
    // the flat colour.
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    qv::MeshLibrary meshes;
    // One triangle covers the whole view: its long edge, from (3, -1) to (-1, 3), passes through
    // the corner (1, 1).
    meshes.draw_stream(
        {{{-1, -1, 0}, {0, 0, 1}, {0, 0}}, {{3, -1, 0}, {0, 0, 1}, {0, 0}}, {{-1, 3, 0}, {0, 0, 1}, {0, 0}}});
    // Read straight from the renderer, as draw() would put the world's picture there instead.
    const render_test::Picture filled{after.width, after.height, renderer().read_pixels()};
    const unsigned char* px = filled.at(640, 360);
    // The shader's 0.2, 0.6 and 1.0 times 255 are 51, 153 and 255.
    EXPECT_EQ(px[0], 51);
    EXPECT_EQ(px[1], 153);
    EXPECT_EQ(px[2], 255);
}

}  // namespace
