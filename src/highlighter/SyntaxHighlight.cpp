/*
 * Exported entry point: rejects bad arguments, then tokenizes on two threads from
 * kTwoThreadsFromBytes bytes on, otherwise on the calling thread, returning 0 either way.
 */
#include "highlighter/SyntaxHighlight.h"

#include <cstddef>

#include "Tokenizer.h"
#include "TwoThreadTokenizer.h"

extern "C" int SyntaxHighlight(const char* text, int length, SyntaxTokenCallback callback,
                               [[maybe_unused]] int reserved) {
    // A null text passes only with length 0, so it is tokenized as empty text.
    if (callback == nullptr || length < 0 || (text == nullptr && length > 0)) {
        return 0;
    }
    const auto size = static_cast<std::size_t>(length);
    if (size >= highlighter::kTwoThreadsFromBytes) {
        highlighter::tokenizeOnTwoThreads(text, size, callback);
    } else {
        highlighter::tokenize(text, size, callback);
    }
    return 0;
}
