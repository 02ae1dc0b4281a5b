/*
 * Holds keys sorted by time and interpolates between them with cubic Hermite segments. addKey and
 * moveKey refuse a time already taken, insert in order and then recompute the smooth tangents,
 * because a changed neighbour changes the slope. Keys from addKey are smooth, while a key placed
 * by moveKey keeps the tangents it was given.
 */
#include "engine/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The two times must differ, or this divides by zero.
float slope(const Keyframe& from, const Keyframe& to) { return (to.value - from.value) / (to.time - from.time); }
}  // namespace

int AnimationCurve::addKey(float time, float value) {
    // NaN has no place in a sorted list and would break the binary searches. Passing the key count
    // as the exception exempts no key.
    if (std::isnan(time) || hasKeyAt(time, keys_.size())) {
        return -1;
    }
    const int index = insertSorted(StoredKey{Keyframe{time, value, 0.0f, 0.0f}, true});
    smoothTangents();
    return index;
}

Keyframe AnimationCurve::key(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= keys_.size()) {
        return Keyframe{};
    }
    return keys_[static_cast<std::size_t>(index)].key;
}

int AnimationCurve::moveKey(int index, Keyframe key) {
    // The key being moved is exempt, so its value or tangents can change at the same time. All
    // checks come before the erase, so a refused move leaves the curve as it was.
    if (index < 0 || static_cast<std::size_t>(index) >= keys_.size() || std::isnan(key.time) ||
        hasKeyAt(key.time, static_cast<std::size_t>(index))) {
        return -1;
    }
    keys_.erase(keys_.begin() + index);
    // The index can change: with keys at 0, 1 and 2, moving key 0 to time 1.5 returns 1.
    const int moved = insertSorted(StoredKey{key, false});
    smoothTangents();
    return moved;
}

float AnimationCurve::evaluate(float time) const {
    if (keys_.empty()) {
        return 0.0f;
    }
    const Keyframe& first = keys_.front().key;
    const Keyframe& last = keys_.back().key;
    // Outside its keys the curve is flat. These two exits also ensure that the search below finds
    // a key with another before it.
    if (std::isnan(time) || time <= first.time) {
        return first.value;
    }
    if (time >= last.time) {
        return last.value;
    }
    // The first key after `time`; the segment runs from the key before it.
    const auto right = std::upper_bound(keys_.begin(), keys_.end(), time,
                                        [](float t, const StoredKey& stored) { return t < stored.key.time; });
    const Keyframe& k0 = std::prev(right)->key;
    const Keyframe& k1 = right->key;
    const float span = k1.time - k0.time;
    // For values 0 and 10 at times 1 and 3 with flat tangents, time 1.5 gives s = 0.25 and h01 =
    // 0.15625, so the result is 1.5625.
    const float s = (time - k0.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are per second; over a segment of `span` seconds they push `span` times as far.
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

int AnimationCurve::insertSorted(StoredKey stored) {
    const auto at = std::upper_bound(keys_.begin(), keys_.end(), stored.key.time,
                                     [](float t, const StoredKey& other) { return t < other.key.time; });
    const auto inserted = keys_.insert(at, stored);
    return static_cast<int>(inserted - keys_.begin());
}

bool AnimationCurve::hasKeyAt(float time, std::size_t except) const {
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (i != except && keys_[i].key.time == time) {
            return true;
        }
    }
    return false;
}

void AnimationCurve::smoothTangents() {
    const std::size_t count = keys_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!keys_[i].smooth) {
            continue;
        }
        float tangent = 0.0f;
        if (count > 1) {
            // A key at either end stands in for its missing neighbour, giving a one-sided slope.
            // For times 0, 1, 3 and values 0, 5, 6 the first tangent is 5 and the middle one is 6
            // / 3 = 2, whatever the middle value is.
            const Keyframe& before = keys_[i == 0 ? 0 : i - 1].key;
            const Keyframe& after = keys_[i + 1 == count ? i : i + 1].key;
            tangent = slope(before, after);
        }
        keys_[i].key.inTangent = tangent;
        keys_[i].key.outTangent = tangent;
    }
}

}  // namespace engine
