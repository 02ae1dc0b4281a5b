#pragma once
// How a surface looks: colour, transparency and the shader the front end draws it with.

#include "engine/math.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Resources;

inline constexpr std::string_view STANDARD_SHADER = "standard";
inline constexpr std::string_view TRANSPARENT_DIFFUSE_SHADER = "transparent/diffuse";

struct Material {
    std::string name;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    // The renderer blends a transparent material by its colour's alpha and draws it after the opaque ones.
    bool transparent = false;
    std::string shader{STANDARD_SHADER};

    // The look a fade needs: the colour's alpha shows through.
    void makeTransparentDiffuse();
};

// The material stored at a resource path such as "objects/Materials/Untitled-1":
//   {"color": [r, g, b, a], "transparent": false, "shader": "standard"}
// with channels 0..1 (alpha may be left out and reads as 1). A missing key keeps the default.
// Nothing when the resource is missing, is not valid JSON, is not an object holding at least one of
// those keys, or holds one of the wrong type; the caller decides whether that is worth a log line.
std::shared_ptr<const Material> loadMaterial(const Resources& resources, std::string_view path);

}  // namespace engine
