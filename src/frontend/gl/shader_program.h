#pragma once
// A linked vertex and fragment shader pair, written once in GLSL ES 3.00 and given the first lines
// the context needs.

#include "frontend/gl/gl_object.h"
#include "frontend/gl/gl_profile.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace frontend::gl {

class ShaderProgram final {
public:
    // Compiles and links the two bodies (written without a #version line). On failure `error` names
    // the shader and holds the driver's log, and nothing is returned.
    static std::optional<ShaderProgram> build(GlProfile profile, std::string_view name, std::string_view vertexBody,
                                              std::string_view fragmentBody, std::string& error);

    void use() const { glUseProgram(program_.get()); }
    GLint uniform(const char* name) const { return glGetUniformLocation(program_.get(), name); }

private:
    explicit ShaderProgram(GlProgram program) : program_(std::move(program)) {}
    GlProgram program_;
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
