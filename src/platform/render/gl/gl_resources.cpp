#include "platform/render/gl/gl_resources.h"

namespace qv {

namespace {

// Lighting is worked out per vertex: the level is made of flat-faced boxes, where that is exact, and a
// software rasteriser shades a whole floor's worth of fragments every frame.
const char* kSceneVertex = R"(#version 330 core
in vec3 in_pos; in vec3 in_normal; in vec2 in_uv;
uniform mat4 mvp; uniform mat3 normal_matrix; uniform int lit; uniform vec3 to_light; uniform float ambient;
out float shade; out vec2 uv;
void main() {
    gl_Position = mvp * vec4(in_pos, 1.0);
    shade = lit == 1 ? ambient + (1.0 - ambient) * max(dot(normalize(normal_matrix * in_normal), to_light), 0.0) : 1.0;
    uv = in_uv;
}
)";

// Pictures and plain colours are separate programs: a software rasteriser samples the texture for
// every fragment whatever a uniform says, and most of the frame (the floor, the walls) has none.
const char* kSceneFragment = R"(
in float shade; in vec2 uv;
uniform vec4 color; uniform sampler2D picture;
uniform vec2 uv_offset; uniform vec2 uv_scale;
out vec4 frag;
void main() {
    vec4 c = color;
#ifdef TEXTURED
    c *= texture(picture, uv * uv_scale + uv_offset);
#endif
    c.rgb *= shade;
    if (c.a < 0.004) discard;
    frag = c;
}
)";

const char* kUiVertex = R"(#version 330 core
in vec3 in_pos; in vec3 in_normal; in vec2 in_uv;
out vec2 uv;
void main() { gl_Position = vec4(in_pos.xy, 0.0, 1.0); uv = in_uv; }
)";

// Rounded corners from the distance to the box; the fill cuts the picture from one edge or, radially,
// clockwise from twelve o'clock. A software rasteriser works every branch out for every fragment,
// whatever its uniforms say, so each kind of widget gets a program with only what it uses: plain
// boxes (backdrops, panels, buttons) their rounding, whole pictures and text their picture alone,
// and only partly filled widgets the fill.
const char* kUiFragment = R"(
in vec2 uv;
uniform vec4 color; uniform int textured; uniform sampler2D picture;
uniform vec2 size_px; uniform float corner_px; uniform int fill_mode; uniform float fill; uniform int invert;
out vec4 frag;
void main() {
    vec4 c = color;
#ifdef FILL
    if (fill_mode == 1 && (invert == 1 ? 1.0 - uv.x : uv.x) > fill) discard;
    if (fill_mode == 2 && (invert == 1 ? 1.0 - uv.y : uv.y) > fill) discard;
    if (fill_mode == 3) {
        float a = atan(uv.x - 0.5, uv.y - 0.5) / 6.2831853;
        if (a < 0.0) a += 1.0;
        if ((invert == 1 ? 1.0 - a : a) > fill) discard;
    }
    if (textured == 1) c *= texture(picture, uv);
#elif defined(PICTURE)
    c *= texture(picture, uv);
#endif
#ifdef CORNERS
    if (corner_px > 0.0) {
        vec2 q = abs((uv - 0.5) * size_px) - size_px * 0.5 + vec2(corner_px);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - corner_px;
        c.a *= clamp(0.5 - d, 0.0, 1.0);
    }
#endif
    frag = c;  // a clear fragment blends to nothing: no need to discard it
}
)";

// One variant of a shader pair: `defines` go right after the version line.
bool build_variant(GlProgram& out, const char* vertex, const char* fragment, const char* defines,
                   std::string& error) {
    const std::string head = std::string("#version 330 core\n") + defines;
    return out.build(vertex, (head + fragment).c_str(), error);
}

}  // namespace

bool GlResources::build(std::string& error, std::string& warning) {
    if (!build_variant(scene, kSceneVertex, kSceneFragment, "#define TEXTURED\n", error) ||
        !build_variant(scene_plain, kSceneVertex, kSceneFragment, "", error) ||
        !build_variant(ui, kUiVertex, kUiFragment, "#define FILL\n#define CORNERS\n", error) ||
        !build_variant(ui_plain, kUiVertex, kUiFragment, "#define CORNERS\n", error) ||
        !build_variant(ui_picture, kUiVertex, kUiFragment, "#define PICTURE\n", error)) {
        error = "the GL driver refused the shaders: " + error;
        return false;
    }
    meshes = std::make_unique<MeshLibrary>();
    text = TextCache::open(kDefaultFontPath, warning);
    if (!text) warning += "; labels are not drawn";
    pictures = std::make_unique<PictureSet>(
        [this](std::string_view t, int px) { return text ? text->raster(t, px) : Image{}; },
        PictureCache(PictureCache::default_dir()), text ? text->source() : std::string("none"));
    return true;
}

}  // namespace qv
