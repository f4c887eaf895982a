/*
 * Turns a closed loop of corner points into per-edge tables, then finds the place and heading at a
 * fraction of that loop. SetCorners rebuilds all the tables together, since they share one index
 * per edge. PlaceAt does the lookup; PointAt and DirectionAt wrap it with a throwaway edge, so
 * they search from the first edge.
 */
#include "board/TrackPath.h"

#include <cmath>

void TrackPath::SetCorners(const std::vector<engine::Vector3>& corners) {
    corners_ = corners;
    start_.clear();
    edgeLength_.clear();
    span_.clear();
    direction_.clear();
    heading_.clear();
    length_ = 0;
    if (corners_.size() < 2) {
        return;
    }
    // The last corner joins back to the first, so there are as many edges as corners: a square
    // with sides of 10 gives starts 0, 10, 20, 30 and length 40.
    for (std::size_t i = 0; i < corners_.size(); ++i) {
        start_.push_back(length_);
        length_ += (corners_[(i + 1) % corners_.size()] - corners_[i]).Magnitude();
    }
    for (std::size_t i = 0; i < corners_.size(); ++i) {
        engine::Vector3 d = corners_[(i + 1) % corners_.size()] - corners_[i];
        float m = d.Magnitude();
        // Two equal corners in a row make an edge of length 0; it gets +z instead of a division by
        // zero.
        engine::Vector3 unit = m > 0 ? d / m : engine::Vector3{0, 0, 1};
        edgeLength_.push_back(m);
        span_.push_back(d);
        direction_.push_back(unit);
        heading_.push_back(std::atan2(unit.x, unit.z) * 57.2957795f);
    }
}

engine::Vector3 TrackPath::PointAt(double fraction) const {
    if (empty()) {
        return corners_.empty() ? engine::Vector3{} : corners_.front();
    }
    std::size_t edge = 0;
    engine::Vector3 direction;
    float heading = 0;
    return PlaceAt(fraction, edge, direction, heading);
}

engine::Vector3 TrackPath::DirectionAt(double fraction) const {
    if (empty()) {
        return {0, 0, 1};
    }
    std::size_t edge = 0;
    engine::Vector3 direction;
    float heading = 0;
    PlaceAt(fraction, edge, direction, heading);
    return direction;
}

engine::Vector3 TrackPath::PlaceAt(double fraction, std::size_t& edge, engine::Vector3& direction,
                                   float& heading) const {
    if (empty()) {
        direction = {0, 0, 1};
        heading = 0;
        return corners_.empty() ? engine::Vector3{} : corners_.front();
    }
    // A runner asks within its lap, where dropping the whole laps changes nothing.
    const double lap = fraction >= 0 && fraction < 1 ? fraction : fraction - std::floor(fraction);
    const double distance = lap * double(length_);
    // The starts grow along the loop, so a start not beyond the distance is a safe place to
    // walk on from.
    std::size_t at = edge < start_.size() && start_[edge] <= distance ? edge : 0;
    // On that square, fraction 0.625 is distance 25, so the walk stops at edge 2, halfway along.
    // After a lap wraps, the remembered edge starts beyond the distance and the walk begins again
    // at 0.
    while (at + 1 < start_.size() && start_[at + 1] <= distance) {
        ++at;
    }
    edge = at;
    const float along = float(distance) - start_[at];
    const float edgeLength = edgeLength_[at];
    direction = direction_[at];
    heading = heading_[at];
    return edgeLength > 0 ? corners_[at] + span_[at] * (along / edgeLength) : corners_[at];
}
