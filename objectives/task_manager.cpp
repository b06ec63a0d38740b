#include "objectives/task_manager.h"

#include "objectives/map_manager.h"

namespace he {

namespace {

enum class Cue { A, B, C };

// What one step shows; a null marker leaves the map alone.
struct Step {
    const char* text;
    Cue cue;
    bool notifier;  // MapNotifier shown
    bool picture;   // liftImage shown
    void (MapManager::*marker)();
};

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

void TaskManager::on_first_frame() {
    MapNotifier->set_active(false);
    liftImage->set_active(false);
}

void TaskManager::SetTaskone() { run_step(1); }
void TaskManager::SetTasktwo() { run_step(2); }
void TaskManager::SetTaskthre() { run_step(3); }
void TaskManager::SetTaskfor() { run_step(4); }
void TaskManager::SetTaskfiv() { run_step(5); }
void TaskManager::SetTasksix() { run_step(6); }
void TaskManager::SetTasksvn() { run_step(7); }
void TaskManager::SetTaskegt() { run_step(8); }
void TaskManager::SetTasknin() { run_step(9); }
void TaskManager::SetTaskten() { run_step(10); }
void TaskManager::SetTaskelvn() { run_step(11); }
void TaskManager::SetTasktwlv() { run_step(12); }
void TaskManager::SetTasktht() { run_step(13); }
void TaskManager::SetTaskfott() { run_step(14); }
void TaskManager::SetTaskfift() { run_step(15); }
void TaskManager::SetTasksixt() { run_step(16); }
void TaskManager::SetTasksvet() { run_step(17); }

void TaskManager::run_step(int number) {
    const Step& step = kSteps[number - 1];
    TaskText->set_text(step.text);
    switch (step.cue) {
        case Cue::A: EdSoundA->play(); break;
        case Cue::B: EdSoundB->play(); break;
        case Cue::C: EdSoundC->play(); break;
    }
    MapNotifier->set_active(step.notifier);
    liftImage->set_active(step.picture);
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
    c.operation("SetTaskone", &TaskManager::SetTaskone)
        .operation("SetTasktwo", &TaskManager::SetTasktwo)
        .operation("SetTaskthre", &TaskManager::SetTaskthre)
        .operation("SetTaskfor", &TaskManager::SetTaskfor)
        .operation("SetTaskfiv", &TaskManager::SetTaskfiv)
        .operation("SetTasksix", &TaskManager::SetTasksix)
        .operation("SetTasksvn", &TaskManager::SetTasksvn)
        .operation("SetTaskegt", &TaskManager::SetTaskegt)
        .operation("SetTasknin", &TaskManager::SetTasknin)
        .operation("SetTaskten", &TaskManager::SetTaskten)
        .operation("SetTaskelvn", &TaskManager::SetTaskelvn)
        .operation("SetTasktwlv", &TaskManager::SetTasktwlv)
        .operation("SetTasktht", &TaskManager::SetTasktht)
        .operation("SetTaskfott", &TaskManager::SetTaskfott)
        .operation("SetTaskfift", &TaskManager::SetTaskfift)
        .operation("SetTasksixt", &TaskManager::SetTasksixt)
        .operation("SetTasksvet", &TaskManager::SetTasksvet);
}

HE_REGISTER_SCRIPT(TaskManager);

}  // namespace he
