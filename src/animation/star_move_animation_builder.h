#pragma once
// A decorative star that drifts slowly round where it stands: a four-key random walk in local x
// and y, built as a clip at run time and played back and forth without end.

#include "engine/component.h"
#include "engine/handle.h"

#include <string_view>

namespace engine {
class ClipPlayer;
}

namespace animation {

class StarMoveAnimationBuilder final : public engine::Component {
public:
    // Every clip the builder makes has this name, so a rebuilt path takes the old one's place.
    static constexpr std::string_view STAR_CLIP_NAME = "starMove";

    using Component::Component;

    void start() override;
    void onEnable() override;

    // Settings: the random step to each key, in local units, and the axes it moves.
    float firstRandomMinRange = -100.0f;
    float firstRandomMaxRange = 100.0f;
    bool firstX = true;
    bool firstY = true;
    float secondRandomMinRange = -100.0f;
    float secondRandomMaxRange = 100.0f;
    bool secondX = true;
    bool secondY = true;
    float thirdRandomMinRange = -100.0f;
    float thirdRandomMaxRange = 100.0f;
    bool thirdX = true;
    bool thirdY = true;
    // Key times in seconds, rising strictly; with randomFrameRate each key's time is drawn between
    // its own value and the next.
    float firstFrameRate = 16.0f;
    float secondFrameRate = 32.0f;
    float thirdFrameRate = 64.0f;
    float fourthFrameRate = 128.0f;
    bool randomFrameRate = true;
    // Looked up at each build.
    engine::Handle<engine::ClipPlayer> anim;

private:
    // Builds a fresh path from where the star stands now and plays it.
    void build();
};

}  // namespace animation
