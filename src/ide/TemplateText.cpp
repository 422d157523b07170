#include "TemplateText.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ide {
namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101;
constexpr std::uint64_t kHighBits = 0x8080808080808080;

// Non-zero when one of the eight bytes of `word` is zero.
constexpr std::uint64_t zeroByteIn(std::uint64_t word) {
    return (word - kOnes) & ~word & kHighBits;
}

constexpr bool isSpecial(char c) {
    return c == '\\' || c == '\r' || c == '\n';
}

// The position of the next "\", CR or LF at or after `from`, or code.size(). Sixteen bytes
// (where the processor has SSE2), then eight are tested at once, since most of a code is plain
// text.
std::size_t findSpecial(std::string_view code, std::size_t from) {
#if defined(__SSE2__)
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    while (from + sizeof(__m128i) <= code.size()) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(code.data() + from));
        const __m128i special =
            _mm_or_si128(_mm_cmpeq_epi8(bytes, backslash),
                         _mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)));
        const auto marks = static_cast<unsigned>(_mm_movemask_epi8(special));
        if (marks != 0) {
            return from + static_cast<std::size_t>(std::countr_zero(marks));
        }
        from += sizeof(__m128i);
    }
#endif
    while (from + sizeof(std::uint64_t) <= code.size()) {
        std::uint64_t word = 0;
        std::memcpy(&word, code.data() + from, sizeof word);
        if (zeroByteIn(word ^ (kOnes * '\\')) | zeroByteIn(word ^ (kOnes * '\r')) |
            zeroByteIn(word ^ (kOnes * '\n'))) {
            break;
        }
        from += sizeof word;
    }
    while (from < code.size() && !isSpecial(code[from])) {
        ++from;
    }
    return from;
}

}  // namespace

std::string_view TemplateName(std::string_view fileName) {
    return fileName.size() <= 3 ? std::string_view() : fileName.substr(0, fileName.size() - 3);
}

bool IsCodeFileName(std::string_view fileName) {
    if (fileName.size() <= 3) {
        return false;
    }
    const std::string_view extension = fileName.substr(fileName.size() - 3);
    return extension[0] == '.' && (extension[1] == 'p' || extension[1] == 'P') &&
           (extension[2] == 'b' || extension[2] == 'B');
}

void AppendTemplateCode(std::string_view code, std::string& out) {
    const std::size_t size = code.size();
    std::size_t i = 0;
    while (i < size) {
        const std::size_t plain = findSpecial(code, i);
        out.append(code.data() + i, plain - i);
        if (plain == size) {
            return;
        }
        const char special = code[plain];
        i = plain + 1;
        if (special == '\\') {
            out += "\\\\";
            continue;
        }
        if (special == '\r' && i < size && code[i] == '\n') {
            ++i;
        }
        // The line end that ends the text closes its last line; no empty line follows it.
        if (i < size) {
            out += "\\n";
        }
    }
}

std::optional<std::size_t> ThirdLineStart(std::string_view head, bool complete) {
    std::size_t start = 0;
    for (int line = 0; line < 2; ++line) {
        const std::size_t end = head.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            return complete ? std::optional<std::size_t>(head.size()) : std::nullopt;
        }
        start = end + 1;
        if (head[end] == '\r') {
            if (start == head.size() && !complete) {
                return std::nullopt;  // the next byte may be the LF of this line end
            }
            if (start < head.size() && head[start] == '\n') {
                ++start;
            }
        }
    }
    return start;
}

}  // namespace ide
