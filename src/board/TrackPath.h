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
    /// PointAt and DirectionAt in one go, with the heading of the direction (degrees about y,
    /// 0 along +z). `edge` is the edge found last time; walking on from it finds the next one
    /// at once when the fraction grew a little.
    engine::Vector3 PlaceAt(double fraction, std::size_t& edge, engine::Vector3& direction,
                            float& heading) const;

private:
    std::vector<engine::Vector3> corners_;
    /// Distance from the first corner to each corner.
    std::vector<float> start_;
    /// Per edge: its length, its running direction and that direction's heading.
    std::vector<float> edgeLength_;
    /// Per edge: the step from its corner to the next, as PlaceAt scales it.
    std::vector<engine::Vector3> span_;
    std::vector<engine::Vector3> direction_;
    std::vector<float> heading_;
    float length_ = 0;
};
