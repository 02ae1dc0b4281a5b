#include "frontend/gl/shader_program.h"

#include "frontend/gl/program_first_uses.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace frontend::gl {

namespace {

// highp in both stages: on Mesa's llvmpipe a mediump vertex stage visibly bends geometry, and
// every WebGL2 device has highp fragments.
constexpr std::string_view ES_PREAMBLE = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
constexpr std::string_view CORE_PREAMBLE = "#version 330 core\n";

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, static_cast<GLsizei>(text.size()), nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, static_cast<GLsizei>(text.size()), nullptr, text.data());
    }
    // One log line however many the driver wrote.
    std::string log;
    for (const char* c = text.data(); *c != '\0'; ++c) {
        if (*c == '\n' || *c == '\r') {
            if (!log.empty() && !log.ends_with("; ") && c[1] != '\0') {
                log += "; ";
            }
        } else {
            log += *c;
        }
    }
    return log;
}

// A compiled shader, or 0 with `error` set.
GLuint compile(GLenum stage, GlProfile profile, std::string_view body, std::string_view label, std::string& error) {
    const std::string source =
        std::string(profile == GlProfile::Es30 ? ES_PREAMBLE : CORE_PREAMBLE) + std::string(body);
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    const auto length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        error = std::string(label) + ": " + infoLog(shader, false);
        glDeleteShader(shader);
        return 0u;
    }
    return shader;
}

}  // namespace

std::optional<ShaderProgram> ShaderProgram::build(GlProfile profile, std::string_view name, std::string_view vertexBody,
                                                  std::string_view fragmentBody, std::string& error) {
    const std::string label(name);
    const GLuint vertex = compile(GL_VERTEX_SHADER, profile, vertexBody, label + " vertex shader", error);
    if (vertex == 0u) {
        return std::nullopt;
    }
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, profile, fragmentBody, label + " fragment shader", error);
    if (fragment == 0u) {
        glDeleteShader(vertex);
        return std::nullopt;
    }
    GlProgram program(glCreateProgram());
    glAttachShader(program.get(), vertex);
    glAttachShader(program.get(), fragment);
    glLinkProgram(program.get());
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program.get(), GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        error = label + " program: " + infoLog(program.get(), true);
        return std::nullopt;
    }
    return ShaderProgram(std::move(program));
}

ShaderProgram::ShaderProgram(GlProgram program) : program_(std::move(program)) {
    GLint count = 0;
    GLint longest = 0;
    glGetProgramiv(program_.get(), GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(program_.get(), GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
    std::vector<char> name(static_cast<std::size_t>(std::max(longest, 1)), '\0');
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program_.get(), static_cast<GLuint>(i), static_cast<GLsizei>(name.size()), &length, &size,
                           &type, name.data());
        std::string found(name.data(), static_cast<std::size_t>(length));
        // An array is named by its first element; it is asked for by its plain name.
        if (found.ends_with("[0]")) {
            found.resize(found.size() - 3);
        }
        const GLint location = glGetUniformLocation(program_.get(), found.c_str());
        uniforms_.emplace_back(std::move(found), location);
    }
}

GLint ShaderProgram::uniform(std::string_view name) const {
    for (const auto& [known, location] : uniforms_) {
        if (known == name) {
            return location;
        }
    }
    return -1;
}

LazyProgram::LazyProgram(GlProfile profile, std::string name, std::string vertexBody, std::string fragmentBody)
    : profile_(profile),
      name_(std::move(name)),
      vertexBody_(std::move(vertexBody)),
      fragmentBody_(std::move(fragmentBody)) {}

bool LazyProgram::build(std::string& error) {
    if (!program_) {
        program_ = ShaderProgram::build(profile_, name_, vertexBody_, fragmentBody_, error);
    }
    return program_.has_value();
}

const ShaderProgram* LazyProgram::get(engine::Log& log) {
    if (!drawnWith_) {
        if (!ProgramFirstUses::admit()) {
            return nullptr;
        }
        drawnWith_ = true;
    }
    if (!program_ && !unbuildable_) {
        std::string error;
        if (!build(error)) {
            log.write("renderer: " + error + "; what it draws is left out");
            unbuildable_ = true;
        }
    }
    return program_ ? &*program_ : nullptr;
}

}  // namespace frontend::gl
