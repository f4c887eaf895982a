#include "board/TrackPath.h"

#include <cmath>

void TrackPath::SetCorners(const std::vector<engine::Vector3>& corners) {
    corners_ = corners;
    start_.clear();
    length_ = 0;
    if (corners_.size() < 2) {
        return;
    }
    for (std::size_t i = 0; i < corners_.size(); ++i) {
        start_.push_back(length_);
        length_ += (corners_[(i + 1) % corners_.size()] - corners_[i]).Magnitude();
    }
}

std::size_t TrackPath::EdgeAt(double distance, float& along) const {
    std::size_t edge = 0;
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
    double lap = fraction - std::floor(fraction);
    float along = 0;
    std::size_t edge = EdgeAt(lap * double(length_), along);
    engine::Vector3 from = corners_[edge];
    engine::Vector3 to = corners_[(edge + 1) % corners_.size()];
    float edgeLength = (to - from).Magnitude();
    return edgeLength > 0 ? from + (to - from) * (along / edgeLength) : from;
}

engine::Vector3 TrackPath::DirectionAt(double fraction) const {
    if (empty()) {
        return {0, 0, 1};
    }
    double lap = fraction - std::floor(fraction);
    float along = 0;
    std::size_t edge = EdgeAt(lap * double(length_), along);
    engine::Vector3 d = corners_[(edge + 1) % corners_.size()] - corners_[edge];
    float m = d.Magnitude();
    return m > 0 ? d / m : engine::Vector3{0, 0, 1};
}
