#pragma once
// A value over time given by keyframes, with cubic Hermite segments shaped by the keys' tangents.

#include <cstddef>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    // Slopes (value per second) arriving at and leaving the key.
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve final {
public:
    // Inserts a key in time order and returns its index; -1 (and no change) when a key already
    // stands at that time or the time is not a number. The key gets smooth tangents: the slope
    // between its neighbours (one-sided at either end, 0 for a lone key), kept up to date as keys
    // are added around it.
    int addKey(float time, float value);
    // The key at that index; a zero key when there is none.
    Keyframe key(int index) const;
    // Replaces the key at `index` with `key`, tangents as given, and returns its index once the keys
    // are back in time order; -1 (and no change) for an index out of range or a time another key has.
    int moveKey(int index, Keyframe key);
    std::size_t length() const { return keys_.size(); }

    // The value at `time`: the first key's value before it, the last key's after it, 0 with no keys.
    float evaluate(float time) const;

private:
    struct StoredKey {
        Keyframe key;
        bool smooth = true;
    };

    int insertSorted(StoredKey stored);
    bool hasKeyAt(float time, std::size_t except) const;
    void smoothTangents();

    std::vector<StoredKey> keys_;
};

}  // namespace engine
