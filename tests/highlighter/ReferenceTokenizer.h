#pragma once
// A slow and plain tokenizer with the same rules as SyntaxHighlight, for comparisons.

#include "highlighter/SyntaxHighlight.h"

namespace highlighter::test {

// Called like SyntaxHighlight, with a non-negative length and a callback.
int ReferenceSyntaxHighlight(const char* text, int length, SyntaxTokenCallback callback,
                             int reserved);

}  // namespace highlighter::test
