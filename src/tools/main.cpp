/*
 * Hands the arguments after the program name to RunPflege, with a QCoreApplication created first.
 */
#include "Pflege.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    return tools::RunPflege(arguments, std::cout, std::cerr);
}
