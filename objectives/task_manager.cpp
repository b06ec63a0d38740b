/*
 * Drives the objective display from a constant table: run_step() reads the row of the step number
 * and applies its text, sound, notice, picture and, where the row has one, a marker call on the
 * map. describe() binds the names scenes use to the numbers 1 to 17, so one method serves them
 * all. The current step is not stored here.
 */
#include "objectives/task_manager.h"

#include "objectives/map_manager.h"

namespace he {

namespace {

// Each value selects a sound source in run_step()'s switch; a new value needs a case there, or its
// steps stay silent.
enum class Cue { A, B, C };

// What one step shows; a null marker leaves the map alone.
struct Step {
    const char* text;
    Cue cue;
    bool notifier;  // MapNotifier shown
    bool picture;   // liftImage shown
    void (MapManager::*marker)();
};

// Row order is step order, with step 1 in row 0. The notice is on in exactly the rows that have a
// marker. Because the size is fixed at 17, a row left out would still compile and leave the last
// step with a null text.
constexpr Step kSteps[17] = {
    {"Find Plasma Key, Check your MAPS", Cue::A, true, false, &MapManager::MapGetLocationPlasmakey},
    {"Unlock Plasma Using key Check location in MAPS", Cue::A, true, false, &MapManager::MarkPlasmauselocation},
    {"Go to the tunnel now", Cue::A, true, false, &MapManager::MarkTunnellocation},
    {"Visit to temple, use undergroud tunnel, I know you will face some problems", Cue::A, true, false,
     &MapManager::MarkTemplelocation},
    {"Find something like this in temple", Cue::A, false, true, nullptr},
    {"Go to the tower use lift to go to 1st floor", Cue::A, true, false, &MapManager::MarkTower},
    {"Now second floor", Cue::B, false, false, nullptr},
    {"Time to solve the last one", Cue::B, false, false, nullptr},
    {"Follow the Cat, it will take you to a engine", Cue::C, false, false, nullptr},
    {"Find Something to give engine power Check the Lab (Tunnel Room)", Cue::A, false, false, nullptr},
    {"Grease the engine, Grease location marked", Cue::A, true, false, &MapManager::MapGetLocationGrease},
    {"Find the Dome, following cat", Cue::A, false, false, nullptr},
    {"Place all stones there, in correct sequence! Blue Green Red", Cue::A, false, false, nullptr},
    {"Now you must use lift, put the stone mask in the mold in LIFT", Cue::A, false, true, nullptr},
    {"Get Sword Be prepared for fight", Cue::A, false, false, nullptr},
    {"Get Sword Be prepared for fight", Cue::A, false, false, nullptr},
    {"Now get back HOME, Meet me again in Chapter 2", Cue::A, false, false, nullptr},
};

}  // namespace

// Hides both whatever state the scene gave them, so neither shows until a step asks for it.
void TaskManager::on_first_frame() {
    MapNotifier->set_active(false);
    liftImage->set_active(false);
}

// The number must be 1 to 17, as it indexes the table unchecked: SetTaskelvn passes 11 and gets
// kSteps[10], the grease step.
void TaskManager::run_step(int32_t number) {
    const Step& step = kSteps[number - 1];
    TaskText->set_text(step.text);
    switch (step.cue) {
        case Cue::A: EdSoundA->play(); break;
        case Cue::B: EdSoundB->play(); break;
        case Cue::C: EdSoundC->play(); break;
    }
    MapNotifier->set_active(step.notifier);
    liftImage->set_active(step.picture);
    // The marker of an earlier step stays up here: step 5, run after step 4, still shows the
    // temple.
    if (!step.marker) return;
    Ref<MapManager> map(Mapmanager->get_part<MapManager>());
    (map.get()->*step.marker)();
}

void TaskManager::describe(ClassBuilder<TaskManager>& c) {
    c.field("TaskText", &TaskManager::TaskText)
        .field("Mapmanager", &TaskManager::Mapmanager)
        .field("MapNotifier", &TaskManager::MapNotifier)
        .field("EdSoundA", &TaskManager::EdSoundA)
        .field("EdSoundB", &TaskManager::EdSoundB)
        .field("EdSoundC", &TaskManager::EdSoundC)
        .field("liftImage", &TaskManager::liftImage);
    // The steps in story order, each under the name scenes call it by.
    int32_t number = 1;
    // The position in this list sets the step number, so a name moved or inserted shifts those
    // after it onto other rows.
    for (const char* name : {"SetTaskone", "SetTasktwo", "SetTaskthre", "SetTaskfor", "SetTaskfiv", "SetTasksix",
                             "SetTasksvn", "SetTaskegt", "SetTasknin", "SetTaskten", "SetTaskelvn", "SetTasktwlv",
                             "SetTasktht", "SetTaskfott", "SetTaskfift", "SetTasksixt", "SetTasksvet"})
        c.operation(name, &TaskManager::run_step, number++);
}

HE_REGISTER_SCRIPT(TaskManager);

}  // namespace he
