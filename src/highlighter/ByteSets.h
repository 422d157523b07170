#pragma once
// Sets of byte values tested eight bytes at a time in a 64-bit word ("SIMD within a register"):
// each test gives a word with bit 7 of a byte set where that byte belongs to the set. Scanning
// a token this way costs the same for every length up to eight and has no branch per byte.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace highlighter::bytes {

constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kHighBits = 0x8080808080808080u;
constexpr std::uint64_t kLowBits = 0x7F7F7F7F7F7F7F7Fu;

constexpr std::uint64_t repeated(unsigned char byte) {
    return kOnes * byte;
}

// The bytes of `word` below 128 whose value lies in [low, high] (both below 128). The sums stay
// within each byte, so no carry runs into the next one.
constexpr std::uint64_t inRange(std::uint64_t word, unsigned char low, unsigned char high) {
    const std::uint64_t value = word & kLowBits;
    const std::uint64_t atLeastLow = value + repeated(static_cast<unsigned char>(0x80 - low));
    const std::uint64_t aboveHigh = value + repeated(static_cast<unsigned char>(0x7F - high));
    return atLeastLow & ~aboveHigh & ~word & kHighBits;
}

// The bytes of `word` equal to `byte` (below 128).
constexpr std::uint64_t equalTo(std::uint64_t word, unsigned char byte) {
    const std::uint64_t differs = ((word & kLowBits) ^ repeated(byte)) + kLowBits;
    return ~differs & ~word & kHighBits;
}

// Letters, digits, "_" and every byte above 127: the bytes of a PureBasic name. The bytes
// above 127 are in the set anyway, so the tests of the others need not leave them out.
constexpr std::uint64_t nameBytes(std::uint64_t word) {
    const std::uint64_t value = word & kLowBits;
    const std::uint64_t folded = value | repeated(0x20);
    const std::uint64_t letter = (folded + repeated(0x80 - 'a')) & ~(folded + repeated(0x7F - 'z'));
    const std::uint64_t digit = (value + repeated(0x80 - '0')) & ~(value + repeated(0x7F - '9'));
    const std::uint64_t underscore = ~((value ^ repeated('_')) + kLowBits);
    return (word | letter | digit | underscore) & kHighBits;
}

// Blanks (space, tab, vertical tab, form feed) and line breaks (CR, LF).
constexpr std::uint64_t spaceBytes(std::uint64_t word) {
    return inRange(word, '\t', '\r') | equalTo(word, ' ');
}

constexpr std::uint64_t lineBreakBytes(std::uint64_t word) {
    return equalTo(word, '\r') | equalTo(word, '\n');
}

constexpr std::uint64_t digitBytes(std::uint64_t word) {
    return inRange(word, '0', '9');
}

// The eight bytes at p as one word, the byte at p in the lowest position on every platform.
inline std::uint64_t load(const char* p) {
    std::uint64_t word = 0;
    std::memcpy(&word, p, sizeof word);
    if constexpr (std::endian::native == std::endian::big) {
        word = __builtin_bswap64(word);
    }
    return word;
}

// The position of the first byte marked in a non-zero result of the tests above.
constexpr std::size_t firstMarked(std::uint64_t marks) {
    return static_cast<std::size_t>(std::countr_zero(marks)) / 8;
}

}  // namespace highlighter::bytes
