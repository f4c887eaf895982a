#pragma once

#include <array>
#include <cstddef>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

/// A trail behind a moving object: the world points it passed during the last `time` seconds,
/// drawn with a colour gradient from the newest point (time 0) to the oldest (time 1).
class Trail : public Component {
public:
    struct ColorKey {
        Color color;
        float time = 0;
    };
    struct AlphaKey {
        float alpha = 1;
        float time = 0;
    };
    struct Point {
        Vector3 position;
        float age = 0;
    };
    static constexpr std::size_t MaxPoints = 64;
    static constexpr std::size_t MaxKeys = 8;

    /// Seconds a point stays.
    float time = 0.5f;
    /// Width in world units.
    float width = 1;
    /// Points closer than this to the last one are not added.
    float minVertexDistance = 0.1f;

    /// Replaces the gradient (up to MaxKeys keys of each kind; extra keys are dropped).
    void SetGradient(const ColorKey* colors, std::size_t colorCount, const AlphaKey* alphas,
                     std::size_t alphaCount);
    /// The gradient's colour at t in [0, 1], blending between keys.
    Color Evaluate(float t) const;
    std::size_t colorKeyCount() const { return colorCount_; }
    const ColorKey& colorKey(std::size_t i) const { return colors_[i]; }
    std::size_t alphaKeyCount() const { return alphaCount_; }
    const AlphaKey& alphaKey(std::size_t i) const { return alphas_[i]; }

    /// Removes every point.
    void Clear() {
        count_ = 0;
        ++clearCount_;
    }
    int clearCount() const { return clearCount_; }
    std::size_t pointCount() const { return count_; }
    /// Point i, 0 the oldest.
    const Point& point(std::size_t i) const { return points_[(start_ + i) % MaxPoints]; }

    void Update(float dt) override;

private:
    std::array<Point, MaxPoints> points_{};
    std::size_t start_ = 0;
    std::size_t count_ = 0;
    int clearCount_ = 0;
    std::array<ColorKey, MaxKeys> colors_{};
    std::array<AlphaKey, MaxKeys> alphas_{};
    std::size_t colorCount_ = 0;
    std::size_t alphaCount_ = 0;
};

}  // namespace engine
