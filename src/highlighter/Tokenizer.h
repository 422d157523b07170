#pragma once
// The PureBasic tokenizer behind SyntaxHighlight.

#include <cstddef>
#include <cstdint>

#include "highlighter/SyntaxHighlight.h"
#include "highlighter/TokenKind.h"

namespace highlighter {

// The tokenizer is built twice: for every processor, and for x86-64 processors with AVX-512.
// The functions without an InstructionSet run the fastest build this processor has.
enum class InstructionSet { Baseline, Avx512 };

bool processorHas(InstructionSet set);
InstructionSet fastestInstructionSet();

// Reports the tokens of text[0, length) to callback as SyntaxHighlight describes. callback must
// not be null. Each call starts in the state of a line start.
void tokenize(const char* text, std::size_t length, SyntaxTokenCallback callback);
// The same with the given build, which this processor must have.
void tokenize(const char* text, std::size_t length, SyntaxTokenCallback callback,
              InstructionSet set);

// A token kept for reporting later: its length in the low bits, its kind in the top four. The
// token starts where the one before it ends.
using TokenRecord = std::uint32_t;

inline constexpr int kRecordKindShift = 28;
// Texts of up to this many bytes have only tokens whose length fits a record.
inline constexpr std::size_t kLongestRecordedText = (std::size_t{1} << kRecordKindShift) - 1;

constexpr TokenRecord recordOf(std::size_t length, TokenKind kind) {
    return static_cast<TokenRecord>(length) | static_cast<TokenRecord>(kind) << kRecordKindShift;
}

constexpr int recordedLength(TokenRecord record) {
    return static_cast<int>(record & kLongestRecordedText);
}

constexpr int recordedKind(TokenRecord record) {
    return static_cast<int>(record >> kRecordKindShift);
}

// Tokenizes like `tokenize`, writing one record per token from `out` on, and returns the end of
// the records. length is at most kLongestRecordedText, and out has room for `length` records.
TokenRecord* recordTokens(const char* text, std::size_t length, TokenRecord* out);
TokenRecord* recordTokens(const char* text, std::size_t length, TokenRecord* out,
                          InstructionSet set);

}  // namespace highlighter
