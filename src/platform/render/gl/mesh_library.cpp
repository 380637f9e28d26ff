/*
 * Builds the named shapes as plain triangle lists and keeps each in its own static GL buffer,
 * uploaded once by the constructor and drawn by name. Geometry made on the fly takes another path:
 * draw_stream copies it into the next free part of one shared buffer and draws it from there. Both
 * kinds of buffer get their vertex layout from upload, so a change to Vertex has to be matched
 * there. Construction, drawing and destruction all need the same GL context, or one sharing
 * nothing less than its vertex arrays, to be current.
 */
#include "platform/render/gl/mesh_library.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace qv {

namespace {

constexpr float kTau = 6.2831853f;

// Two triangles over the corners a, b, c, d (counter-clockwise seen from the outside).
void quad(std::vector<Vertex>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    const Vertex va{a, n, {0, 0}}, vb{b, n, {1, 0}}, vc{c, n, {1, 1}}, vd{d, n, {0, 1}};
    // Corners a and c are repeated, since the draws use no index buffer; a quad is therefore six
    // vertices.
    out.insert(out.end(), {va, vb, vc, va, vc, vd});
}

std::vector<Vertex> box() {
    std::vector<Vertex> v;
    const float h = 0.5f;
    quad(v, {-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}, {0, 1, 0});       // top
    quad(v, {-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}, {0, -1, 0});  // bottom
    quad(v, {-h, -h, h}, {-h, h, h}, {h, h, h}, {h, -h, h}, {0, 0, 1});
    quad(v, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {-h, -h, -h}, {0, 0, -1});
    quad(v, {h, -h, h}, {h, h, h}, {h, h, -h}, {h, -h, -h}, {1, 0, 0});
    quad(v, {-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-h, -h, h}, {-1, 0, 0});
    return v;
}

// Lying in x-z, facing up; the picture's u runs along +x and v along +z.
std::vector<Vertex> flat(float half) {
    std::vector<Vertex> v;
    quad(v, {-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}, {0, 1, 0});
    return v;
}

// Each side adds 12 vertices, six for the wall and three for each cap, so 24 sides make 288. The
// radius and half height are both 0.5.
std::vector<Vertex> cylinder(int sides = 24) {
    std::vector<Vertex> v;
    for (int i = 0; i < sides; ++i) {
        const float a0 = kTau * i / sides, a1 = kTau * (i + 1) / sides;
        const Vec3 p0(0.5f * std::sin(a0), 0, 0.5f * std::cos(a0)),
            p1(0.5f * std::sin(a1), 0, 0.5f * std::cos(a1));
        const Vec3 up(0, 0.5f, 0);
        // The wall's normal points midway between its two edges and is shared by all its vertices,
        // so each side is shaded flat.
        quad(v, p1 - up, p0 - up, p0 + up, p1 + up, glm::normalize(p0 + p1));
        v.insert(v.end(),
                 {{up, {0, 1, 0}, {0.5f, 0.5f}}, {p0 + up, {0, 1, 0}, {0, 0}}, {p1 + up, {0, 1, 0}, {1, 0}}});
        v.insert(
            v.end(),
            {{-up, {0, -1, 0}, {0.5f, 0.5f}}, {p1 - up, {0, -1, 0}, {1, 0}}, {p0 - up, {0, -1, 0}, {0, 0}}});
    }
    return v;
}

std::vector<Vertex> sphere(int rings = 12, int sides = 24) {
    std::vector<Vertex> v;
    auto at = [](float lat, float lon) {
        return Vec3(std::sin(lat) * std::sin(lon), std::cos(lat), std::sin(lat) * std::cos(lon));
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < sides; ++s) {
            const float la0 = kTau / 2 * r / rings, la1 = kTau / 2 * (r + 1) / rings;
            const float lo0 = kTau * s / sides, lo1 = kTau * (s + 1) / sides;
            // Points on the unit sphere, from latitude 0 at the top to half a turn at the bottom.
            // In the first ring c and d both fall on the pole, so the second triangle has no area.
            const Vec3 a = at(la1, lo0), b = at(la1, lo1), c = at(la0, lo1), d = at(la0, lo0);
            // On a unit sphere the point is its own normal, which gives smooth shading; halving
            // the position makes the diameter 1. The constant uv means a picture contributes a
            // single spot.
            for (Vec3 p : {a, b, c, a, c, d}) v.push_back({p * 0.5f, p, {0.5f, 0.5f}});
        }
    return v;
}

}  // namespace

