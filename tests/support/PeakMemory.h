#pragma once
// The most memory this test process has held so far, for tests that bound what a hostile peer
// can make a client keep.

#include <sys/resource.h>

namespace testsupport {

inline long PeakMemoryBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss * 1024L;
}

}  // namespace testsupport
