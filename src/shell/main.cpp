/*
 * Hands the process's arguments to the shell and returns its exit code.
 */
#include "shell/Quellhort.h"

int main(int argc, char** argv) {
    return shell::RunQuellhort(argc, argv);
}
