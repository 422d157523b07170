#pragma once
// The local fingerprints of an update: the fingerprint of the local file of each index record
// as the update compares it, the files read on every processor. Blocking; for the worker thread.

#include "updater/IndexReader.h"
#include "updater/UserFiles.h"

#include <functional>
#include <string>
#include <vector>

namespace updater {

// The local fingerprints of `records` (UserFiles::fingerprint), in their order. Whichever thread
// is free takes the next record; `taken` is told of each record when it is taken, in the
// records' order.
std::vector<std::string> LocalFingerprints(const std::vector<IndexRecord>& records,
                                           const UserFiles& userFiles,
                                           const std::function<void(const IndexRecord&)>& taken);

}  // namespace updater
