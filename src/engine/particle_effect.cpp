#include "engine/particle_effect.h"

namespace engine {

void ParticleEffect::play() {
    playing_ = true;
    elapsed_ = 0.0f;
}

void ParticleEffect::stop() {
    playing_ = false;
    elapsed_ = 0.0f;
}

bool ParticleEffect::isEmitting() const { return playing_ && (loop || elapsed_ < duration); }

void ParticleEffect::update(float dt) {
    if (!playing_) {
        return;
    }
    elapsed_ += dt;
    // A one-shot is over once the last particle emitted has lived its life.
    if (!loop && elapsed_ >= duration + lifetime) {
        stop();
    }
}

}  // namespace engine
