// One frame's drawing as data: what the engine hands to a renderer.
// Coordinates are screen pixels of the game's view, origin top left.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/components.h"
#include "platform/math.h"

namespace spk {

struct DrawItem {
    enum class Type { Picture, Fill, Text };
    Type type = Type::Picture;
    std::string path;     // picture under assets/ (Picture)
    Vec2 center;          // pixels
    Vec2 size;            // pixels, before rotation
    float angle = 0;      // degrees, clockwise on screen
    bool flipX = false;
    bool flipY = false;
    Color color;
    float border = 0;     // pixels; > 0 draws the picture sliced at `size`
    float fill = 1;       // 0..1 of the width shown, from the left
    std::string text;     // Text
    float fontSize = 0;   // pixels
    Text::Align align = Text::Align::Center;
    std::optional<Rect> clip;  // pixels
};

struct DrawList {
    Vec2 screen{1620, 1080};  // pixel size of the view
    Color background{0.53f, 0.81f, 0.92f, 1};
    std::vector<DrawItem> items;  // in drawing order
};

}  // namespace spk
