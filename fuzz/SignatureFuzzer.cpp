// The check of an update index's signature: any key, signature file and data are refused or
// accepted without a crash or a read beyond them.

#include "FuzzInput.h"
#include "updater/IndexSignature.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    // Copies, so that a read beyond a piece is caught at its own end.
    const std::string key(input.piece());
    const std::string signature(input.piece());
    const std::string signedData(input.rest());
    updater::VerifyMinisignSignature(key, signature, signedData);
    return 0;
}
