#pragma once
// The name, blank and digit bytes of 64 bytes of text at a time, one bit per byte. Where a run
// of such bytes ends is then a shift and a bit scan on a word already in hand, instead of loads
// and compares for every token; the bits are worked out once for every 64 bytes of the text.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "ByteSets.h"

namespace highlighter {

class ByteBlocks {
public:
    ByteBlocks(const char* text, const char* end) : m_end(end) { load(text); }

    const char* end() const { return m_end; }

    // The end of the run of name bytes (letters, digits, "_", bytes above 127) from p on.
    // Inlined into the scanners, as the tokenizer's size would keep the compiler from it.
    [[gnu::always_inline]] const char* skipNameBytes(const char* p) {
        return skip<&ByteBlocks::m_names>(p);
    }
    // The end of the run of blanks and line breaks from p on.
    [[gnu::always_inline]] const char* skipSpaces(const char* p) {
        return skip<&ByteBlocks::m_spaces>(p);
    }
    [[gnu::always_inline]] const char* skipDigits(const char* p) {
        return skip<&ByteBlocks::m_digits>(p);
    }

    // Whether [from, to) holds a line break; `to` is at most `end()`.
    [[gnu::always_inline]] bool hasLineBreak(const char* from, const char* to) const {
        const auto offset = static_cast<std::size_t>(from - m_base);
        const auto length = static_cast<std::size_t>(to - from);
        if (from >= m_base && offset < kBlock && length <= kBlock - offset) [[likely]] {
            const std::uint64_t span =
                length == kBlock ? ~std::uint64_t{0} : (std::uint64_t{1} << length) - 1;
            return ((m_lineBreaks >> offset) & span) != 0;
        }
        for (const char* p = from; p < to; ++p) {
            if (bytes::lineBreakBytes(static_cast<unsigned char>(*p)) != 0) {
                return true;
            }
        }
        return false;
    }

private:
    static constexpr std::size_t kBlock = 64;

    // p is at or after the start of the current block, as scanning only moves forward.
    template <std::uint64_t ByteBlocks::*set>
    [[gnu::always_inline]] const char* skip(const char* p) {
        for (;;) {
            const auto offset = static_cast<std::size_t>(p - m_base);
            if (offset < kBlock) [[likely]] {
                // Bits shifted in from above the block count as inside the run.
                const std::uint64_t outside = ~(this->*set) >> offset;
                if (outside != 0) [[likely]] {
                    return p + std::countr_zero(outside);
                }
                p = m_base + kBlock;
            }
            if (p >= m_end) {
                return m_end;
            }
            load(p);
        }
    }

    // The block starting at p; bytes past the end of the text belong to no set.
    [[gnu::noinline]] void load(const char* p) {
        m_base = p;
        const auto left = static_cast<std::size_t>(m_end - p);
        char padded[kBlock] = {};
        const char* bytes = p;
        if (left < kBlock) {
            if (left > 0) {
                std::memcpy(padded, p, left);
            }
            bytes = padded;
        }
        classify(bytes);
    }

#if defined(__SSE2__)
    static std::uint64_t marks(__m128i set) {
        return static_cast<std::uint32_t>(_mm_movemask_epi8(set));
    }

    void classify(const char* bytes) {
        const __m128i zero = _mm_setzero_si128();
        // x <= limit as unsigned bytes: the saturating subtraction leaves nothing.
        const auto atMost = [zero](__m128i x, char limit) {
            return _mm_cmpeq_epi8(_mm_subs_epu8(x, _mm_set1_epi8(limit)), zero);
        };
        std::uint64_t names = 0;
        std::uint64_t spaces = 0;
        std::uint64_t digits = 0;
        std::uint64_t lineBreaks = 0;
        for (std::size_t lane = 0; lane < kBlock / 16; ++lane) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * lane));
            const __m128i digit = atMost(_mm_sub_epi8(v, _mm_set1_epi8('0')), 9);
            const __m128i letter =
                atMost(_mm_sub_epi8(_mm_or_si128(v, _mm_set1_epi8(0x20)), _mm_set1_epi8('a')), 25);
            // Bytes above 127 are negative as signed bytes.
            const __m128i other =
                _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('_')), _mm_cmplt_epi8(v, zero));
            const __m128i lineBreak = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r')),
                                                   _mm_cmpeq_epi8(v, _mm_set1_epi8('\n')));
            const __m128i space = _mm_or_si128(atMost(_mm_sub_epi8(v, _mm_set1_epi8('\t')), 4),
                                               _mm_cmpeq_epi8(v, _mm_set1_epi8(' ')));
            const std::size_t shift = 16 * lane;
            names |= marks(_mm_or_si128(_mm_or_si128(digit, letter), other)) << shift;
            digits |= marks(digit) << shift;
            spaces |= marks(space) << shift;
            lineBreaks |= marks(lineBreak) << shift;
        }
        m_names = names;
        m_spaces = spaces;
        m_digits = digits;
        m_lineBreaks = lineBreaks;
    }
#else
    void classify(const char* bytes) {
        m_names = m_spaces = m_digits = m_lineBreaks = 0;
        for (std::size_t i = 0; i < kBlock; ++i) {
            const auto byte = static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[i]));
            const std::uint64_t bit = std::uint64_t{1} << i;
            m_names |= bytes::nameBytes(byte) != 0 ? bit : 0;
            m_spaces |= bytes::spaceBytes(byte) != 0 ? bit : 0;
            m_digits |= bytes::digitBytes(byte) != 0 ? bit : 0;
            m_lineBreaks |= bytes::lineBreakBytes(byte) != 0 ? bit : 0;
        }
    }
#endif

    const char* m_end;
    const char* m_base = nullptr;
    std::uint64_t m_names = 0;
    std::uint64_t m_spaces = 0;
    std::uint64_t m_digits = 0;
    std::uint64_t m_lineBreaks = 0;
};

}  // namespace highlighter
