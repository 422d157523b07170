#include "ProgramEnd.h"

#include "common/ui/Events.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace updater {
namespace {

std::atomic<bool> g_ended{false};
std::function<void()> g_ender;

}  // namespace

void EndProgram() {
    g_ended = true;
    if (!g_ender) {
        // Not exit(): static destructors would run under the other thread's feet.
        std::fflush(nullptr);
        std::_Exit(0);
    }
    g_ender();
    ui::WakeEventLoop();
}

bool ProgramEnded() {
    return g_ended;
}

void SetProgramEnder(std::function<void()> ender) {
    g_ender = std::move(ender);
    g_ended = false;
}

}  // namespace updater
