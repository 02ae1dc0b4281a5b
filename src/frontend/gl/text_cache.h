#pragma once
// Rendered texts kept as textures, found again by what they say and how they are set; a texture no
// frame has asked for in a while is let go.

#include "frontend/gl/gl_object.h"
#include "frontend/gl/text_raster.h"

#include "engine/ui.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace frontend::gl {

struct TextTexture {
    GlTexture texture;
    int width = 0;
    int height = 0;
    std::uint64_t lastUsed = 0;
};

struct TextRequest {
    std::string_view text;
    int pixelSize = 16;
    // Pixels a line may take; 0: no wrapping.
    int maxWidth = 0;
    engine::TextAlignment alignment = engine::TextAlignment::Center;
};

class TextCache final {
public:
    explicit TextCache(TextRasterizer& rasterizer) : rasterizer_(rasterizer) {}

    // The texture of the request, made now if not kept; nullptr when there is nothing to draw.
    // Textures hold coverage in their red channel.
    const TextTexture* texture(const TextRequest& request);
    // Ends a frame: lets go of the textures unused for a while; returns how many were made in it.
    int endFrame();

private:
    TextRasterizer& rasterizer_;
    std::unordered_map<std::string, TextTexture> textures_;
    std::uint64_t frame_ = 1;
    int madeThisFrame_ = 0;
};

}  // namespace frontend::gl
