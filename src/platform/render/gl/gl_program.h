// GlProgram: a linked vertex + fragment shader pair and its uniforms by name.
#pragma once

#include <map>
#include <string>

#include "platform/core/math.h"

namespace qv {

/// Needs a current GL context to build, use and destroy.
class GlProgram {
  public:
    /// Compiles and links; false with `error` holding the driver's log.
    bool build(const char* vertex, const char* fragment, std::string& error);
    ~GlProgram();
    void use() const;
    void set(const char* name, int v);
    void set(const char* name, float v);
    void set(const char* name, Vec2 v);
    void set(const char* name, Vec3 v);
    void set(const char* name, Vec4 v);
    void set(const char* name, const glm::mat3& m);
    void set(const char* name, const Mat4& m);

  private:
    int location(const char* name);
    unsigned id_ = 0;
    std::map<std::string, int> locations_;
};

}  // namespace qv
