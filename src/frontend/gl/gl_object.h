/*
 * Wraps a GL name so that one owner deletes it: copying is barred, and a move takes the name and
 * leaves 0, which stands for no object. The deleting function is a template argument, so each kind
 * is its own type and a texture cannot be passed for a buffer. Deleting needs the GL context still
 * current, so owners must go before it does.
 */
#pragma once
// Owns one OpenGL object name and deletes it with the call its kind needs.

#include "frontend/gl/gl_api.h"

#include <utility>

namespace frontend::gl {

template <void (*Delete)(GLuint)>
class GlObject final {
public:
    GlObject() = default;
    // Takes ownership: nothing else may delete the name.
    explicit GlObject(GLuint name) : name_(name) {}
    ~GlObject() { reset(); }
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;
    GlObject(GlObject&& other) noexcept : name_(std::exchange(other.name_, 0u)) {}
    GlObject& operator=(GlObject&& other) noexcept {
        // Without this check, moving an object onto itself would delete the name it holds.
        if (this != &other) {
            reset();
            name_ = std::exchange(other.name_, 0u);
        }
        return *this;
    }

    GLuint get() const { return name_; }
    explicit operator bool() const { return name_ != 0u; }
    void reset() {
        if (name_ != 0u) {
            Delete(name_);
            name_ = 0u;
        }
    }

private:
    GLuint name_ = 0u;
};

// Most glDelete calls take a count and a pointer; these give them the one-name form GlObject
// expects.
inline void deleteBuffer(GLuint name) { glDeleteBuffers(1, &name); }
inline void deleteVertexArray(GLuint name) { glDeleteVertexArrays(1, &name); }
inline void deleteTexture(GLuint name) { glDeleteTextures(1, &name); }
inline void deleteProgram(GLuint name) { glDeleteProgram(name); }
inline void deleteFramebuffer(GLuint name) { glDeleteFramebuffers(1, &name); }

using GlBuffer = GlObject<deleteBuffer>;
using GlVertexArray = GlObject<deleteVertexArray>;
using GlTexture = GlObject<deleteTexture>;
using GlProgram = GlObject<deleteProgram>;
using GlFramebuffer = GlObject<deleteFramebuffer>;

inline GlBuffer makeBuffer() {
    GLuint name = 0u;
    glGenBuffers(1, &name);
    return GlBuffer(name);
}
inline GlVertexArray makeVertexArray() {
    GLuint name = 0u;
    glGenVertexArrays(1, &name);
    return GlVertexArray(name);
}
inline GlTexture makeTexture() {
    GLuint name = 0u;
    glGenTextures(1, &name);
    return GlTexture(name);
}

inline GlFramebuffer makeFramebuffer() {
    GLuint name = 0u;
    glGenFramebuffers(1, &name);
    return GlFramebuffer(name);
}

}  // namespace frontend::gl
