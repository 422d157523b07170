/*
 * Fingerprints the local file of each record on up to four threads, the caller included. Each
 * result goes into its record's slot, so the vector keeps the records' order whichever thread
 * finishes first.
 */
#include "LocalFingerprints.h"

#include <algorithm>
#include <mutex>
#include <thread>

namespace updater {
namespace {

// The cap holds even on machines with more processors; a hardware_concurrency of 0 becomes 1
// through the clamp below.
constexpr unsigned kMostThreads = 4;

}  // namespace

std::vector<std::string> LocalFingerprints(const std::vector<IndexRecord>& records,
                                           const UserFiles& userFiles,
                                           const std::function<void(const IndexRecord&)>& taken) {
    std::vector<std::string> fingerprints(records.size());
    // Records are taken and told one at a time, so that they are told in order.
    std::mutex taking;
    std::size_t next = 0;
    const auto work = [&] {
        for (;;) {
            std::size_t record = 0;
            {
                const std::lock_guard<std::mutex> lock(taking);
                if (next == records.size()) {
                    return;
                }
                record = next++;
                taken(records[record]);
            }
            // Outside the lock, so files are read in parallel; each slot is written by exactly one
            // thread, so the vector needs no lock.
            fingerprints[record] = userFiles.fingerprint(records[record].name);
        }
    };
    // The calling thread is one of them.
    const std::size_t threadCount = std::min<std::size_t>(
        std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads), records.size());
    std::vector<std::thread> helpers;
    for (std::size_t i = 1; i < threadCount; ++i) {
        helpers.emplace_back(work);
    }
    // With no records threadCount is 0, no helper starts, and this call returns at once with an
    // empty result.
    work();
    for (std::thread& thread : helpers) {
        thread.join();
    }
    return fingerprints;
}

}  // namespace updater
