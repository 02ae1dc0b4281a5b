/*
 * Finds font files by family name and keeps opened fonts for reuse, one entry for each face and
 * pixel size asked for. A request goes from the font map to the face's file, which is searched for
 * once, and then to SDL_ttf; failures are remembered along the way. The search for the sans face
 * starts on another thread in the constructor, and the first request that needs its file collects
 * the result. When SDL_ttf did not start, no font is handed out.
 */
#include "frontend/sdl/font_set.h"

#include "frontend/font_families.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <string_view>

namespace frontend::sdl {

namespace {

constexpr const char* REGULAR_STYLE = "Regular";

std::size_t slot(FontFace face) { return static_cast<std::size_t>(face); }

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// A font can carry several family names, so they are compared in turn until one matches or
// fontconfig runs out. The comparison is exact, capitals included.
bool hasFamily(FcPattern* match, const std::string& family) {
    FcChar8* name = nullptr;
    for (int n = 0; FcPatternGetString(match, FC_FAMILY, n, &name) == FcResultMatch; ++n) {
        if (family == reinterpret_cast<const char*>(name)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<FaceFile> findFamily(const std::string& family) {
    if (FcInit() == FcFalse) {
        return std::nullopt;
    }
    Pattern pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddString(pattern.get(), FC_STYLE, reinterpret_cast<const FcChar8*>(REGULAR_STYLE));
    // Both substitutions have to run before FcFontMatch, which expects a pattern with the
    // configuration's rules and the defaults filled in.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
    if (!match || result != FcResultMatch || !hasFamily(match.get(), family)) {
        return std::nullopt;
    }
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
        return std::nullopt;
    }
    if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) != FcResultMatch) {
        index = 0;
    }
    // fontconfig's string belongs to `match`; FaceFile copies the path before the pattern is
    // destroyed.
    return FaceFile{reinterpret_cast<const char*>(file), index};
}

void FontSet::FontCloser::operator()(TTF_Font* font) const { TTF_CloseFont(font); }

FontSet::FontSet(engine::Log& log) : log_(log) {
    ready_ = TTF_Init() == 0;
    if (!ready_) {
        log_.write(std::string("text: SDL_ttf did not start (") + TTF_GetError() + "); no text is drawn");
        return;
    }
    sansSearch_ = std::async(std::launch::async, [] { return findFamily(FONT_FAMILIES[slot(FontFace::Sans)]); });
}

FontSet::~FontSet() {
    // Fonts must be closed before TTF_Quit; left to the map's own destruction they would be closed
    // after it.
    fonts_.clear();
    if (ready_) {
        TTF_Quit();
    }
}

const std::optional<FaceFile>& FontSet::fileOf(FontFace face) {
    FaceState& state = faces_[slot(face)];
    if (!state.searched) {
        state.searched = true;
        // A future's result can be taken once; `searched` is set above, so later calls use the
        // stored file. If the search is still running, get() waits for it.
        state.file = face == FontFace::Sans && sansSearch_.valid() ? sansSearch_.get()
                                                                   : findFamily(FONT_FAMILIES[slot(face)]);
        if (!state.file) {
            log_.write(std::string("text: fontconfig has no \"") + FONT_FAMILIES[slot(face)] +
                       "\" font; text that needs it is drawn with the others");
        }
    }
    return state.file;
}

TTF_Font* FontSet::font(FontFace face, int pixelSize) {
    if (!ready_) {
        return nullptr;
    }
    // Size is part of the key: Sans at 24 and at 32 pixels are two opened fonts sharing one file
    // search.
    const auto key = std::make_pair(face, pixelSize);
    const auto found = fonts_.find(key);
    if (found != fonts_.end()) {
        return found->second.get();
    }
    const std::optional<FaceFile>& file = fileOf(face);
    TTF_Font* opened = nullptr;
    if (file) {
        opened = TTF_OpenFontIndex(file->path.c_str(), pixelSize, file->index);
        if (opened == nullptr) {
            log_.write("text: cannot open " + file->path + " (" + TTF_GetError() + ")");
        }
    }
    // A failed open is remembered too, so it is tried and said only once.
    fonts_.emplace(key, std::unique_ptr<TTF_Font, FontCloser>(opened));
    return opened;
}

// Remembered failures sit in the map as null, so they do not count.
bool FontSet::opened(FontFace face) const {
    return std::any_of(fonts_.begin(), fonts_.end(),
                       [face](const auto& entry) { return entry.first.first == face && entry.second != nullptr; });
}

// Opens the face at this size if that was not tried yet, so opened() may become true through this
// question.
bool FontSet::provides(FontFace face, char32_t c, int pixelSize) {
    TTF_Font* opened = font(face, pixelSize);
    return opened != nullptr && TTF_GlyphIsProvided32(opened, static_cast<Uint32>(c)) != 0;
}

}  // namespace frontend::sdl
