#include "ads/grown_ups_corner.h"

#include "ads/parental_gate.h"
#include "ads/ui_effect_and_ads.h"
#include "platform/engine.h"

namespace spk {

void GrownUpsCorner::start() { panel->setActive(false); }

// The consent panel can change the choice while the corner is open.
void GrownUpsCorner::update() {
    int consent = engine().settings().get("ConsentSet") == 1;
    if (!panel->activeSelf() || consent == shownConsent_) return;
    shownConsent_ = consent;
    consentText->text = std::string("Personalised adverts: ") + (consent ? "allowed" : "not allowed") +
                        ". Adverts for children are never personalised.";
}

void GrownUpsCorner::Open() {
    ObjectId self = object().id();
    ParentalGate::ask([self] {
        if (GameObject* o = Engine::current().resolve(self)) o->script<GrownUpsCorner>()->panel->setActive(true);
    });
}

void GrownUpsCorner::Close() { panel->setActive(false); }

// Behind the check already: the consent panel opens at once.
void GrownUpsCorner::ChangeConsent() { ConsentAndPolicy::change(); }

void GrownUpsCorner::Store() { engine().openLink("market://details?id=" + storeId); }

void GrownUpsCorner::Website() { engine().openLink(websiteLink); }

}  // namespace spk
