/*
 * Records where an object has been and blends the trail's colours. Update ages the points in a
 * ring buffer, drops expired ones from the front and appends the current position at the back,
 * while Evaluate reads the keys stored by SetGradient.
 */
#include "platform/engine/Trail.h"

#include "platform/engine/GameObject.h"

namespace engine {

void Trail::SetGradient(const ColorKey* colors, std::size_t colorCount, const AlphaKey* alphas,
                        std::size_t alphaCount) {
    colorCount_ = colorCount < MaxKeys ? colorCount : MaxKeys;
    alphaCount_ = alphaCount < MaxKeys ? alphaCount : MaxKeys;
    for (std::size_t i = 0; i < colorCount_; ++i) {
        colors_[i] = colors[i];
    }
    for (std::size_t i = 0; i < alphaCount_; ++i) {
        alphas_[i] = alphas[i];
    }
}

namespace {

// Keys must be in ascending time order, and outside their range the nearest end key's value holds.
// With values 0 at time 0 and 1 at time 0.5, t = 0.25 gives 0.5.
template <typename Key, typename Get>
float Blend(const Key* keys, std::size_t count, float t, Get get, float fallback) {
    if (count == 0) {
        return fallback;
    }
    if (t <= keys[0].time) {
        return get(keys[0]);
    }
    for (std::size_t i = 1; i < count; ++i) {
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            float f = span > 0 ? (t - keys[i - 1].time) / span : 1;
            return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * f;
        }
    }
    return get(keys[count - 1]);
}

}  // namespace

Color Trail::Evaluate(float t) const {
    const ColorKey* c = colors_.data();
    Color out;
    out.r = Blend(
        c, colorCount_, t, [](const ColorKey& k) { return k.color.r; }, 1.0f);
    out.g = Blend(
        c, colorCount_, t, [](const ColorKey& k) { return k.color.g; }, 1.0f);
    out.b = Blend(
        c, colorCount_, t, [](const ColorKey& k) { return k.color.b; }, 1.0f);
    out.a = Blend(
        alphas_.data(), alphaCount_, t, [](const AlphaKey& k) { return k.alpha; }, 1.0f);
    return out;
}

void Trail::Update(float dt) {
    for (std::size_t i = 0; i < count_; ++i) {
        points_[(start_ + i) % MaxPoints].age += dt;
    }
    // Points are stored oldest first, so the loop can stop at the first one still young enough.
    while (count_ > 0 && points_[start_].age > time) {
        start_ = (start_ + 1) % MaxPoints;
        --count_;
    }
    Vector3 here = transform().position();
    // An empty trail takes a point whatever the distance.
    if (count_ > 0 && Vector3::Distance(point(count_ - 1).position, here) < minVertexDistance) {
        return;
    }
    // When full, the oldest point gives up its slot to the new one.
    if (count_ == MaxPoints) {
        start_ = (start_ + 1) % MaxPoints;
        --count_;
    }
    points_[(start_ + count_) % MaxPoints] = Point{here, 0};
    ++count_;
}

}  // namespace engine
