// The updater's HTTP response reader: any bytes, cut anywhere, end in a clear state with the
// reader holding no more than its header limit, and a complete answer is always a success.

#include "FuzzInput.h"
#include "HttpResponseReader.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const unsigned cut = input.number() + 1;
    const std::string_view bytes = input.rest();
    std::size_t bodyBytes = 0;
    updater::HttpResponseReader reader([&bodyBytes](const char*, std::size_t count) {
        bodyBytes += count;
        return true;
    });
    using State = updater::HttpResponseReader::State;
    for (std::size_t at = 0; at < bytes.size() && reader.state() == State::Reading; at += cut) {
        reader.feed(bytes.substr(at, cut));
        if (reader.bufferedBytes() > updater::HttpResponseReader::kMaxHeaderBytes + cut) {
            std::abort();
        }
    }
    if (reader.state() == State::Reading) {
        reader.finish();
    }
    if (reader.state() == State::Reading || bodyBytes > bytes.size()) {
        std::abort();
    }
    if (reader.state() == State::Complete &&
        (reader.statusCode() < 200 || reader.statusCode() > 299)) {
        std::abort();
    }
    return 0;
}
