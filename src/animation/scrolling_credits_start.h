#pragma once
// The start of the scrolling credits, when the woken character asks for them.

#include "engine/handle.h"
#include "engine/ui.h"

namespace engine {
class Log;
}

namespace animation {

class ScrollingCreditsStart final {
public:
    // Scene-set: the image that carries the scrolling credits.
    engine::Handle<engine::UiImage> creditsBgImage;

    void startCreditsAnimation(engine::Log& log);
};

}  // namespace animation
