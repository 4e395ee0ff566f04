// Small value types of the 2D world: vectors, colours, rectangles.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace spk {

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg2Rad = kPi / 180.0f;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Compares floats exactly, so two results that differ only by rounding are unequal.
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
};

// Linear colour channels in 0..1; a = 1 is opaque.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
};

// Axis-aligned rectangle by its corners (min inclusive, max inclusive).
struct Rect {
    Vec2 min, max;
    constexpr bool contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    constexpr bool overlaps(const Rect& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    // Whether this holds all of `inner`, give or take `slack` on each side.
    constexpr bool covers(const Rect& inner, float slack = 0) const {
        return min.x <= inner.min.x + slack && min.y <= inner.min.y + slack && max.x >= inner.max.x - slack &&
               max.y >= inner.max.y - slack;
    }
    constexpr Vec2 center() const { return {(min.x + max.x) / 2, (min.y + max.y) / 2}; }
    constexpr Vec2 size() const { return {max.x - min.x, max.y - min.y}; }
    // How far p lies from the nearest point of this; 0 inside.
    float distanceTo(Vec2 p) const {
        return Vec2{std::max({min.x - p.x, 0.0f, p.x - max.x}), std::max({min.y - p.y, 0.0f, p.y - max.y})}.length();
    }
};

// t is not clamped, so values outside 0..1 extrapolate: lerp(2, 6, 1.5) gives 8.
constexpr float lerp(float a, float b, float t) { return a + (b - a) * t; }
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t)};
}
constexpr Color lerp(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

// The angle in (-180, 180] equal to a modulo 360, in degrees.
inline float wrapAngle(float a) {
    // fmod keeps the sign of a and leaves it strictly between -360 and 360, so a single correction
    // is enough: 270 becomes -90.
    a = std::fmod(a, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    // The equality keeps -180 out of the range: -540 leaves -180 here, which becomes 180.
    if (a <= -180.0f) a += 360.0f;
    return a;
}

// Positive angles turn x towards y: (1, 0) by 90 degrees gives (0, 1), up to rounding.
inline Vec2 rotate(Vec2 v, float degrees) {
    float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace spk
