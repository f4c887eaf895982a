/*
 * Converts between world space and reference screen pixels by similar triangles, with the focal
 * length in pixels as the shared scale. The ray and plane queries build on the unprojection, so
 * both directions must keep the same screen centre and the same flip of y.
 */
#include "platform/engine/Camera.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace engine {

// The distance at which the screen height fills the field of view. At 60 degrees it is half the
// height divided by tan 30, about 0.866 of the height.
float Camera::FocalPixels() const {
    return Screen::height * 0.5f / std::tan(fieldOfView * DegToRad * 0.5f);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 local = transform().rotation().Inverse() * (world - transform().position());
    float f = FocalPixels();
    // Dividing by this depth is impossible, so the centre comes back with z 0; callers must test z
    // before using x and y.
    if (local.z == 0) {
        return {Screen::width * 0.5f, Screen::height * 0.5f, 0};
    }
    return {Screen::width * 0.5f + local.x / local.z * f,
            Screen::height * 0.5f - local.y / local.z * f, local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    float f = FocalPixels();
    float depth = screen.z;
    Vector3 local{(screen.x - Screen::width * 0.5f) / f * depth,
                  (Screen::height * 0.5f - screen.y) / f * depth, depth};
    return transform().position() + transform().rotation() * local;
}

void Camera::ScreenPointToRay(Vector2 screen, Vector3& origin, Vector3& direction) const {
    origin = transform().position();
    Vector3 far = ScreenToWorldPoint({screen.x, screen.y, 1});
    Vector3 d = far - origin;
    direction = d / d.Magnitude();
}

std::optional<Vector3> Camera::ScreenPointOnPlaneY(Vector2 screen, float y) const {
    Vector3 origin, direction;
    ScreenPointToRay(screen, origin, direction);
    if (std::fabs(direction.y) < 1e-6f) {
        return std::nullopt;
    }
    const float distance = (y - origin.y) / direction.y;
    // The plane lies behind the camera or passes through it.
    if (distance <= 0) {
        return std::nullopt;
    }
    return origin + direction * distance;
}

float Camera::PixelsPerUnitAt(float depth) const {
    return depth > 0 ? FocalPixels() / depth : 0;
}

}  // namespace engine
