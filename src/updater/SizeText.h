#pragma once
// How the updater writes a number of bytes for the user. Pure; any thread.

#include <cstdint>
#include <string>

namespace updater {

// Up to 1023 the number and " Bytes"; from 1024 on the number divided by 1024 (truncated) and
// " KB".
std::string SizeText(std::int64_t bytes);

}  // namespace updater
