#pragma once
// Text standing in the scene as a 3D object (a count written on a cube), drawn by the front end.

#include "engine/component.h"
#include "engine/math.h"

#include <string>

namespace engine {

class TextMesh final : public Component {
public:
    using Component::Component;

    std::string text;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    // The height of one character in world units.
    float characterSize = 1.0f;
};

}  // namespace engine
