#pragma once
// Maths types shared by every layer. Game units: the hero is 22 units tall, y points up.
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

// Linear colour with straight alpha, components 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    // "#rrggbb" or "#rrggbbaa"; returns false on malformed input.
    static bool parse(const char* hex, Color& out);
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const Color&) const = default;
};

inline Color lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Euler angles in degrees, applied z first, then x, then y (so a facing turn of 180 about y
// mirrors whatever tilt z gave).
Quat eulerDegrees(const Vec3& deg);
// Inverse of eulerDegrees, each angle in [0, 360).
Vec3 toEulerDegrees(const Quat& q);

// Rotation that turns the forward (z) axis toward dir, keeping up as close to `up` as it can.
// Survives a zero direction (identity) and a direction parallel to up.
Quat lookRotation(const Vec3& dir, const Vec3& up = {0, 1, 0});

inline float moveTowards(float cur, float target, float maxDelta) {
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}

}  // namespace eng
