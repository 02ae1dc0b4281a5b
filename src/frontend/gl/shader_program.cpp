/*
 * Turns GLSL bodies into linked GL programs, either in one blocking step or split so that a driver
 * with compiler threads can work between frames. Linking is started without asking for any result,
 * and finishing it reads the statuses, frees the shaders and hands the program over to an object
 * that looks up its uniforms once. The lazy wrapper puts this off until the first use, which must
 * be admitted by the shared count of first uses, and it remembers both success and failure. Its
 * callers get null while a program is held back, and for good once it has failed.
 */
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
    // The reported length counts the closing zero; with no log it is 0, and one zeroed char still
    // leaves a string the loop below can end on.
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
            // Runs of line breaks give one separator, and leading or trailing ones give none:
            // "a\n\nb\n" becomes "a; b". Reading c[1] stays in bounds because *c is not the
            // closing zero.
            if (!log.empty() && !log.ends_with("; ") && c[1] != '\0') {
                log += "; ";
            }
        } else {
            log += *c;
        }
    }
    return log;
}

GLuint startCompiling(GLenum stage, GlProfile profile, std::string_view body) {
    const std::string source =
        std::string(profile == GlProfile::Es30 ? ES_PREAMBLE : CORE_PREAMBLE) + std::string(body);
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    const auto length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    return shader;
}

// Asking for the status makes the driver finish compiling, so this is called only from
// finishLinking(), never while linking is being started.
bool compiled(GLuint shader, const std::string& label, std::string& error) {
    GLint status = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status != GL_TRUE) {
        error = label + ": " + infoLog(shader, false);
        return false;
    }
    return true;
}

// Set by the platform once its context compiles on threads of its own.
bool parallelCompiling = false;

// KHR_parallel_shader_compile's query of whether a program is linked yet.
constexpr GLenum COMPLETION_STATUS = 0x91B1;

}  // namespace

// No status is read here, not even for a failed compile: a question would wait for the driver and
// undo the point of starting early. A shader that failed shows up in finishLinking().
ShaderProgram::Linking ShaderProgram::startLinking(GlProfile profile, std::string_view name,
                                                   std::string_view vertexBody, std::string_view fragmentBody) {
    Linking linking{std::string(name), GlProgram(glCreateProgram()),
                    startCompiling(GL_VERTEX_SHADER, profile, vertexBody),
                    startCompiling(GL_FRAGMENT_SHADER, profile, fragmentBody)};
    glAttachShader(linking.program.get(), linking.vertex);
    glAttachShader(linking.program.get(), linking.fragment);
    glLinkProgram(linking.program.get());
    return linking;
}

bool ShaderProgram::linkingDone(const Linking& linking) {
    // Starts as true because a driver that doesn't know the query raises an error and leaves the
    // value alone; linking then counts as done, and finishLinking() waits instead of the caller
    // polling forever.
    GLint done = GL_TRUE;
    glGetProgramiv(linking.program.get(), COMPLETION_STATUS, &done);
    return done == GL_TRUE;
}

// Call once for each Linking: it deletes the shaders and, on success, moves the program out.
std::optional<ShaderProgram> ShaderProgram::finishLinking(Linking& linking, std::string& error) {
    const bool shadersCompiled = compiled(linking.vertex, linking.label + " vertex shader", error) &&
                                 compiled(linking.fragment, linking.label + " fragment shader", error);
    // Deleted whether or not they compiled. Still attached, they are only marked, and the driver
    // frees them along with the program.
    glDeleteShader(linking.vertex);
    glDeleteShader(linking.fragment);
    if (!shadersCompiled) {
        return std::nullopt;
    }
    GLint linked = GL_FALSE;
    glGetProgramiv(linking.program.get(), GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        error = linking.label + " program: " + infoLog(linking.program.get(), true);
        return std::nullopt;
    }
    return ShaderProgram(std::move(linking.program));
}

std::optional<ShaderProgram> ShaderProgram::build(GlProfile profile, std::string_view name, std::string_view vertexBody,
                                                  std::string_view fragmentBody, std::string& error) {
    Linking linking = startLinking(profile, name, vertexBody, fragmentBody);
    return finishLinking(linking, error);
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
            // "uLights[0]", 10 characters, is kept as the 7 of "uLights".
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
    // GL ignores a value set at location -1, so callers may set a uniform the compiler dropped.
    return -1;
}

LazyProgram::LazyProgram(GlProfile profile, std::string name, std::string vertexBody, std::string fragmentBody)
    : profile_(profile),
      name_(std::move(name)),
      vertexBody_(std::move(vertexBody)),
      fragmentBody_(std::move(fragmentBody)) {}

// Waits for the driver even when parallel compiling is on, and doesn't count as a first use: get()
// still asks for admission later.
bool LazyProgram::build(std::string& error) {
    if (!program_) {
        program_ = ShaderProgram::build(profile_, name_, vertexBody_, fragmentBody_, error);
    }
    return program_.has_value();
}

void LazyProgram::compileInParallel(bool parallel) { parallelCompiling = parallel; }

const ShaderProgram* LazyProgram::get(engine::Log& log) {
    // Admission is asked for until it is granted once; later calls, including those polling a link
    // under way, skip it.
    if (!drawnWith_) {
        if (!ProgramFirstUses::admit()) {
            return nullptr;
        }
        drawnWith_ = true;
    }
    if (!program_ && !unbuildable_) {
        std::string error;
        if (parallelCompiling && !linking_) {
            linking_ = ShaderProgram::startLinking(profile_, name_, vertexBody_, fragmentBody_);
        }
        if (linking_ && !ShaderProgram::linkingDone(*linking_)) {
            // Reported on each call that finds the link unfinished, so the frame is known to lack
            // something.
            ProgramFirstUses::holdBack();
            return nullptr;
        }
        if (linking_) {
            program_ = ShaderProgram::finishLinking(*linking_, error);
            linking_.reset();
        } else {
            // The result is left unread because program_ is checked below for both ways of
            // building.
            build(error);
        }
        if (!program_) {
            log.write("renderer: " + error + "; what it draws is left out");
            // Stops later frames from compiling the same sources and logging the same error again.
            unbuildable_ = true;
        }
    }
    return program_ ? &*program_ : nullptr;
}

}  // namespace frontend::gl
