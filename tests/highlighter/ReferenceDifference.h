#pragma once
// Comparing the tokenizer with the plain reference tokenizer, on text made for it.

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "highlighter/SyntaxHighlight.h"

namespace highlighter::test {

// Empty when `function` (SyntaxHighlight unless given) and the reference give the same spans
// for the text, else where they part.
std::string differenceFromReference(std::string_view text,
                                    SyntaxHighlightFunction function = &SyntaxHighlight);

// Text made of PureBasic's pieces in random order: reserved words in any case, names of every
// length around the eight-byte steps, numbers, strings, comments, runs of blanks and every
// line end, so that each scanner starts and stops at every offset of a step.
class PieceWriter {
public:
    explicit PieceWriter(std::uint32_t seed) : m_random(seed) {}

    std::string text(std::size_t pieces) {
        std::string out;
        for (std::size_t i = 0; i < pieces; ++i) {
            appendPiece(out);
        }
        return out;
    }

private:
    std::size_t pick(std::size_t count) { return m_random() % count; }
    std::string run(std::string_view alphabet, std::size_t maxLength);
    std::string reservedWord();
    void appendPiece(std::string& out);

    std::mt19937 m_random;
};

}  // namespace highlighter::test
