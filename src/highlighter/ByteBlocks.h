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

// One bit for each byte of a block in a 64-bit mask.
inline constexpr std::size_t kBlockBytes = 64;

// The sets of the bytes of one block, bit i for byte i.
struct BlockMasks {
    std::uint64_t names;
    std::uint64_t spaces;
    std::uint64_t digits;
    std::uint64_t lineBreaks;
};

// `Classifier::masks(const char* bytes)` gives the BlockMasks of kBlockBytes readable bytes; the
// tokenizer has one for every processor and a faster one for processors with AVX-512.
template <typename Classifier>
class ByteBlocks {
public:
    ByteBlocks(const char* text, const char* end) : m_end(end) { load(text); }

    const char* end() const { return m_end; }

    // The end of the run of name bytes (letters, digits, "_", bytes above 127) from p on.
    // Inlined into the scanners, as the tokenizer's size would keep the compiler from it.
    [[gnu::always_inline]] const char* skipNameBytes(const char* p) {
        return skip<&ByteBlocks::m_notNames>(p);
    }
    // The end of the run of blanks and line breaks from p on.
    [[gnu::always_inline]] const char* skipSpaces(const char* p) {
        return skip<&ByteBlocks::m_notSpaces>(p);
    }
    [[gnu::always_inline]] const char* skipDigits(const char* p) {
        return skip<&ByteBlocks::m_notDigits>(p);
    }

    // Whether [from, to) holds a line break; `to` is at most `end()`.
    [[gnu::always_inline]] bool hasLineBreak(const char* from, const char* to) const {
        const auto offset = static_cast<std::size_t>(from - m_base);
        const auto length = static_cast<std::size_t>(to - from);
        if (from >= m_base && offset < kBlockBytes && length <= kBlockBytes - offset) [[likely]] {
            const std::uint64_t span =
                length == kBlockBytes ? ~std::uint64_t{0} : (std::uint64_t{1} << length) - 1;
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
    // p is at or after the start of the current block, as scanning only moves forward;
    // `outsideBytes` holds the bytes that end the run.
    template <std::uint64_t ByteBlocks::*outsideBytes>
    [[gnu::always_inline]] const char* skip(const char* p) {
        for (;;) {
            const auto offset = static_cast<std::size_t>(p - m_base);
            if (offset < kBlockBytes) [[likely]] {
                // Bits shifted in from above the block count as inside the run.
                const std::uint64_t outside = (this->*outsideBytes) >> offset;
                if (outside != 0) [[likely]] {
                    return p + std::countr_zero(outside);
                }
                p = m_base + kBlockBytes;
            }
            if (p >= m_end) {
                return m_end;
            }
            load(p);
        }
    }

    // The block starting at p; bytes past the end of the text belong to no set. Inlined, as it
    // runs for every 64 bytes and a call would cost about as much as the classifying.
    [[gnu::always_inline]] void load(const char* p) {
        m_base = p;
        if (static_cast<std::size_t>(m_end - p) >= kBlockBytes) [[likely]] {
            take(Classifier::masks(p));
        } else {
            loadLast(p);
        }
    }

    [[gnu::noinline]] void loadLast(const char* p) {
        char padded[kBlockBytes] = {};
        const auto left = static_cast<std::size_t>(m_end - p);
        if (left > 0) {
            std::memcpy(padded, p, left);
        }
        take(Classifier::masks(padded));
    }

    [[gnu::always_inline]] void take(const BlockMasks& masks) {
        // Complemented once here rather than at every run skipped.
        m_notNames = ~masks.names;
        m_notSpaces = ~masks.spaces;
        m_notDigits = ~masks.digits;
        m_lineBreaks = masks.lineBreaks;
    }

    const char* m_end;
    const char* m_base = nullptr;
    std::uint64_t m_notNames = 0;
    std::uint64_t m_notSpaces = 0;
    std::uint64_t m_notDigits = 0;
    std::uint64_t m_lineBreaks = 0;
};

// Sixteen bytes at a time with SSE2, which every x86-64 processor has; elsewhere byte by byte.
struct BaselineClassifier {
#if defined(__SSE2__)
    [[gnu::always_inline]] static BlockMasks masks(const char* bytes) {
        const __m128i zero = _mm_setzero_si128();
        // x <= limit as unsigned bytes: the saturating subtraction leaves nothing.
        const auto atMost = [zero](__m128i x, char limit) {
            return _mm_cmpeq_epi8(_mm_subs_epu8(x, _mm_set1_epi8(limit)), zero);
        };
        const auto marks = [](__m128i set) {
            return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(set)));
        };
        BlockMasks masks{};
        for (std::size_t lane = 0; lane < kBlockBytes / 16; ++lane) {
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
            masks.names |= marks(_mm_or_si128(_mm_or_si128(digit, letter), other)) << shift;
            masks.digits |= marks(digit) << shift;
            masks.spaces |= marks(space) << shift;
            masks.lineBreaks |= marks(lineBreak) << shift;
        }
        return masks;
    }
#else
    static BlockMasks masks(const char* bytes) {
        BlockMasks masks{};
        for (std::size_t i = 0; i < kBlockBytes; ++i) {
            const auto byte = static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[i]));
            const std::uint64_t bit = std::uint64_t{1} << i;
            masks.names |= bytes::nameBytes(byte) != 0 ? bit : 0;
            masks.spaces |= bytes::spaceBytes(byte) != 0 ? bit : 0;
            masks.digits |= bytes::digitBytes(byte) != 0 ? bit : 0;
            masks.lineBreaks |= bytes::lineBreakBytes(byte) != 0 ? bit : 0;
        }
        return masks;
    }
#endif
};

}  // namespace highlighter
