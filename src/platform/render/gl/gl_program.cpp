/*
 * Turns two shader sources into one GL program and feeds its uniforms through a cache of
 * locations. A successful build must come first, then use before any set, because the glUniform
 * calls write to whichever program is current, not to this object's.
 */
#include "platform/render/gl/gl_program.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

namespace qv {

namespace {

unsigned compile(GLenum kind, const char* source, std::string& error) {
    unsigned s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    int ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

bool GlProgram::build(const char* vertex, const char* fragment, std::string& error) {
    unsigned vs = compile(GL_VERTEX_SHADER, vertex, error);
    // A failed vertex shader skips the fragment one, so its log stays in the error.
    unsigned fs = vs ? compile(GL_FRAGMENT_SHADER, fragment, error) : 0;
    if (!fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    // Attribute slots take effect only at link time, so they are bound before it; every program
    // then shares one vertex layout.
    glBindAttribLocation(id_, 0, "in_pos");
    glBindAttribLocation(id_, 1, "in_normal");
    glBindAttribLocation(id_, 2, "in_uv");
    glLinkProgram(id_);
    // Still attached, the shaders are only marked here and go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    int ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        error = log;
        // The id is kept after a failed link, and the destructor frees it.
        return false;
    }
    return true;
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

void GlProgram::use() const {
    glUseProgram(id_);
}

int GlProgram::location(const char* name) {
    auto it = locations_.find(name);
    // A name the program lacks is cached as -1, which glUniform calls silently ignore.
    if (it == locations_.end()) it = locations_.emplace(name, glGetUniformLocation(id_, name)).first;
    return it->second;
}

void GlProgram::set(const char* name, int v) {
    glUniform1i(location(name), v);
}
void GlProgram::set(const char* name, float v) {
    glUniform1f(location(name), v);
}
void GlProgram::set(const char* name, Vec2 v) {
    glUniform2f(location(name), v.x, v.y);
}
void GlProgram::set(const char* name, Vec3 v) {
    glUniform3f(location(name), v.x, v.y, v.z);
}
void GlProgram::set(const char* name, Vec4 v) {
    glUniform4f(location(name), v.x, v.y, v.z, v.w);
}
void GlProgram::set(const char* name, const glm::mat3& m) {
    glUniformMatrix3fv(location(name), 1, GL_FALSE, glm::value_ptr(m));
}
void GlProgram::set(const char* name, const Mat4& m) {
    glUniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace qv
