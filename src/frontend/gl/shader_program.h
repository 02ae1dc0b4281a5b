#pragma once
// A linked vertex and fragment shader pair, written once in GLSL ES 3.00 and given the first lines
// the context needs.

#include "frontend/gl/gl_object.h"
#include "frontend/gl/gl_profile.h"

#include "engine/log.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace frontend::gl {

class ShaderProgram final {
public:
    // Compiles and links the two bodies (written without a #version line). On failure `error` names
    // the shader and holds the driver's log, and nothing is returned.
    static std::optional<ShaderProgram> build(GlProfile profile, std::string_view name, std::string_view vertexBody,
                                              std::string_view fragmentBody, std::string& error);

    // A program whose compiling and linking the driver was asked for, not yet asked how it went.
    struct Linking {
        std::string label;
        GlProgram program;
        GLuint vertex = 0u;
        GLuint fragment = 0u;
    };
    static Linking startLinking(GlProfile profile, std::string_view name, std::string_view vertexBody,
                                std::string_view fragmentBody);
    // Where the driver compiles on threads of its own (KHR_parallel_shader_compile), whether it is
    // done, so that asking how it went does not wait.
    static bool linkingDone(const Linking& linking);
    static std::optional<ShaderProgram> finishLinking(Linking& linking, std::string& error);

    void use() const { glUseProgram(program_.get()); }
    // The uniform's location, -1 when the program has no such active uniform (as the driver says).
    GLint uniform(std::string_view name) const;

private:
    explicit ShaderProgram(GlProgram program);
    GlProgram program_;
    // Every active uniform's location, asked of the driver once, when the program is linked: a
    // question to the driver in a frame waits, in a browser, until the GPU has caught up.
    std::vector<std::pair<std::string, GLint>> uniforms_;
};

// A program built when something is first drawn with it: the driver keeps a megabyte or two for
// every program it links, and a screen that never draws what a program draws should not pay that.
class LazyProgram final {
public:
    LazyProgram(GlProfile profile, std::string name, std::string vertexBody, std::string fragmentBody);

    // The program, built on the first call; null when it does not build, said once in `log`: what it
    // would draw is left out. Null too, for now, when its first use is held back (see
    // ProgramFirstUses).
    const ShaderProgram* get(engine::Log& log);
    // Builds it now if it is not built; false, with `error` set, when it does not build.
    bool build(std::string& error);

    // Where the context compiles on threads of its own (the browser's KHR_parallel_shader_compile):
    // a program's first use starts its compiling and draws nothing, held back (see
    // ProgramFirstUses), until the driver is done, so that no frame waits for a compiler.
    static void compileInParallel(bool parallel);

private:
    GlProfile profile_;
    std::string name_;
    std::string vertexBody_;
    std::string fragmentBody_;
    std::optional<ShaderProgram> program_;
    std::optional<ShaderProgram::Linking> linking_;
    bool unbuildable_ = false;
    bool drawnWith_ = false;
};

inline void setUniform(GLint location, float value) { glUniform1f(location, value); }
inline void setUniform(GLint location, int value) { glUniform1i(location, value); }
inline void setUniform(GLint location, const glm::vec2& value) { glUniform2f(location, value.x, value.y); }
inline void setUniform(GLint location, const glm::vec3& value) { glUniform3f(location, value.x, value.y, value.z); }
inline void setUniform(GLint location, const glm::vec4& value) {
    glUniform4f(location, value.x, value.y, value.z, value.w);
}
inline void setUniform(GLint location, const glm::mat4& value) {
    glUniformMatrix4fv(location, 1, GL_FALSE, &value[0][0]);
}

}  // namespace frontend::gl
