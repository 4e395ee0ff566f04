#include "flow/level_selection.h"

#include <algorithm>

#include "game/game_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "game/house.h"

namespace spk {

constexpr float kPanelSpacing = 700;  // local units between neighbouring rooms of the strip

void LevelSelection::start() {
    engine().camera().aspect = 1.5f;
    GameManager::Instance().homeAfterLoading = false;
    startX_ = SelectionBar->localPosition.x;
}

Lookups LevelSelection::looksUp() const {
    Lookups names;
    declare(names, {"NextBtn", "PreviousBtn"}, {Kind::Button});
    for (size_t i = 1; i <= kRoomCount; ++i) declare(names, {"LevelBtn" + std::to_string(i)}, {Kind::Button});
    return names;
}

std::string LevelSelection::refusal() const {
    const std::string rooms = std::to_string(kRoomCount);
    if (LevelName.size() != kRoomCount) return "LevelName holds " + std::to_string(LevelName.size()) + " rooms, the house " + rooms;
    if (SceenName.size() != kRoomCount) return "SceenName holds " + std::to_string(SceenName.size()) + " rooms, the house " + rooms;
    const auto& catalogue = engine().catalogue();
    for (size_t i = 0; i < kRoomCount && static_cast<size_t>(kHouse[i].scene) < catalogue.size(); ++i)
        if (const std::string& house = catalogue[kHouse[i].scene].name; SceenName[i] != house)
            return "SceenName entry " + std::to_string(i) + " is \"" + SceenName[i] + "\", the house's room there \"" +
                   house + "\"";
    return "";
}

void LevelSelection::update() {
    if (engine().backKey()) engine().loadScene("Mainmenu");
}

// Each slide aims at the panel of the new position, so presses during a
// running slide never leave the strip between two rooms. The arrow at an
// end goes dead at once; the other comes back when the slide is over, from
// the position then, so a late completion never revives an end's arrow.
// Once a room is chosen the strip stays on it.
void LevelSelection::slide(int step) {
    if (chosen_) return;
    int last = static_cast<int>(LevelName.size()) - 1;
    int position = std::clamp(PressCount + step, 0, last);
    if (position == PressCount) return;
    PressCount = position;
    Log::info(std::to_string(position));
    TextShow->text = LevelName.at(position);
    part<Button>(step > 0 ? "NextBtn" : "PreviousBtn").interactable = position != (step > 0 ? last : 0);
    engine().tweens().moveLocalX(*SelectionBar, startX_ - kPanelSpacing * position,
                                 {.duration = 0.15f, .ease = Ease::Linear, .onComplete = later(*this, [](LevelSelection& s) { s.arrows(); })});
}

void LevelSelection::arrows() {
    int last = static_cast<int>(LevelName.size()) - 1;
    part<Button>("NextBtn").interactable = !chosen_ && PressCount < last;
    part<Button>("PreviousBtn").interactable = !chosen_ && PressCount > 0;
}

void LevelSelection::NextBtn() { slide(+1); }

void LevelSelection::previousBtn() { slide(-1); }

// The first room chosen is the one that loads; the arrows go dead with it.
void LevelSelection::SelectionBtn(int ab) {
    if (chosen_) return;
    chosen_ = true;
    invoke("Load", 0.5f);
    sceenNo = ab;
    pending = Choice{ab, SceenName, loadToColor};
    arrows();
}

void LevelSelection::Load() {
    canvas->setActive(false);
    engine().loadScene(kLoadingScene);
}

const std::string* LevelSelection::chosenScene() {
    if (!pending || pending->sceenNo < 0 || pending->sceenNo >= static_cast<int>(pending->SceenName.size()))
        return nullptr;
    return &pending->SceenName[pending->sceenNo];
}

void LevelSelection::LoadSceen(Engine& engine) {
    GameManager::Instance().homeAfterLoading = false;
    clearReplays();
    if (const std::string* scene = chosenScene()) engine.fadeTo(*scene, pending->loadToColor, 0.5f);
    else engine.loadScene(kMenuScene);  // the loading screen was reached without a choice
}

}  // namespace spk
