#pragma once

#include <vector>

#include "platform/engine/Math.h"

/// A closed loop of straight edges through corner points, walked at an even pace: fraction 0 is
/// the first corner, 1 is the first corner again after the whole loop.
class TrackPath {
public:
    /// Replaces the corners (world points, in running order); fewer than two make an empty path.
    void SetCorners(const std::vector<engine::Vector3>& corners);
    bool empty() const { return corners_.size() < 2; }
    /// Length of the whole loop, world units.
    float length() const { return length_; }
    /// The point at a fraction of the loop (any real number; whole laps are dropped).
    engine::Vector3 PointAt(double fraction) const;
    /// The running direction (unit vector) at a fraction of the loop.
    engine::Vector3 DirectionAt(double fraction) const;

private:
    /// The edge holding the distance, and how far along it.
    std::size_t EdgeAt(double distance, float& along) const;
    std::vector<engine::Vector3> corners_;
    /// Distance from the first corner to each corner.
    std::vector<float> start_;
    float length_ = 0;
};
