/*
 * Converts points between screen coordinates, with y down from the top left, and world units, with
 * y up around the camera's position; the two conversions are inverses.
 */
#include "platform/scene.h"

#include <nlohmann/json.hpp>

namespace spk {

Vec2 Camera::screenToWorld(Vec2 s, Vec2 screen) const {
    float h = 2 * size, w = h * aspect;
    return {position.x + (s.x / screen.x - 0.5f) * w, position.y + (0.5f - s.y / screen.y) * h};
}

Vec2 Camera::worldToScreen(Vec2 p, Vec2 screen) const {
    float h = 2 * size, w = h * aspect;
    return {((p.x - position.x) / w + 0.5f) * screen.x, (0.5f - (p.y - position.y) / h) * screen.y};
}

Scene::~Scene() = default;

}  // namespace spk
