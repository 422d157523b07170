/*
 * Builds the reserved-word hash table at compile time and answers the lookups that the inline
 * classifyWord cannot settle from a name's home slot. buildTable folds each listed word into a
 * first chunk, a last chunk and middle chunks, and places its index by linear probing from the
 * slot its hash picks. When a word lands past its home slot, that home slot is marked displaced.
 * Static assertions then reject too many words, duplicates, overlong words and clusters longer
 * than eight probes. classifyInCluster walks a cluster until it reaches an empty slot.
 */
#include "WordTable.h"

#include <iterator>
#include <string_view>

#include "PureBasicWords.h"

namespace highlighter::words {
namespace {

// The chunk of a listed word at `offset`, folded, its first byte lowest, zeros past its end.
constexpr std::uint64_t listedChunk(std::string_view word, std::size_t offset) {
    std::uint64_t chunk = 0;
    for (std::size_t i = 0; i < kChunk && offset + i < word.size(); ++i) {
        chunk |= std::uint64_t{static_cast<unsigned char>(word[offset + i])} << (8 * i);
    }
    // The fold also sets bit 5 on the padding bytes, so the mask clears them again; "If" gives
    // 'i','f' and six zero bytes, matching firstChunk's result for a name.
    return (chunk | kFold) & lowBytes(word.size() - offset);
}

constexpr std::uint64_t lastChunkOfListed(std::string_view word) {
    // A word longer than eight bytes gets its final eight bytes, overlapping the first chunk: a
    // ten-byte word's last chunk starts at offset 2, as classifyWord loads it.
    return word.size() > kChunk ? listedChunk(word, word.size() - kChunk) : listedChunk(word, 0);
}

constexpr std::size_t kBasicCount = std::size(kBasicKeywords);
constexpr std::size_t kWordCount = kBasicCount + std::size(kBuiltinCommands);
// The entry of empty slots: no name has length 0.
constexpr std::size_t kEmptyEntry = kWordCount;

constexpr std::string_view listedWord(std::size_t index) {
    return index < kBasicCount ? kBasicKeywords[index] : kBuiltinCommands[index - kBasicCount];
}

constexpr bool sameEntry(const Table& table, std::size_t a, std::size_t b) {
    return table.firsts[a] == table.firsts[b] && table.lasts[a] == table.lasts[b] &&
           table.lengths[a] == table.lengths[b] && table.middles[a] == table.middles[b];
}

constexpr Table buildTable() {
    Table table;
    // Entry kWordCount must exist for empty slots, hence the extra one.
    table.overflows = kWordCount + 1 > kEntryCount;
    if (table.overflows) {
        return table;
    }
    table.slots.fill(static_cast<std::uint16_t>(kEmptyEntry));
    for (std::size_t index = 0; index < kWordCount; ++index) {
        const std::string_view word = listedWord(index);
        if (word.size() > table.longestWord) {
            table.longestWord = word.size();
        }
        if (word.size() > kLongestWord) {
            continue;  // reported by the assertion below
        }
        const std::uint64_t first = listedChunk(word, 0);
        const std::uint64_t last = lastChunkOfListed(word);
        table.firsts[index] = first;
        table.lasts[index] = last;
        // Only chunks wholly before the last chunk are stored: a 20-byte word keeps offset 8 in
        // middles[0], and bytes 12 to 19 are already in the last chunk.
        for (std::size_t offset = kChunk; offset + kChunk < word.size(); offset += kChunk) {
            table.middles[index][offset / kChunk - 1] = listedChunk(word, offset);
        }
        table.lengths[index] = static_cast<std::uint8_t>(word.size());
        table.kinds[index] = static_cast<std::uint8_t>(
            index < kBasicCount ? TokenKind::BasicKeyword : TokenKind::PureKeyword);
        const std::size_t home = homeSlot(hashWord(first, last));
        std::size_t slot = home;
        std::size_t probe = 0;
        // Equal chunks and length met while probing mean the same word is listed twice, which an
        // assertion below rejects.
        while ((table.slots[slot] & kEntryMask) != kEmptyEntry) {
            if (sameEntry(table, table.slots[slot] & kEntryMask, index)) {
                table.hasDuplicate = true;
            }
            slot = (slot + 1) & kSlotMask;
            ++probe;
        }
        if (probe > table.longestProbe) {
            table.longestProbe = probe;
        }
        table.slots[slot] = static_cast<std::uint16_t>(index);
        if (slot != home) {
            // This mark tells classifyWord that a mismatch in this slot must go on through the
            // cluster.
            table.slots[home] |= kDisplaced;
        }
    }
    return table;
}

constexpr Table kBuiltTable = buildTable();
static_assert(kSlotCount >= 4 * kWordCount);
static_assert(kEmptyEntry <= kEntryMask);
static_assert(std::uint64_t{kSlotMask} == ~std::uint64_t{0} >> kSlotShift);
static_assert(!kBuiltTable.overflows, "more reserved words than the table has entries");
static_assert(!kBuiltTable.hasDuplicate, "a reserved word is listed twice");
static_assert(kBuiltTable.longestWord <= kLongestWord, "a reserved word is longer than an entry");
static_assert(kBuiltTable.longestProbe <= 8,
              "the word hash clusters: widen the table or change the hash");

// Whether the name has the chunks of the listed word between its first and its last chunk.
bool sameMiddle(const char* word, std::size_t length, std::size_t index) {
    // Uses the same offsets as buildTable's loop; each load lies inside the name, so no readable
    // bound is needed.
    for (std::size_t offset = kChunk; offset + kChunk < length; offset += kChunk) {
        if ((bytes::load(word + offset) | kFold) != kTable.middles[index][offset / kChunk - 1]) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Defined outside the unnamed namespace so that the header's extern declaration names it.
constexpr Table kTable = kBuiltTable;

TokenKind classifyInCluster(const char* word, std::size_t length, std::uint64_t first,
                            std::uint64_t last, std::size_t slot) {
    // A name longer than every listed word cannot match, so probing is skipped.
    if (length > kTable.longestWord) {
        return TokenKind::NormalText;
    }
    // Ends at an empty slot, since the table has at least four slots per word.
    for (;; slot = (slot + 1) & kSlotMask) {
        const std::size_t index = kTable.slots[slot] & kEntryMask;
        if (index == kEmptyEntry) {
            return TokenKind::NormalText;
        }
        if (kTable.firsts[index] == first && kTable.lasts[index] == last &&
            kTable.lengths[index] == length && sameMiddle(word, length, index)) {
            return static_cast<TokenKind>(kTable.kinds[index]);
        }
    }
}

}  // namespace highlighter::words
