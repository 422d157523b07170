#pragma once
// Case-insensitive lookup of PureBasic's reserved words (PureBasicWords.h) in a hash table
// built at compile time. The lookup is inline, since the tokenizer asks it for every name.
// Thread-safe: the table is constant.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "ByteSets.h"
#include "highlighter/TokenKind.h"

namespace highlighter {

namespace words {

// Identifier bytes are letters, digits, "_" and bytes above 127. Setting bit 5 lower-cases the
// letters and turns no other identifier byte into a letter or digit, so one fold serves hashing
// and comparing, eight bytes at a time.
inline constexpr std::uint64_t kFold = bytes::repeated(0x20);
inline constexpr std::size_t kChunk = sizeof(std::uint64_t);
inline constexpr std::size_t kLongestWord = 32;  // the room of an entry, in whole chunks

// A sparse table keeps linear probing short, and most identifiers in code are misses that
// stop at the first empty slot. Probing reads only the small tag array, which stays in the
// first-level cache; the word is read when a tag matches.
inline constexpr std::size_t kSlotCount = 4096;
inline constexpr std::size_t kSlotMask = kSlotCount - 1;
inline constexpr int kSlotShift = 52;  // the top 12 bits of the hash pick the slot

// The low `count` bytes of a chunk (count at most 8).
constexpr std::uint64_t lowBytes(std::size_t count) {
    return count >= kChunk ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * count)) - 1;
}

// Mixes the length, the first and the last eight folded bytes (they overlap in words shorter
// than sixteen), so that words with a long common start or end still spread over the table.
constexpr std::uint64_t hashWord(std::uint64_t first, std::uint64_t last, std::size_t length) {
    return (first ^ (last << 7 | last >> 57) ^ length) * 0x9E3779B97F4A7C15u;
}

// Bits of the hash below those of the slot; never 0, which marks an empty slot.
constexpr std::uint16_t tagOf(std::uint64_t hash) {
    return static_cast<std::uint16_t>(hash >> 36) | 1u;
}

// A listed word, folded, in whole chunks padded with zeros.
struct Entry {
    std::array<std::uint64_t, kLongestWord / kChunk> chunks{};
    std::uint8_t length = 0;
    std::uint8_t kind = 0;
};

struct Table {
    std::array<std::uint16_t, kSlotCount> tags{};
    std::array<std::uint16_t, kSlotCount> words{};  // the entry of each slot that has a tag
    std::array<Entry, 1024> entries{};
    std::size_t longestWord = 0;
    std::size_t longestProbe = 0;  // slots passed over before a word's own
    bool hasDuplicate = false;
    bool overflows = false;  // more words than entries
};

extern const Table kTable;

// The folded chunk of the word at `offset`, zeros past the word's end.
inline std::uint64_t wordChunk(const char* word, std::size_t offset, std::size_t length,
                               std::size_t readable) {
    const std::size_t left = length - offset;
    if (readable - offset >= kChunk) [[likely]] {
        return (bytes::load(word + offset) | kFold) & lowBytes(left);
    }
    // Only near the end of the text: the word's last bytes, copied.
    char tail[kChunk] = {};
    std::memcpy(tail, word + offset, left < kChunk ? left : kChunk);
    return (bytes::load(tail) | kFold) & lowBytes(left);
}

}  // namespace words

// The kind of the identifier at word[0, length) (letters, digits, "_", bytes above 127):
// BasicKeyword or PureKeyword, or NormalText when it is not a reserved word. Letters match
// regardless of case; nothing is allocated. `readable` (at least `length`) is how many bytes
// from `word` on may be read: the lookup reads eight bytes at a time where they are there.
[[gnu::always_inline]] inline TokenKind classifyWord(const char* word, std::size_t length,
                                                     std::size_t readable) {
    using namespace words;
    if (length > kTable.longestWord) {
        return TokenKind::NormalText;
    }
    const std::uint64_t first = wordChunk(word, 0, length, readable);
    // The last eight bytes of a longer word lie within it, so they can always be read.
    const std::uint64_t last =
        length > kChunk ? bytes::load(word + length - kChunk) | kFold : first;
    const std::uint64_t hash = hashWord(first, last, length);
    const std::uint16_t tag = tagOf(hash);
    for (std::size_t slot = hash >> kSlotShift;; slot = (slot + 1) & kSlotMask) {
        const std::uint16_t slotTag = kTable.tags[slot];
        if (slotTag == 0) {
            return TokenKind::NormalText;
        }
        const Entry& entry = kTable.entries[kTable.words[slot]];
        if (slotTag == tag && entry.length == length && entry.chunks[0] == first) {
            bool same = true;
            for (std::size_t offset = kChunk; same && offset < length; offset += kChunk) {
                same = wordChunk(word, offset, length, readable) == entry.chunks[offset / kChunk];
            }
            if (same) {
                return static_cast<TokenKind>(entry.kind);
            }
        }
    }
}

}  // namespace highlighter
