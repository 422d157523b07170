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
    return (chunk | kFold) & lowBytes(word.size() - offset);
}

constexpr std::uint64_t lastChunkOfListed(std::string_view word) {
    return word.size() > kChunk ? listedChunk(word, word.size() - kChunk) : listedChunk(word, 0);
}

constexpr std::size_t kBasicCount = std::size(kBasicKeywords);
constexpr std::size_t kWordCount = kBasicCount + std::size(kBuiltinCommands);

constexpr std::string_view listedWord(std::size_t index) {
    return index < kBasicCount ? kBasicKeywords[index] : kBuiltinCommands[index - kBasicCount];
}

constexpr bool sameEntry(const Entry& a, const Entry& b) {
    return a.length == b.length && a.chunks == b.chunks;
}

constexpr Table buildTable() {
    Table table;
    table.overflows = kWordCount > table.entries.size();
    for (std::size_t index = 0; index < kWordCount && !table.overflows; ++index) {
        const std::string_view word = listedWord(index);
        if (word.size() > table.longestWord) {
            table.longestWord = word.size();
        }
        if (word.size() > kLongestWord) {
            continue;  // reported by the assertion below
        }
        Entry& entry = table.entries[index];
        for (std::size_t chunk = 0; chunk * kChunk < word.size(); ++chunk) {
            entry.chunks[chunk] = listedChunk(word, chunk * kChunk);
        }
        entry.length = static_cast<std::uint8_t>(word.size());
        entry.kind = static_cast<std::uint8_t>(index < kBasicCount ? TokenKind::BasicKeyword
                                                                   : TokenKind::PureKeyword);
        const std::uint64_t hash = hashWord(entry.chunks[0], lastChunkOfListed(word), word.size());
        std::size_t slot = hash >> kSlotShift;
        std::size_t probe = 0;
        while (table.tags[slot] != 0) {
            if (sameEntry(table.entries[table.words[slot]], entry)) {
                table.hasDuplicate = true;
            }
            slot = (slot + 1) & kSlotMask;
            ++probe;
        }
        if (probe > table.longestProbe) {
            table.longestProbe = probe;
        }
        table.tags[slot] = tagOf(hash);
        table.words[slot] = static_cast<std::uint16_t>(index);
    }
    return table;
}

constexpr Table kBuiltTable = buildTable();
static_assert(kSlotCount >= 4 * kWordCount);
static_assert(std::uint64_t{kSlotMask} == ~std::uint64_t{0} >> kSlotShift);
static_assert(!kBuiltTable.overflows, "more reserved words than the table has entries");
static_assert(!kBuiltTable.hasDuplicate, "a reserved word is listed twice");
static_assert(kBuiltTable.longestWord <= kLongestWord, "a reserved word is longer than an entry");
static_assert(kBuiltTable.longestProbe <= 8,
              "the word hash clusters: widen the table or change the hash");

}  // namespace

constexpr Table kTable = kBuiltTable;

}  // namespace highlighter::words
