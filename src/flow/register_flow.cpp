#include "flow/decorative_motion.h"
#include "flow/level_selection.h"
#include "flow/loading_s.h"
#include "flow/main_script.h"
#include "flow/sound.h"
#include "flow/timer_script.h"
#include "game/register_game.h"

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
    r.add<_1Selection>("_1Selection")
        .field("SelectionBar", &_1Selection::SelectionBar)
        .field("TextShow", &_1Selection::TextShow)
        .field("canvas", &_1Selection::canvas)
        .field("LevelName", &_1Selection::LevelName)
        .field("SceenName", &_1Selection::SceenName)
        .field("loadToColor", &_1Selection::loadToColor)
        .op("NextBtn", &_1Selection::NextBtn)
        .op("previousBtn", &_1Selection::previousBtn)
        .op("SelectionBtn", &_1Selection::SelectionBtn)
        .op("Load", &_1Selection::Load);
    r.add<LoadingS>("LoadingS").field("bar", &LoadingS::bar).field("barDot", &LoadingS::barDot);
    r.add<SoundManager>("SoundManager")
        .field("effectSource", &SoundManager::effectSource)
        .field("loopSource", &SoundManager::loopSource);
    r.add<BgSoundController>("BgSoundController");
    r.add<SettingToggle>("SettingToggle")
        .field("key", &SettingToggle::key)
        .field("setPicture", &SettingToggle::setPicture)
        .field("clearPicture", &SettingToggle::clearPicture)
        .op("Toggle", &SettingToggle::Toggle);
    r.add<TimerScript>("TimerScript")
        .field("TotalTime", &TimerScript::TotalTime)
        .field("TimeOverDialog", &TimerScript::TimeOverDialog);
    r.add<ButtonEffect1>("ButtonEffect1");
    r.add<DownPointing>("DownPointing");
    r.add<DownArrowEffect>("DownArrowEffect");
    r.add<ScaleEffect>("ScaleEffect");
    r.add<CloudMovement>("CloudMovement");
    r.add<_0CloudsScript>("_0CloudsScript")
        .field("Clouds", &_0CloudsScript::Clouds)
        .field("CloudInTime", &_0CloudsScript::CloudInTime)
        .field("CloudWait", &_0CloudsScript::CloudWait);
}

}  // namespace spk
