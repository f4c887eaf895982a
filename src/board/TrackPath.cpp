#include "board/TrackPath.h"

#include <cmath>

void TrackPath::SetCorners(const std::vector<engine::Vector3>& corners) {
    corners_ = corners;
    start_.clear();
    edgeLength_.clear();
    direction_.clear();
    heading_.clear();
    length_ = 0;
    if (corners_.size() < 2) {
        return;
    }
    for (std::size_t i = 0; i < corners_.size(); ++i) {
        start_.push_back(length_);
        length_ += (corners_[(i + 1) % corners_.size()] - corners_[i]).Magnitude();
    }
    for (std::size_t i = 0; i < corners_.size(); ++i) {
        engine::Vector3 d = corners_[(i + 1) % corners_.size()] - corners_[i];
        float m = d.Magnitude();
        engine::Vector3 unit = m > 0 ? d / m : engine::Vector3{0, 0, 1};
        edgeLength_.push_back(m);
        direction_.push_back(unit);
        heading_.push_back(std::atan2(unit.x, unit.z) * 57.2957795f);
    }
}

std::size_t TrackPath::EdgeAt(double distance, float& along, std::size_t from) const {
    // The starts grow along the loop, so a start not beyond the distance is a safe place to
    // walk on from.
    std::size_t edge = from < start_.size() && start_[from] <= distance ? from : 0;
    while (edge + 1 < start_.size() && start_[edge + 1] <= distance) {
        ++edge;
    }
    along = float(distance) - start_[edge];
    return edge;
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
    double lap = fraction - std::floor(fraction);
    float along = 0;
    edge = EdgeAt(lap * double(length_), along, edge);
    engine::Vector3 from = corners_[edge];
    engine::Vector3 to = corners_[edge + 1 < corners_.size() ? edge + 1 : 0];
    float edgeLength = edgeLength_[edge];
    direction = direction_[edge];
    heading = heading_[edge];
    return edgeLength > 0 ? from + (to - from) * (along / edgeLength) : from;
}
