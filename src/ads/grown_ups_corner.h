// The grown-ups' corner of the main menu, behind the grown-up check: the
// advert-consent choice (shown, and changeable at any time), sound, music,
// the level timer, the privacy note, and the store and website links. Its
// switches are SettingToggle buttons on the panel; this script opens and
// closes it and carries its links.
#pragma once

#include <string>

#include "game/lookups.h"

namespace spk {

class GrownUpsCorner : public GameScript {
public:
    ObjectRef panel;        // hidden until a grown-up opens it
    ComponentRef<Text> consentText;  // says what the stored choice is
    std::string storeId, websiteLink;

    void start() override;
    void update() override;

    void Open();  // through the grown-up check
    void Close();
    void ChangeConsent();
    void Store();
    void Website();

private:
    int shownConsent_ = -1;  // the choice consentText says, -1 before it says any
};

}  // namespace spk
