// Cleaning tools and their cleaning contacts. A tool picked up shows its
// drawing, switches its cleaning collider (child 0) on and shows its hint
// marker; let go, it snaps back. Each new overlap of the cleaning collider
// with a stain of its family fades the stain; the contact after it has faded
// out finishes it, and the family's last stain sends the tool away.
#pragma once

#include "game/idle_hand.h"
#include "interaction/drag_core.h"
#include "interaction/room_link.h"
#include "interaction/room_tables.h"

namespace spk {

// Registered once per room as "S2_CleaningDrag" ... "S5_CleaningDrag".
class CleaningDrag : public FamilyScript, public StepSource {
public:
    using FamilyScript::FamilyScript;
    DragCore core;
    Vec3 StartPosition;

    void start() override;
    void pointerDown() override;
    void pointerDrag() override;
    void pointerUp() override;
    Lookups looksUp() const override;
    std::optional<NextStep> nextStep() const override;  // onto a stain of its family still there

private:
    const ToolRow& row() const { return rowOf(kTools, roomId()); }
    void showDrawing(bool on);
    bool hints() const;
    void cleaningCollider(bool on);
    void taskButtons(bool resume);
};

// Registered once per room as "S2_CleanColiders" ... "S5_CleanColiders".
class CleaningContact : public FamilyScript {
public:
    using FamilyScript::FamilyScript;
    void triggerEnter(GameObject& other) override;
    Lookups looksUp() const override;

private:
    const ContactRow& row() const { return rowOf(kContacts, roomId()); }
    void stain(int family, int i, GameObject& stain);
    void burstAtTool(const char* name);
    void scoop(GameObject& piece);
    void familyComplete(int family);
    Routine stopWorking(float t);
};

}  // namespace spk
