/*
 * Ties the flow scripts to the names the registry knows them by, each with its fields and callable
 * operations. The names are plain strings, separate from the C++ identifiers, so renaming a member
 * in C++ does not rename its entry here.
 */
#include "flow/level_selection.h"
#include "flow/loading_s.h"
#include "flow/main_script.h"
#include "flow/timer_script.h"
#include "platform/script_registry.h"

namespace spk {

void registerFlowScripts(ScriptRegistry& r) {
    r.add<MainScript>("MainScript")
        .field("PlayBtn", &MainScript::PlayBtn)
        .field("RateUsbtn", &MainScript::RateUsbtn)
        .field("PrivacyBtn", &MainScript::PrivacyBtn)
        .field("PolicyImage", &MainScript::PolicyImage)
        .field("noButton", &MainScript::noButton)
        .field("yesButton", &MainScript::yesButton)
        .field("loadToColor", &MainScript::loadToColor)
        .field("ExitBox", &MainScript::ExitBox)
        .field("rateUsLink", &MainScript::rateUsLink)
        .op("BtnsShow", &MainScript::BtnsShow)
        .op("PlayBtnPressed", &MainScript::PlayBtnPressed)
        .op("RateUs", &MainScript::RateUs)
        .op("PrivacyPolicyBtn", &MainScript::PrivacyPolicyBtn)
        .op("PolicyOk", &MainScript::PolicyOk)
        .op("NoBtn", &MainScript::NoBtn)
        .op("yesBtn", &MainScript::yesBtn);
    // The registered name differs from the class name. PressCount and sceenNo are left out as
    // fields, and LoadSceen is no operation: the loading screen calls it directly.
    r.add<LevelSelection>("_1Selection")
        .field("SelectionBar", &LevelSelection::SelectionBar)
        .field("TextShow", &LevelSelection::TextShow)
        .field("canvas", &LevelSelection::canvas)
        .field("LevelName", &LevelSelection::LevelName)
        .field("SceenName", &LevelSelection::SceenName)
        .field("loadToColor", &LevelSelection::loadToColor)
        .op("NextBtn", &LevelSelection::NextBtn)
        .op("previousBtn", &LevelSelection::previousBtn)
        .op("SelectionBtn", &LevelSelection::SelectionBtn)
        .op("Load", &LevelSelection::Load);
    // barValue and dotValue are not registered; LoadingScreen::start assigns both.
    r.add<LoadingScreen>("LoadingS").field("bar", &LoadingScreen::bar).field("barDot", &LoadingScreen::barDot);
    // The timer has no operations, since update drives it; minutes and seconds are derived from
    // TotalTime.
    r.add<TimerScript>("TimerScript")
        .field("TotalTime", &TimerScript::TotalTime)
        .field("TimeOverDialog", &TimerScript::TimeOverDialog);
}

}  // namespace spk
