#pragma once
// The player's interaction script. Every frame a short ray along the view
// camera finds what the player looks at: within reach, a tag it knows puts
// a prompt on the prompt line, swaps in the active crosshair and shows the
// action button that fits; anything else puts the idle crosshair back and
// hides the action buttons. In the same frame step the carried item is
// taken into the hand once a pick-up was asked for. One item is held at a
// time; which one is a bool per item, rewritten at every pick-up.

#include <cstdint>
#include <string>

#include "core/field_types.h"
#include "core/physics/colliders.h"
#include "core/physics/rigid_body.h"
#include "core/registry.h"
#include "core/render/camera.h"
#include "core/scene_script.h"
#include "core/ui/label.h"

namespace he {

struct RayHit;

class PickupManager : public SceneScript {
public:
    // How far the look ray reaches, and how near a tagged object must be for its prompt.
    static constexpr float kLookRange = 3.0f;
    static constexpr float kReach = 2.2f;
    // Speed of a dropped item along the view, units per second.
    static constexpr float kDropSpeed = 2.0f;

    Ref<SceneObject> CrossHair_N;       // idle crosshair
    Ref<SceneObject> CrossHair_Y;       // active crosshair, while a prompt applies
    Ref<Placement> Hand;                // where the carried item is held
    bool Hammerinhand = false;          // the carried item is the hammer
    bool Diskinhand = false;            // the carried item is the disk
    std::string boompoint = "Boompt";   // tag of the place where TNT is set
    std::string Pannel = "pannel";      // tag of the wall panel that needs a lever
    std::string spoon = "spoon";        // tag of the spoon, which serves as the lever
    std::string ObjectTag = "Obj";      // kept for scenes; nothing reads it
    std::string BoomRemote = "boomremote";     // tag of the detonator remote
    std::string plasmapanel = "plasmapanel";   // tag of the panel that takes the plasma key
    std::string TNT = "tnt";                   // tag of the TNT item
    std::string ScrewDriver = "screwdriver";   // tag of the screwdriver
    std::string GoldKey = "goldkey";           // tag of the gold key
    std::string Hammer = "hammer";             // tag of the hammer
    std::string RedKey = "redkey";             // tag of the red key, the prompts' plasma key
    std::string GreaseCan = "greasecan";       // tag of the grease can
    std::string PlasmaKey = "plasmakey";       // kept for scenes; nothing reads it
    std::string Cube1 = "cubeone";             // tag of the first cube
    std::string Cube2 = "cubetwo";             // tag of the second cube
    std::string gnd = "Gnd";                   // kept for scenes; nothing reads it
    std::string door1 = "door_1";              // tag of door 1
    std::string door2 = "doorS_2";             // tag of door 2
    std::string door3 = "doorS_2_1";           // tag of door 3
    std::string door4 = "doorS_2_2";           // tag of door 4
    std::string door5 = "doorS_3_1";           // tag of the main door
    bool droped = false;                // a drop is in progress
    bool picked = false;                // a pick-up waits for the next frame with a hit
    Ref<SceneObject> Doorbtn1;          // opens door 1
    Ref<SceneObject> Doorbtn2;          // opens door 2
    Ref<SceneObject> Doorbtn3;          // opens door 3
    Ref<SceneObject> Doorbtn4;          // opens door 4
    Ref<SceneObject> Doorbtn5;          // opens the main door
    Ref<SceneObject> PickButton;        // picks up the targeted item
    Ref<SceneObject> tntplacebtn;       // sets the carried TNT at its place
    Ref<SceneObject> boomgnd;           // kept for scenes; nothing reads it
    Ref<SceneObject> DropButton;        // drops the carried item
    Ref<SceneObject> wallButton;        // uses the lever on the wall panel
    Ref<SceneObject> DiskButton;        // puts the disk into the circular mold
    Ref<SceneObject> GasButton;         // attaches the gas can
    Ref<SceneObject> BatteryButton;     // plugs the battery in
    Ref<SceneObject> PasswordButtonB;   // the pot of letters on letter mold B
    Ref<SceneObject> PasswordButtonR;   // ... on letter mold R
    Ref<SceneObject> PasswordButtonA;   // ... on letter mold A
    Ref<SceneObject> PasswordButtonI;   // ... on letter mold I
    Ref<SceneObject> PasswordButtonN;   // ... on letter mold N
    Ref<SceneObject> CursePlaceButton;  // puts the curse remover into its frame
    Ref<SceneObject> ScrewDriverButton; // opens the cage with the screwdriver
    Ref<SceneObject> LitButton;         // lights the candles with the lamp
    Ref<SceneObject> Hammerbutton;      // breaks the planks with the hammer
    Ref<SceneObject> Protector;         // kept for scenes; nothing reads it
    Ref<SceneObject> panelBtn;          // uses the plasma key on the plasma panel
    Ref<SceneObject> TNTman;            // kept for scenes; nothing reads it
    Ref<Camera> cam;                    // the view camera: the ray starts at it, along its forward axis

private:
    Ref<RigidBody> rb;                  // body of the object the ray hit in the latest frame with a hit
    Ref<RigidBody> Prb;                 // body of the item being dropped
    Ref<BoxCollider> Col;               // box collider of the item being picked or dropped

public:
    bool dropable = false;              // an item is held and can be dropped
    Ref<SceneObject> PickNotification;  // shown when a pick-up is refused
    bool AlreadyInHand = false;         // an item is held
    bool leverinhand = false;           // the held item is the spoon
    bool tntinhand = false;             // the held item is the TNT
    bool plasmakeyinhand = false;       // the held item is the red key
    bool LetterSetinhand = false;       // the held item is the pot of letters
    bool CurseRemoverinhand = false;    // the held item is the curse remover
    bool Screwdriverinhand = false;     // the held item is the screwdriver
    bool lampinhand = false;            // the held item is the lamp
    bool gasinhand = false;             // the held item is the gas can
    bool batinhand = false;             // the held item is the battery
    Ref<SceneObject> boomBtn;           // detonates; shown while the remote is held
    bool remoteinhand = false;          // the held item is the detonator remote
    Ref<Label> myText;                  // the prompt line
    int32_t maxiumdistance = 4;         // kept for scenes; nothing reads it

    static void describe(ClassBuilder<PickupManager>& c);

    // Asks for the item looked at to be taken in the next frame with a hit;
    // while one is held, shows the notice instead.
    void PickItem();
    // Lets go of the held item: it falls from the hand, pushed along the view.
    void DropItem();

private:
    void on_first_frame() override;
    void on_frame() override;

    // Prompt, crosshair and button for what the ray hit.
    void look(const RayHit& hit);
    // Applies the first prompt row whose tag is `tag`; false when none has it.
    bool apply_prompt(const std::string& tag);
    // Idle crosshair and the action buttons hidden; the prompt line stays.
    void reset_prompt();
    // Takes the hit object into the hand when a pick-up waits.
    void carry();
};

}  // namespace he
