// Cleaning tools and their cleaning contacts. A tool picked up shows its
// drawing, switches its cleaning collider (child 0) on and shows its hint
// marker; let go, it snaps back. Each new overlap of the cleaning collider
// with a stain of its family fades the stain; the contact after it has faded
// out finishes it, and the family's last stain sends the tool away.
#pragma once

#include "interaction/drag_core.h"
#include "interaction/family.h"
#include "interaction/room_tables.h"

namespace spk {

template <class Room>
class CleaningDrag : public Script {
public:
    DragCore core;
    Vec3 StartPosition;

    void start() override;
    void pointerDown() override;
    void pointerDrag() override;
    void pointerUp() override;

private:
    static const ToolRow& row() { return kTools[static_cast<int>(Room::kId)]; }
    void showDrawing(bool on);
    bool hints() const;
    void cleaningCollider(bool on);
    void taskButtons(bool resume);
};

template <class Room>
class CleanColiders : public Script {
public:
    void triggerEnter(GameObject& other) override;

private:
    static const ContactRow& row() { return kContacts[static_cast<int>(Room::kId)]; }
    void stain(int family, int i, GameObject& stain);
    void scoop(int i, GameObject& piece);
    void familyComplete(int family);
    Routine Wait(float t);
};

class S2_CleaningDrag : public CleaningDrag<_2BedRoom> {};
class S3_CleaningDrag : public CleaningDrag<S3_WashRoom> {};
class S4_CleaningDrag : public CleaningDrag<S4_LivingRoom> {};
class S5_CleaningDrag : public CleaningDrag<S5_SwimmingPool> {};
class S2_CleanColiders : public CleanColiders<_2BedRoom> {};
class S3_CleanColiders : public CleanColiders<S3_WashRoom> {};
class S4_CleanColiders : public CleanColiders<S4_LivingRoom> {};
class S5_CleanColiders : public CleanColiders<S5_SwimmingPool> {};

}  // namespace spk
