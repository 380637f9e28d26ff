// MeshLibrary: the built-in shapes as GL vertex buffers, and a stream buffer for geometry made per frame.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace qv {

/// One vertex: position, normal, picture coordinate.
struct Vertex {
    Vec3 pos;
    Vec3 normal;
    Vec2 uv;
};

/// The triangles of a built-in mesh ("box", "quad", "plane", "cylinder", "sphere"); empty if unknown.
std::vector<Vertex> built_in_mesh(const std::string& name);

/// Needs a current GL context.
class MeshLibrary {
  public:
    MeshLibrary();
    ~MeshLibrary();
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;
    /// Draws the named mesh with the bound program; false for an unknown name.
    bool draw(const std::string& name);
    /// Draws `vertices` as triangles through the stream buffer.
    void draw_stream(const std::vector<Vertex>& vertices);

  private:
    struct Gpu {
        unsigned vao = 0, vbo = 0;
        int count = 0;
    };
    static Gpu upload(const std::vector<Vertex>& v, bool stream);
    std::map<std::string, Gpu> meshes_;
    Gpu stream_;
    size_t stream_used_ = 0;  // bytes of the stream buffer's current storage already drawn from
};

}  // namespace qv
