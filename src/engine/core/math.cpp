/*
 * Parses hex colours and converts rotations between Euler angles, quaternions and a facing
 * direction. eulerDegrees and toEulerDegrees share one order, R = Ry * Rx * Rz, so a change of
 * order must be made in both. lookRotation instead builds its matrix from three perpendicular
 * axes.
 */
#include "engine/core/math.h"

#include <cstdlib>
#include <cstring>

namespace eng {

bool Color::parse(const char* hex, Color& out) {
    if (!hex || hex[0] != '#') return false;
    size_t n = std::strlen(hex + 1);
    if (n != 6 && n != 8) return false;
    // Alpha starts at 255, so a six-digit colour comes out opaque.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < n / 2; ++i) {
        char buf[3] = {hex[1 + 2 * i], hex[2 + 2 * i], 0};
        char* end = nullptr;
        long x = std::strtol(buf, &end, 16);
        if (*end) return false;
        v[i] = static_cast<unsigned>(x);
    }
    out = {static_cast<float>(v[0]) / 255.0f, static_cast<float>(v[1]) / 255.0f,
           static_cast<float>(v[2]) / 255.0f, static_cast<float>(v[3]) / 255.0f};
    return true;
}

Quat eulerDegrees(const Vec3& deg) {
    Quat qz = glm::angleAxis(deg.z * kDegToRad, Vec3(0, 0, 1));
    Quat qx = glm::angleAxis(deg.x * kDegToRad, Vec3(1, 0, 0));
    Quat qy = glm::angleAxis(deg.y * kDegToRad, Vec3(0, 1, 0));
    return qy * qx * qz;  // z applied first
}

static float wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // Closes the range just below 360: -0.0001 becomes 359.9999 above, then 0 here.
    if (a >= 359.9995f) a = 0;
    return a;
}

Vec3 toEulerDegrees(const Quat& q) {
    // Matrix of R = Ry * Rx * Rz; solve for x first.
    glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]
    float sx = -m[2][1];
    // Rounding can push sx just past 1, where asin gives NaN.
    sx = glm::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x at 90 degrees, y and z turn about the same axis, so y takes both: (90, 50, 20)
        // reads back as (90, 30, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrap360(x * kRadToDeg), wrap360(y * kRadToDeg), wrap360(z * kRadToDeg)};
}

Quat lookRotation(const Vec3& dir, const Vec3& up) {
    float len = glm::length(dir);
    // The negated test also catches a NaN length.
    if (!(len > 1e-6f)) return Quat(1, 0, 0, 0);
    Vec3 f = dir / len;
    Vec3 u = up;
    if (std::fabs(glm::dot(f, glm::normalize(u))) > 0.9999f) u = Vec3(0, 0, f.y > 0 ? -1 : 1);
    Vec3 r = glm::normalize(glm::cross(u, f));
    Vec3 realUp = glm::cross(f, r);
    glm::mat3 m(r, realUp, f);
    return glm::normalize(glm::quat_cast(m));
}

}  // namespace eng