std::vector<Vertex> built_in_mesh(const std::string& name) {
    if (name == "box") return box();
    if (name == "quad") return flat(0.5f);
    // A half size of 5 makes the plane 10 by 10, against 1 by 1 for the quad.
    if (name == "plane") return flat(5);
    if (name == "cylinder") return cylinder();
    if (name == "sphere") return sphere();
    return {};
}

MeshLibrary::MeshLibrary() {
    // Only names listed here can be drawn, so a shape added to built_in_mesh must be added here
    // too.
    for (const char* name : {"box", "quad", "plane", "cylinder", "sphere"})
        meshes_[name] = upload(built_in_mesh(name), false);
    // Starts with no storage; the first draw_stream call allocates it because stream_used_ is
    // still 0.
    stream_ = upload({}, true);
}

MeshLibrary::~MeshLibrary() {
    meshes_.emplace("", stream_);  // freed with the rest
    for (auto& [name, g] : meshes_) {
        glDeleteBuffers(1, &g.vbo);
        glDeleteVertexArrays(1, &g.vao);
    }
}

MeshLibrary::Gpu MeshLibrary::upload(const std::vector<Vertex>& v, bool stream) {
    Gpu g;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    // The vertex array records the attribute setup below together with the buffer bound at that
    // moment, so both binds come first. Drawing later needs only the vertex array.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(Vertex)), v.data(),
                 stream ? GL_STREAM_DRAW : GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    g.count = static_cast<int>(v.size());
    return g;
}

bool MeshLibrary::draw(const std::string& name) {
    auto it = meshes_.find(name);
    if (it == meshes_.end()) return false;
    glBindVertexArray(it->second.vao);
    glDrawArrays(GL_TRIANGLES, 0, it->second.count);
    return true;
}

namespace {
constexpr size_t kStreamBytes = size_t{1} << 20;  // a few frames of the interface's quads
}

void MeshLibrary::draw_stream(const std::vector<Vertex>& vertices) {
    if (vertices.empty()) return;
    const size_t bytes = vertices.size() * sizeof(Vertex);
    glBindVertexArray(stream_.vao);
    // The array buffer binding is not part of the vertex array, so it is bound again for the
    // allocation and mapping below.
    glBindBuffer(GL_ARRAY_BUFFER, stream_.vbo);
    // Each draw takes the next unused stretch of one large buffer, written without waiting; when
    // it is used up the storage is replaced whole, so draws still in flight keep theirs. Replacing
    // the storage on every draw instead costs the software rasteriser an allocation per quad, kept
    // until its frame is finished.
    if (stream_used_ == 0 || stream_used_ + bytes > kStreamBytes) {
        // A batch larger than kStreamBytes gets storage of its own size, and the next call then
        // replaces that. The buffer keeps its name, so the vertex array's pointers stay valid.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::max(bytes, kStreamBytes)), nullptr,
                     GL_STREAM_DRAW);
        stream_used_ = 0;
    }
    // Skipping synchronisation works because stretches of the same storage never overlap:
    // stream_used_ only moves forward until the storage is replaced.
    void* at = glMapBufferRange(GL_ARRAY_BUFFER, static_cast<GLintptr>(stream_used_), static_cast<GLsizeiptr>(bytes),
                                GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
    if (!at) return;
    std::memcpy(at, vertices.data(), bytes);
    glUnmapBuffer(GL_ARRAY_BUFFER);
    // Every batch is a whole number of vertices, so the byte offset divides exactly into the index
    // of the first one.
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(stream_used_ / sizeof(Vertex)), static_cast<int>(vertices.size()));
    stream_used_ += bytes;
}

}  // namespace qv
