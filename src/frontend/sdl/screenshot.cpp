/*
 * Reads the drawn frame back from OpenGL and saves it as an image file. A window shot loses its
 * alpha channel and becomes an RGB PNG. A picture with transparency takes two steps:
 * readTransparentPixels fetches it with plain colours, and savePicturePixels writes those as a PNG
 * or, for an .svg name, as an SVG with the PNG embedded. The context that drew the frame must be
 * current for both reads. Saving reports failure by returning false with the error text set.
 */
#include "frontend/sdl/screenshot.h"

#include "frontend/gl/pixel_readback.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string_view>
#include <vector>

namespace frontend::sdl {

namespace {

constexpr std::size_t RGBA = gl::READBACK_CHANNELS;
constexpr std::size_t RGB = 3;
constexpr std::string_view SVG_EXTENSION = ".svg";

png_image pngHeader(int width, int height, png_uint_32 format) {
    // Starts zeroed because libpng's simplified interface needs its opaque pointer to be null
    // before the first write.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width);
    png.height = static_cast<png_uint_32>(height);
    png.format = format;
    return png;
}

bool writePng(const std::filesystem::path& file, png_image& png, const std::vector<std::uint8_t>& image,
              std::string& error) {
    // The zero after the image data is the row stride: libpng then takes the rows as packed
    // without gaps, top row first.
    if (png_image_write_to_file(&png, file.c_str(), 0, image.data(), 0, nullptr) == 0) {
        error = png.message;
        png_image_free(&png);
        return false;
    }
    return true;
}

// Blending over a clear ground leaves each colour multiplied by its alpha; a PNG's is not.
void undoPremultiplying(std::vector<std::uint8_t>& pixels) {
    for (std::size_t i = 0; i + RGBA <= pixels.size(); i += RGBA) {
        const unsigned alpha = pixels[i + 3];
        // A fully clear pixel has no colour to recover, and dividing by its alpha would be a
        // division by zero.
        if (alpha == 0u) {
            continue;
        }
        for (std::size_t c = 0; c < RGB; ++c) {
            // Adding half the alpha rounds to the nearest value: 64 at alpha 128 gives (16320 +
            // 64) / 128 = 128. A colour above its alpha, such as 130 at 128, would come to 259 and
            // is held at 255 rather than wrapping round.
            pixels[i + c] = static_cast<std::uint8_t>(std::min(255u, (pixels[i + c] * 255u + alpha / 2u) / alpha));
        }
    }
}

std::string base64(const std::vector<std::uint8_t>& bytes) {
    constexpr std::string_view DIGITS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Four characters for each group of three bytes, a partial group included: 4 bytes take 8
    // characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        // Bytes missing from the last group count as zero bits, and '=' fills their places: the
        // single byte 77 becomes "TQ==".
        const std::uint32_t group = (static_cast<std::uint32_t>(bytes[i]) << 16) |
                                    (left > 1 ? static_cast<std::uint32_t>(bytes[i + 1]) << 8 : 0u) |
                                    (left > 2 ? static_cast<std::uint32_t>(bytes[i + 2]) : 0u);
        out += DIGITS[(group >> 18) & 63u];
        out += DIGITS[(group >> 12) & 63u];
        out += left > 1 ? DIGITS[(group >> 6) & 63u] : '=';
        out += left > 2 ? DIGITS[group & 63u] : '=';
    }
    return out;
}

// The pictures are drawn from shapes by the GPU, not kept as paths, so the scalable form of a
// picture is its largest drawing, which a desktop scales down as it would any SVG.
bool writeSvg(const std::filesystem::path& file, png_image& png, const std::vector<std::uint8_t>& image,
              std::string& error) {
    // With no buffer, the first call only works out how many bytes the PNG needs; the second
    // encodes into a buffer of that size.
    png_alloc_size_t size = 0;
    if (png_image_write_to_memory(&png, nullptr, &size, 0, image.data(), 0, nullptr) == 0) {
        error = png.message;
        png_image_free(&png);
        return false;
    }
    std::vector<std::uint8_t> encoded(size);
    if (png_image_write_to_memory(&png, encoded.data(), &size, 0, image.data(), 0, nullptr) == 0) {
        error = png.message;
        png_image_free(&png);
        return false;
    }
    // The second call sets size to the bytes it wrote, so anything beyond them is cut before
    // encoding.
    encoded.resize(size);
    const std::string width = std::to_string(png.width);
    const std::string height = std::to_string(png.height);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" viewBox=\"0 0 " << width << ' ' << height << "\">\n"
        << "  <image width=\"" << width << "\" height=\"" << height << "\" href=\"data:image/png;base64,"
        << base64(encoded) << "\"/>\n"
        << "</svg>\n";
    // Closing flushes what is still buffered, so a full disk shows in the check below. A file that
    // could not be opened is caught there too, as a failed stream ignores writes.
    out.close();
    if (!out) {
        error = "cannot write the file";
        return false;
    }
    return true;
}

}  // namespace

bool saveScreenshot(const std::filesystem::path& file, int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "the window has no pixels";
        return false;
    }
    const std::vector<std::uint8_t> pixels = gl::readRowsFromTop(width, height);
    // The window has no transparency.
    std::vector<std::uint8_t> image(static_cast<std::size_t>(width) * RGB * static_cast<std::size_t>(height));
    // i steps by four bytes and j by three, so the third pixel goes from byte 8 to byte 6 and its
    // alpha is dropped.
    for (std::size_t i = 0, j = 0; i < pixels.size(); i += RGBA, j += RGB) {
        std::memcpy(image.data() + j, pixels.data() + i, RGB);
    }
    png_image png = pngHeader(width, height, PNG_FORMAT_RGB);
    return writePng(file, png, image, error);
}

std::vector<std::uint8_t> readTransparentPixels(int width, int height) {
    std::vector<std::uint8_t> pixels = gl::readRowsFromTop(width, height);
    undoPremultiplying(pixels);
    return pixels;
}

// The pixels must be packed RGBA rows from the top, width * height * 4 bytes, with colours not
// multiplied by alpha, as readTransparentPixels returns them; their number is not checked here.
bool savePicturePixels(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& pixels,
                       std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "the picture has no pixels";
        return false;
    }
    png_image png = pngHeader(width, height, PNG_FORMAT_RGBA);
    // The extension must match exactly, in lower case; under any other name the file gets PNG
    // data.
    if (file.extension() == SVG_EXTENSION) {
        return writeSvg(file, png, pixels, error);
    }
    return writePng(file, png, pixels, error);
}

}  // namespace frontend::sdl
