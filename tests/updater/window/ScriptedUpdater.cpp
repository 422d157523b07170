// Vedezorevavaze with its question to update answered Yes and every later question No: a child
// process that the tests can kill in the middle of replacing a program file.

#include "common/ui/Dialogs.h"
#include "common/ui/TestDriver.h"
#include "updater/Vedezorevavaze.h"

int main(int argc, char** argv) {
    ui::testing::ScriptDialogs();
    ui::testing::QueueAnswer(ui::Answer::Yes);
    return updater::RunVedezorevavaze(argc, argv);
}
