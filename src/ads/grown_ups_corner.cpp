/*
 * Keeps the panel hidden until the grown-up check calls back, then shows it by way of the object's
 * id, which resolves to nothing if the object has gone.
 */
#include "ads/grown_ups_corner.h"

#include "ads/parental_gate.h"
#include "platform/engine.h"

namespace spk {

void GrownUpsCorner::start() { panel->setActive(false); }

void GrownUpsCorner::Open() {
    ObjectId self = object().id();
    ParentalGate::ask([&e = engine(), self] {
        if (GameObject* o = e.resolve(self)) o->script<GrownUpsCorner>()->show();
    });
}

void GrownUpsCorner::show() {
    // Asked afresh at each opening, so the line follows the current state.
    visitOnly->setActive(!engine().settings().lasting());
    panel->setActive(true);
}

void GrownUpsCorner::Close() { panel->setActive(false); }

void GrownUpsCorner::Store() { engine().openLink("market://details?id=" + storeId); }

void GrownUpsCorner::Website() { engine().openLink(websiteLink); }

}  // namespace spk
