#pragma once
// The sky's colour at a screen pixel, as every program of the world shades it, so that fog,
// shadows and the background match.

#include "frontend/gl/scene_look.h"
#include "frontend/gl/shader_program.h"

#include <glm/vec2.hpp>

#include <string>
#include <string_view>

namespace frontend::gl {

// A shader's body with the sky function and its uniforms before it.
std::string withSky(std::string_view body);

void setSkyUniforms(const ShaderProgram& program, const SceneLook& look, glm::vec2 viewport);

}  // namespace frontend::gl
