#pragma once
// A burst or stream of particles: the engine keeps when it plays, the front end draws the particles.

#include "engine/component.h"
#include "engine/math.h"

#include <string>
#include <string_view>

namespace engine {

// Kinds every front end draws; the field is free text, so a front end may understand more.
inline constexpr std::string_view PARTICLES_BURST = "burst";
inline constexpr std::string_view PARTICLES_SPARKLE = "sparkle";
inline constexpr std::string_view PARTICLES_RING = "ring";
inline constexpr std::string_view PARTICLES_RISE = "rise";

class ParticleEffect final : public Component {
public:
    using Component::Component;

    std::string kind{PARTICLES_BURST};
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    // Seconds during which new particles are emitted (each cycle, when looping).
    float duration = 1.0f;
    bool loop = false;
    // Particles emitted per cycle.
    int count = 24;
    // World units per second at emission.
    float speed = 1.0f;
    // World units across.
    float size = 0.1f;
    // Seconds each particle lives.
    float lifetime = 1.0f;

    // Starts over from the beginning, whether or not it was playing.
    void play();
    // Ends at once: the front end clears the particles still alive.
    void stop();
    // From play until stop, or for a one-shot until its last particle has died.
    bool isPlaying() const { return playing_; }
    // Whether new particles are still coming out (a one-shot stops emitting after its duration).
    bool isEmitting() const;
    // Seconds since play, while playing.
    float elapsed() const { return elapsed_; }

    void update(float dt) override;

private:
    bool playing_ = false;
    float elapsed_ = 0.0f;
};

}  // namespace engine
