// The grown-ups' corner of the main menu, behind the grown-up check: what
// the game does with adverts and data, sound, music, the level timer, the
// privacy note, and the store and website links; and, when the game cannot
// keep what it saves, a line that says so. Its switches are SettingToggle
// buttons on the panel; this script opens and closes it and carries its links.
#pragma once

#include <string>

#include "game/lookups.h"

namespace spk {

class GrownUpsCorner : public GameScript {
public:
    ObjectRef panel;      // hidden until a grown-up opens it
    ObjectRef visitOnly;  // "progress lasts this visit only", shown while saves do not last
    std::string storeId, websiteLink;

    void start() override;

    void Open();  // through the grown-up check
    void Close();
    void Store();
    void Website();

private:
    void show();
};

}  // namespace spk
