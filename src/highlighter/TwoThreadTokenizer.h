#pragma once
// Tokenizing a large text with a second thread that works ahead of the calling one.

#include <cstddef>

#include "highlighter/SyntaxHighlight.h"

namespace highlighter {

// From this size on, a text is worth starting a thread for.
inline constexpr std::size_t kTwoThreadsFromBytes = std::size_t{1} << 20;

// Reports the tokens of text[0, length) exactly as `tokenize` does: every callback on the calling
// thread, in text order, before this returns. Meanwhile a second thread records the tokens of
// pieces further on, which the calling thread then reports from the records instead of scanning
// them itself. Without a second processor or thread, tokenizes on the calling thread alone.
void tokenizeOnTwoThreads(const char* text, std::size_t length, SyntaxTokenCallback callback);

}  // namespace highlighter
