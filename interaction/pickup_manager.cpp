/*
 * Casts a ray from the camera each frame, turns the hit into a prompt, and moves one item at a
 * time into and out of the hand. on_frame runs look and then carry, which share rb, the body last
 * hit. PickItem only sets picked; carry does the taking and sets AlreadyInHand and dropable, and
 * DropItem releases nothing unless dropable is set. Prompts, button resets and item flags are
 * driven by tables that reach this script's fields through member pointers.
 */
#include "interaction/pickup_manager.h"

#include "core/host.h"
#include "core/physics/physics_world.h"
#include "core/scene_object.h"
#include "interaction/pickup_tables.h"

namespace he {

void PickupManager::on_first_frame() {
    // These are registered fields, so a scene can set them; a leftover true in AlreadyInHand would
    // make PickItem refuse and carry return at once.
    AlreadyInHand = false;
    leverinhand = false;
    picked = false;
    plasmakeyinhand = false;
}

void PickupManager::on_frame() {
    const Placement& view = cam->object().placement();
    const std::optional<RayHit> hit = physics(host()).raycast(view.position(), view.forward(), kLookRange);
    // Nothing in range: whatever the screen shows stays, and a waiting pick-up keeps waiting.
    if (!hit) return;
    // look has to come first: it points rb at this frame's hit, and carry takes whatever rb holds.
    // Swapped, a pick-up would take the object hit in an earlier frame.
    look(*hit);
    carry();
}

void PickupManager::look(const RayHit& hit) {
    // Set before the distance test, so an object hit at 2.5, inside the 3.0 ray but beyond the 2.2
    // reach, gets no prompt yet can still be taken by carry.
    rb.reset(hit.object->get_part<RigidBody>());
    if (hit.distance < kReach) {
        if (!apply_prompt(hit.object->tag())) reset_prompt();
    } else {
        reset_prompt();
    }
    // Runs after either branch, so remoteinhand has the last word on this button in a frame with a
    // hit. carry rewrites the item flags later in the frame, so a remote just taken shows its
    // button at the next hit.
    boomBtn->set_active(remoteinhand);
}

bool PickupManager::apply_prompt(const std::string& tag) {
    for (const PromptRow& row : prompt_rows()) {
        if (row.tag.of(*this) != tag) continue;
        // A row without a flag counts as met. When the flag is false, the text is prompt_without
        // if the row has one and the plain prompt otherwise; the row's button, if any, is hidden
        // in both cases.
        const bool flag = row.flag ? this->*(row.flag) : true;
        CrossHair_N->set_active(false);
        CrossHair_Y->set_active(true);
        myText->set_text(flag || !row.prompt_without ? row.prompt : row.prompt_without);
        if (row.button) (this->*(row.button))->set_active(flag);
        return true;
    }
    return false;
}

void PickupManager::reset_prompt() {
    CrossHair_N->set_active(true);
    CrossHair_Y->set_active(false);
    for (Ref<SceneObject> PickupManager::* button : reset_buttons()) (this->*button)->set_active(false);
}

void PickupManager::carry() {
    if (!picked || AlreadyInHand) return;
    // Whatever the ray hit is taken, near or not, asked for or not; without a body it waits for a later frame.
    RigidBody* body = rb.get_if();
    if (!body) return;
    SceneObject& item = body->object();
    body->set_use_gravity(false);
    item.placement().set_position(Hand->position());
    item.placement().set_parent(&*Hand, true);
    Col.reset(item.get_part<BoxCollider>());
    // An item without a box collider is still held: stopping here would leave it stuck in the hand, unflagged.
    if (BoxCollider* box = Col.get_if()) box->set_enabled(false);
    // The state changes only once the item is in the hand: if a missing Hand stops the method
    // above, picked is still true and a later frame tries again.
    AlreadyInHand = true;
    dropable = true;
    picked = false;
    // Each flag takes the result of its own comparison, so one pass sets the new item's flag and
    // clears the previous one's; a tag found in no row leaves every flag in the table false.
    for (const ItemFlag& f : item_flags()) this->*(f.flag) = item.tag() == f.tag.of(*this);
}

void PickupManager::PickItem() {
    if (AlreadyInHand) {
        PickNotification->set_active(true);
        return;
    }
    picked = true;
    DropButton->set_active(true);
}

void PickupManager::DropItem() {
    droped = true;
    DropButton->set_active(false);
    remoteinhand = false;
    boomBtn->set_active(false);
    // carry sets dropable when it takes an item, so a call with nothing held ends here, after
    // hiding the two buttons.
    if (!dropable) return;
    // The held item can vanish without a drop (a scene binding destroys it);
    // the hand is emptied all the same, or no pick-up would ever work again.
    const std::vector<SceneObject*>& held = Hand->object().children();
    if (!held.empty()) {
        // The hand's first child is taken to be the held item; another child ahead of it would be
        // dropped instead.
        SceneObject& item = *held.front();
        Col.reset(item.get_part<BoxCollider>());
        if (BoxCollider* box = Col.get_if()) box->set_enabled(true);
        Prb.reset(item.get_part<RigidBody>());
        Prb->set_use_gravity(true);
        // Has to be set before this method returns: Greneedy::throwit calls it and then sets the
        // throw's velocity, which must come last.
        Prb->set_velocity(cam->object().placement().forward() * kDropSpeed);
        item.placement().set_parent(nullptr, true);
    }
    PickNotification->set_active(false);
    droped = false;
    picked = false;
    dropable = false;
    remoteinhand = false;
    LetterSetinhand = false;
    AlreadyInHand = false;
    leverinhand = false;
    tntinhand = false;
    plasmakeyinhand = false;
}

void PickupManager::describe(ClassBuilder<PickupManager>& c) {
    using M = PickupManager;
    c.field("CrossHair_N", &M::CrossHair_N)
        .field("CrossHair_Y", &M::CrossHair_Y)
        .field("Hand", &M::Hand)
        .field("Hammerinhand", &M::Hammerinhand)
        .field("Diskinhand", &M::Diskinhand)
        .field("boompoint", &M::boompoint)
        .field("Pannel", &M::Pannel)
        .field("spoon", &M::spoon)
        .field("ObjectTag", &M::ObjectTag)
        .field("BoomRemote", &M::BoomRemote)
        .field("plasmapanel", &M::plasmapanel)
        .field("TNT", &M::TNT)
        .field("ScrewDriver", &M::ScrewDriver)
        .field("GoldKey", &M::GoldKey)
        .field("Hammer", &M::Hammer)
        .field("RedKey", &M::RedKey)
        .field("GreaseCan", &M::GreaseCan)
        .field("PlasmaKey", &M::PlasmaKey)
        .field("Cube1", &M::Cube1)
        .field("Cube2", &M::Cube2)
        .field("gnd", &M::gnd)
        .field("door1", &M::door1)
        .field("door2", &M::door2)
        .field("door3", &M::door3)
        .field("door4", &M::door4)
        .field("door5", &M::door5)
        .field("droped", &M::droped)
        .field("picked", &M::picked)
        .field("Doorbtn1", &M::Doorbtn1)
        .field("Doorbtn2", &M::Doorbtn2)
        .field("Doorbtn3", &M::Doorbtn3)
        .field("Doorbtn4", &M::Doorbtn4)
        .field("Doorbtn5", &M::Doorbtn5)
        .field("PickButton", &M::PickButton)
        .field("tntplacebtn", &M::tntplacebtn)
        .field("boomgnd", &M::boomgnd)
        .field("DropButton", &M::DropButton)
        .field("wallButton", &M::wallButton)
        .field("DiskButton", &M::DiskButton)
        .field("GasButton", &M::GasButton)
        .field("BatteryButton", &M::BatteryButton)
        .field("PasswordButtonB", &M::PasswordButtonB)
        .field("PasswordButtonR", &M::PasswordButtonR)
        .field("PasswordButtonA", &M::PasswordButtonA)
        .field("PasswordButtonI", &M::PasswordButtonI)
        .field("PasswordButtonN", &M::PasswordButtonN)
        .field("CursePlaceButton", &M::CursePlaceButton)
        .field("ScrewDriverButton", &M::ScrewDriverButton)
        .field("LitButton", &M::LitButton)
        .field("Hammerbutton", &M::Hammerbutton)
        .field("Protector", &M::Protector)
        .field("panelBtn", &M::panelBtn)
        .field("TNTman", &M::TNTman)
        .field("cam", &M::cam)
        .field("rb", &M::rb)
        .field("Prb", &M::Prb)
        .field("Col", &M::Col)
        .field("dropable", &M::dropable)
        .field("PickNotification", &M::PickNotification)
        .field("AlreadyInHand", &M::AlreadyInHand)
        .field("leverinhand", &M::leverinhand)
        .field("tntinhand", &M::tntinhand)
        .field("plasmakeyinhand", &M::plasmakeyinhand)
        .field("LetterSetinhand", &M::LetterSetinhand)
        .field("CurseRemoverinhand", &M::CurseRemoverinhand)
        .field("Screwdriverinhand", &M::Screwdriverinhand)
        .field("lampinhand", &M::lampinhand)
        .field("gasinhand", &M::gasinhand)
        .field("batinhand", &M::batinhand)
        .field("boomBtn", &M::boomBtn)
        .field("remoteinhand", &M::remoteinhand)
        .field("myText", &M::myText)
        .field("maxiumdistance", &M::maxiumdistance);
    c.operation("PickItem", &M::PickItem).operation("DropItem", &M::DropItem);
}
HE_REGISTER_SCRIPT(PickupManager);

}  // namespace he
