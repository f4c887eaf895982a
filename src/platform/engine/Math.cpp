/*
 * Computes the longer vector, rotation, matrix and rectangle operations. Angles come in and go out
 * in degrees, with radians used only inside. Euler and EulerAngles rely on the same Y · X · Z
 * order, so changing one means changing the other. Degenerate input, such as a zero axis or a
 * singular matrix, gets a fixed result instead of a division by zero.
 */
#include "platform/engine/Math.h"

namespace engine {

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    Vector3 delta = target - current;
    float distance = delta.Magnitude();
    // The zero test matters when maxDistance is negative, since the division below would otherwise
    // be by zero. For a delta of (3, 4, 0) and a maxDistance of 2, the step is delta * 0.4.
    if (distance <= maxDistance || distance == 0.0f) {
        return target;
    }
    return current + delta * (maxDistance / distance);
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    float length = axis.Magnitude();
    if (length == 0.0f) {
        return {};
    }
    Vector3 n = axis / length;
    // A unit quaternion holds half the angle: 90 degrees about y gives y = w = 0.707.
    float half = degrees * DegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 degrees) {
    return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) *
           AngleAxis(degrees.z, {0, 0, 1});
}

namespace {

float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270.
    if (wrapped < 0) {
        wrapped += 360.0f;
    }
    // Rounding can leave -0.00001 as 359.99999; snap values that are a hair below 360 to 0.
    if (wrapped >= 359.9995f) {
        wrapped = 0;
    }
    return wrapped;
}

}  // namespace

Vector3 Quaternion::EulerAngles() const {
    // Rotation matrix rows, for M = Ry · Rx · Rz: M12 = -sin(x), M02/M22 give y, M10/M11 give z.
    float m00 = 1 - 2 * (y * y + z * z);
    float m02 = 2 * (x * z + w * y);
    float m10 = 2 * (x * y + w * z);
    float m11 = 1 - 2 * (x * x + z * z);
    float m12 = 2 * (y * z - w * x);
    float m20 = 2 * (x * z - w * y);
    float m22 = 1 - 2 * (x * x + y * y);
    float sinX = -m12;
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    if (sinX > 1)
        sinX = 1;
    if (sinX < -1)
        sinX = -1;
    float ex = std::asin(sinX);
    float ey;
    float ez;
    // The limit is a pitch of about 89.7 degrees; beyond it the arguments of both atan2 calls
    // shrink towards zero.
    if (std::fabs(sinX) < 0.99999f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis, so roll is 0.
        ey = std::atan2(-m20, m00);
        ez = 0;
    }
    return {Wrap360(ex * RadToDeg), Wrap360(ey * RadToDeg), Wrap360(ez * RadToDeg)};
}

Matrix4 Matrix4::InverseAffine() const {
    // Invert the 3×3 part by its adjugate, then move the translation back through it.
    float a = m[0][0], b = m[1][0], c = m[2][0];
    float d = m[0][1], e = m[1][1], f = m[2][1];
    float g = m[0][2], h = m[1][2], i = m[2][2];
    float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    Matrix4 out;
    // A zero scale on any axis lands here, and the caller gets the identity.
    if (det == 0.0f) {
        return out;
    }
    float inv = 1.0f / det;
    out.m[0][0] = (e * i - f * h) * inv;
    out.m[1][0] = (c * h - b * i) * inv;
    out.m[2][0] = (b * f - c * e) * inv;
    out.m[0][1] = (f * g - d * i) * inv;
    out.m[1][1] = (a * i - c * g) * inv;
    out.m[2][1] = (c * d - a * f) * inv;
    out.m[0][2] = (d * h - e * g) * inv;
    out.m[1][2] = (b * g - a * h) * inv;
    out.m[2][2] = (a * e - b * d) * inv;
    Vector3 t{m[3][0], m[3][1], m[3][2]};
    // The inverse maps p to inverse(M) * p - inverse(M) * t; with scale 2 and translation 6, the
    // new translation is -3.
    Vector3 moved = out.MultiplyVector(t);
    out.m[3][0] = -moved.x;
    out.m[3][1] = -moved.y;
    out.m[3][2] = -moved.z;
    return out;
}

}  // namespace engine

namespace engine {

Rect Rect::Intersect(const Rect& a, const Rect& b) {
    float left = std::fmax(a.x, b.x);
    float top = std::fmax(a.y, b.y);
    float right = std::fmin(a.x + a.width, b.x + b.width);
    float bottom = std::fmin(a.y + a.height, b.y + b.height);
    // Rectangles that only share an edge count as not meeting.
    if (right <= left || bottom <= top) {
        return {left, top, 0, 0};
    }
    return {left, top, right - left, bottom - top};
}

}  // namespace engine
