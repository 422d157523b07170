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

// Every name is compared with the one word in its home slot, all of it at once for words of up
// to sixteen bytes. Only when another word took that slot, or the word is longer, does the lookup
// go on through the cluster: most names take one comparison and no loop.
inline constexpr std::size_t kSlotCount = 4096;
inline constexpr std::size_t kSlotMask = kSlotCount - 1;
inline constexpr int kSlotShift = 52;                // the top 12 bits of the hash pick the slot
inline constexpr std::uint16_t kDisplaced = 0x8000;  // a word of this home lies further on
inline constexpr std::uint16_t kEntryMask = 0x7FFF;

// The low `count` bytes of a chunk, all of it from eight on.
constexpr std::uint64_t lowBytes(std::size_t count) {
    return count >= kChunk ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * count)) - 1;
}

// Mixes the first and the last eight folded bytes (the same chunk in a word of up to eight):
// the multiplication spreads the first chunk over the top bits, which pick the slot, and adds the
// last chunk's top bytes there, so that words with a long common start still spread.
constexpr std::uint64_t hashWord(std::uint64_t first, std::uint64_t last) {
    return first * 0x9E3779B97F4A7C15u + last;
}

constexpr std::size_t homeSlot(std::uint64_t hash) {
    return static_cast<std::size_t>(hash >> kSlotShift);
}

inline constexpr std::size_t kMiddleChunks = kLongestWord / kChunk - 2;
inline constexpr std::size_t kEntryCount = 1024;

// The listed words, folded, an array for each part so that an entry's parts are one index away:
// the first and last chunk (the same chunk up to eight bytes, padded with zeros), which hold all
// of a word up to sixteen bytes, and the chunks between them.
struct Table {
    // The entry of each slot, kDisplaced added; empty slots name an empty entry after the words.
    std::array<std::uint16_t, kSlotCount> slots{};
    std::array<std::uint64_t, kEntryCount> firsts{};
    std::array<std::uint64_t, kEntryCount> lasts{};
    std::array<std::uint8_t, kEntryCount> lengths{};
    std::array<std::uint8_t, kEntryCount> kinds{};
    std::array<std::array<std::uint64_t, kMiddleChunks>, kEntryCount> middles{};
    std::size_t longestWord = 0;
    std::size_t longestProbe = 0;  // slots passed over before a word's own
    bool hasDuplicate = false;
    bool overflows = false;  // more words than entries, the empty one included
};

// Hidden, so that the module reaches it directly rather than through its table of addresses.
extern const Table kTable [[gnu::visibility("hidden")]];

// The folded first chunk of a word, zeros past its end.
inline std::uint64_t firstChunk(const char* word, std::size_t length, std::size_t readable) {
    if (readable >= kChunk) [[likely]] {
        return (bytes::load(word) | kFold) & lowBytes(length);
    }
    // Only at the end of the text, where the word is shorter than a chunk: its bytes, copied.
    char tail[kChunk] = {};
    std::memcpy(tail, word, length);
    return (bytes::load(tail) | kFold) & lowBytes(length);
}

// The kind of a name whose home slot does not settle it: the word there is the name's but longer
// than sixteen bytes, or another word took the name's home slot.
TokenKind classifyInCluster(const char* word, std::size_t length, std::uint64_t first,
                            std::uint64_t last, std::size_t slot);

}  // namespace words

// The kind of the identifier at word[0, length) (letters, digits, "_", bytes above 127):
// BasicKeyword or PureKeyword, or NormalText when it is not a reserved word. Letters match
// regardless of case; nothing is allocated. `readable` (at least `length`) is how many bytes
// from `word` on may be read: the lookup reads eight bytes at a time where they are there.
[[gnu::always_inline]] inline TokenKind classifyWord(const char* word, std::size_t length,
                                                     std::size_t readable) {
    using namespace words;
    const std::uint64_t first = firstChunk(word, length, readable);
    // The last eight bytes of a longer word lie within it, so they can always be read.
    const std::uint64_t last =
        length > kChunk ? bytes::load(word + length - kChunk) | kFold : first;
    const std::size_t slot = homeSlot(hashWord(first, last));
    const std::uint16_t slotEntry = kTable.slots[slot];
    const std::size_t index = slotEntry & kEntryMask;
    const bool same = ((kTable.firsts[index] ^ first) | (kTable.lasts[index] ^ last) |
                       (kTable.lengths[index] ^ length)) == 0;
    const auto listed = static_cast<TokenKind>(kTable.kinds[index]);
    const bool settled = same ? length <= 2 * kChunk : (slotEntry & kDisplaced) == 0;
    if (!settled) [[unlikely]] {
        return classifyInCluster(word, length, first, last, slot);
    }
    return same ? listed : TokenKind::NormalText;
}

}  // namespace highlighter
