#pragma once
// The Noto faces the texts are drawn with, found through fontconfig by family name and opened at
// each pixel size on first use. The large Chinese face is opened only when a text needs it.

#include "frontend/gl/text_script.h"

#include "engine/log.h"

#include <array>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace frontend::sdl {

using gl::FontFace;

// Where a face is: its file and, for a collection (.ttc), which face inside it.
struct FaceFile {
    std::string path;
    int index = 0;
};

// The file fontconfig holds for that family in its regular style, or nothing when it has none (it
// would otherwise answer with another family, which may lack the script).
std::optional<FaceFile> findFamily(const std::string& family);

class FontSet final {
public:
    explicit FontSet(engine::Log& log);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // The face at that size, or nullptr when it is not installed (said once in the log).
    TTF_Font* font(FontFace face, int pixelSize);
    // Whether the face is installed and draws the character.
    bool provides(FontFace face, char32_t c, int pixelSize);
    // Whether the face has been opened at any size yet.
    bool opened(FontFace face) const;

private:
    struct FontCloser {
        void operator()(TTF_Font* font) const;
    };
    struct FaceState {
        bool searched = false;
        std::optional<FaceFile> file;
    };

    const std::optional<FaceFile>& fileOf(FontFace face);

    engine::Log& log_;
    bool ready_ = false;
    std::array<FaceState, 3> faces_;
    // fontconfig reads its configuration and caches on the first search, milliseconds that every
    // screen waits for: the face nearly every text uses is looked for on a thread from the start,
    // while the window opens.
    std::future<std::optional<FaceFile>> sansSearch_;
    std::map<std::pair<FontFace, int>, std::unique_ptr<TTF_Font, FontCloser>> fonts_;
};

}  // namespace frontend::sdl
