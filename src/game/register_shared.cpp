/*
 * Registers a set of shared scripts, tying each class to a string name and chosen members to
 * string keys. The strings are written out apart from the C++ names and may differ from them, so
 * renaming a class or a member leaves its string as it was.
 */
#include "game/celebration.h"
#include "game/decorative_motion.h"
#include "game/idle_hand.h"
#include "game/tap_mark.h"
#include "game/sound.h"
#include "platform/script_registry.h"

namespace spk {

void registerSharedScripts(ScriptRegistry& r) {
    r.add<SoundManager>("SoundManager")
        .field("effectSource", &SoundManager::effectSource)
        .field("loopSource", &SoundManager::loopSource);
    r.add<BgSoundController>("BgSoundController");
    r.add<Celebration>("Celebration")
        .field("danceFrames", &Celebration::danceFrames)
        .field("voiceDelay", &Celebration::voiceDelay);
    r.add<SettingToggle>("SettingToggle")
        .field("key", &SettingToggle::key)
        .field("setPicture", &SettingToggle::setPicture)
        .field("clearPicture", &SettingToggle::clearPicture)
        .op("Toggle", &SettingToggle::Toggle);
    // The prompt keys drop the ending of their members, so binPrompt is reached as "bin", while
    // quietSeconds keeps its full name.
    r.add<IdleHand>("IdleHand")
        .field("quietSeconds", &IdleHand::quietSeconds)
        .field("bin", &IdleHand::binPrompt)
        .field("wipe", &IdleHand::wipePrompt)
        .field("place", &IdleHand::placePrompt)
        .field("tap", &IdleHand::tapPrompt)
        .field("fix", &IdleHand::fixPrompt)
        .field("drag", &IdleHand::dragPrompt)
        .field("hold", &IdleHand::holdPrompt);
    r.add<TapMark>("TapMark").field("target", &TapMark::target);
    r.add<ButtonEffect1>("ButtonEffect1");
    r.add<DownPointing>("DownPointing");
    r.add<DownArrowEffect>("DownArrowEffect");
    r.add<ScaleEffect>("ScaleEffect");
    r.add<CloudMovement>("CloudMovement");
    // The key here is the string, which differs from the class name CloudSpawner.
    r.add<CloudSpawner>("_0CloudsScript")
        .field("Clouds", &CloudSpawner::Clouds)
        .field("CloudInTime", &CloudSpawner::CloudInTime)
        .field("CloudWait", &CloudSpawner::CloudWait);
}

}  // namespace spk
