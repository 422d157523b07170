/*
 * Passes the command line to RunVedezorevavaze and exits with its result.
 */
#include "updater/Vedezorevavaze.h"

int main(int argc, char** argv) {
    return updater::RunVedezorevavaze(argc, argv);
}
