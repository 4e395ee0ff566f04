// The level selection: a strip of the four rooms, browsed with next and
// previous; a room's button leads through the loading screen into the room.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/lookups.h"

namespace spk {

class LevelSelection : public GameScript {
public:
    ObjectRef SelectionBar, canvas;
    ComponentRef<Text> TextShow;
    std::vector<std::string> LevelName, SceenName;
    int PressCount = 0;
    int sceenNo = 0;
    Color loadToColor{0, 0, 0, 1};

    // The chosen room outlives the selection scene: the loading screen calls
    // LoadSceen after this script is gone, so the choice is kept by value.
    struct Choice {
        int sceenNo;
        std::vector<std::string> SceenName;
        Color loadToColor;
    };
    static inline std::optional<Choice> pending;

    void start() override;
    void update() override;
    Lookups looksUp() const override;
    // The strip holds the house's rooms, in its order.
    std::string refusal() const override;

    void NextBtn();
    void previousBtn();
    void SelectionBtn(int ab);
    void Load();
    // Fades into the pending choice (the main menu when there is none).
    static void LoadSceen(Engine& engine);
    // The scene of the pending choice, or nullptr when there is none.
    static const std::string* chosenScene();

private:
    void slide(int step);  // +1: the next room, -1: the previous one
    void arrows();         // each arrow live where its direction has a room, until one is chosen
    float startX_ = 0;  // the strip's local x with the first room in view
    bool chosen_ = false;  // a room's button pressed: the strip stays on it
};

}  // namespace spk
