/*
 * Defines the GL query functions under the driver's own names, so that calls bound to this binary
 * land here first. Each definition asks driver() for the next function of its name, which also
 * adds one to the shared counter, then calls it with the same arguments and returns its result. A
 * query function not defined here goes straight to the driver and is not counted.
 */
#include "support/window/gl_read_counter.h"

#include <GLES3/gl3.h>

#include <dlfcn.h>

#include <atomic>

namespace {

// Nothing resets this, so the cost of a stretch of code is the difference between two readings of
// glReadBacks().
std::atomic<std::uint64_t> readBacks{0};

// The driver's own entry point of that name, found past this binary's.
template <typename Function>
Function driver(const char* name) {
    ++readBacks;
    // RTLD_NEXT starts the search after this object; a plain lookup could find the wrapper itself
    // and recurse without end.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

namespace test {

std::uint64_t glReadBacks() { return readBacks.load(); }

}  // namespace test

extern "C" {

void glGetIntegerv(GLenum name, GLint* data) { driver<decltype(&glGetIntegerv)>("glGetIntegerv")(name, data); }
void glGetFloatv(GLenum name, GLfloat* data) { driver<decltype(&glGetFloatv)>("glGetFloatv")(name, data); }
void glGetBooleanv(GLenum name, GLboolean* data) { driver<decltype(&glGetBooleanv)>("glGetBooleanv")(name, data); }
GLboolean glIsEnabled(GLenum capability) { return driver<decltype(&glIsEnabled)>("glIsEnabled")(capability); }
GLenum glGetError() { return driver<decltype(&glGetError)>("glGetError")(); }
const GLubyte* glGetString(GLenum name) { return driver<decltype(&glGetString)>("glGetString")(name); }
GLint glGetUniformLocation(GLuint program, const GLchar* name) {
    return driver<decltype(&glGetUniformLocation)>("glGetUniformLocation")(program, name);
}
void glGetProgramiv(GLuint program, GLenum name, GLint* value) {
    driver<decltype(&glGetProgramiv)>("glGetProgramiv")(program, name, value);
}
void glGetShaderiv(GLuint shader, GLenum name, GLint* value) {
    driver<decltype(&glGetShaderiv)>("glGetShaderiv")(shader, name, value);
}
void glGetActiveUniform(GLuint program, GLuint index, GLsizei size, GLsizei* length, GLint* count, GLenum* type,
                        GLchar* name) {
    driver<decltype(&glGetActiveUniform)>("glGetActiveUniform")(program, index, size, length, count, type, name);
}
GLenum glCheckFramebufferStatus(GLenum target) {
    return driver<decltype(&glCheckFramebufferStatus)>("glCheckFramebufferStatus")(target);
}
void glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels) {
    driver<decltype(&glReadPixels)>("glReadPixels")(x, y, width, height, format, type, pixels);
}

}  // extern "C"
