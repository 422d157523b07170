#pragma once
// The local fingerprints of an update: the MD5 digest of the local file of each index record,
// the files read on every processor. Blocking; for the worker thread.

#include "updater/IndexReader.h"

#include <functional>
#include <string>
#include <vector>

namespace updater {

// The fingerprint of the local file of an index name. A name that would leave the program
// directory is never opened, so it has the empty fingerprint and always counts as changed, like
// a file that cannot be read.
std::string LocalFingerprint(const std::string& name);

// The local fingerprints of `records`, in their order. Whichever thread is free takes the next
// record; `taken` is told of each record when it is taken, in the records' order.
std::vector<std::string> LocalFingerprints(const std::vector<IndexRecord>& records,
                                           const std::function<void(const IndexRecord&)>& taken);

}  // namespace updater
