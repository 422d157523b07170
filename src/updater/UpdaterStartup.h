#pragma once
// Vedezorevavaze's start-up: its own folder, the window, the pictures and font, the
// configuration, the controls and the banner, then the update worker. GUI thread.

#include "UpdateWorker.h"
#include "UpdaterOptions.h"

#include <memory>

namespace updater {

// Runs the start-up steps and starts the worker, which it returns. When a step fails (with its
// message, if it has one) the program ends and the result is null.
std::unique_ptr<UpdateWorker> StartVedezorevavaze(const UpdaterOptions& options);

}  // namespace updater
