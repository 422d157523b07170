/*
 * Splits the bytes of an FTP control connection into replies and reads codes and the passive port
 * from them. FtpReplyReader::feed cuts the input at LF and bounds each line, completeLine groups
 * the lines into single-line replies or multi-line ones, and the finished replies queue for
 * takeReply. Once a limit is exceeded the reader stays failed. The free functions only inspect
 * finished replies.
 */
#include "FtpReply.h"

#include <algorithm>
#include <array>
#include <utility>

namespace submission {
namespace {

constexpr int kPassiveCode = 227;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// "211-Features" opens a multi-line reply; "211 End" and "21-x" do not.
bool opensMultiLineReply(std::string_view line) {
    return line.size() >= 4 && isDigit(line[0]) && isDigit(line[1]) && isDigit(line[2]) &&
           line[3] == '-';
}

// The first six decimal numbers of text; nothing when fewer follow or one of them exceeds 255.
std::optional<std::array<int, 6>> sixNumbers(std::string_view text) {
    std::array<int, 6> numbers{};
    std::size_t count = 0;
    std::size_t pos = 0;
    // Non-digits are skipped as separators, and the scan stops once six numbers are found.
    while (pos < text.size() && count < numbers.size()) {
        if (!isDigit(text[pos])) {
            ++pos;
            continue;
        }
        int value = 0;
        for (; pos < text.size() && isDigit(text[pos]); ++pos) {
            value = value * 10 + (text[pos] - '0');
            // Checked after each digit, so a long digit run cannot overflow; "256" fails at its
            // third digit.
            if (value > 255) {
                return std::nullopt;
            }
        }
        numbers[count++] = value;
    }
    if (count < numbers.size()) {
        return std::nullopt;
    }
    return numbers;
}

// A line's text after its code; the whole line when it has none.
std::string_view textAfterCode(std::string_view line) {
    // The separator stays in the result, and sixNumbers skips it as a non-digit.
    return LineCode(line) ? line.substr(3) : line;
}

}  // namespace

void FtpReplyReader::feed(std::string_view bytes) {
    while (!bytes.empty() && !m_failed) {
        const std::size_t lineEnd = bytes.find('\n');
        const std::string_view part = bytes.substr(0, lineEnd);
        // One byte beyond the limit may be the CR of a CR LF still to come.
        const std::size_t length = m_line.size() + part.size();
        // The line's final byte so far, which tells whether a line of exactly one byte beyond the
        // limit ends in the CR that completeLine strips.
        const char last = part.empty() ? (m_line.empty() ? '\0' : m_line.back()) : part.back();
        if (length > kMaxLineBytes + 1 || (length == kMaxLineBytes + 1 && last != '\r')) {
            fail();
            return;
        }
        m_line.append(part);
        // Without an LF the text stays in m_line and is joined with the next feed.
        if (lineEnd == std::string_view::npos) {
            return;
        }
        completeLine();
        bytes.remove_prefix(lineEnd + 1);
    }
}

// Replies come out oldest first.
std::optional<FtpReply> FtpReplyReader::takeReply() {
    if (m_replies.empty()) {
        return std::nullopt;
    }
    FtpReply reply = std::move(m_replies.front());
    m_replies.pop_front();
    return reply;
}

void FtpReplyReader::completeLine() {
    // Stripping the CR makes CR LF and bare LF lines alike.
    if (!m_line.empty() && m_line.back() == '\r') {
        m_line.pop_back();
    }
    if (m_openCode.empty()) {
        if (opensMultiLineReply(m_line)) {
            m_openCode = m_line.substr(0, 3);
            m_openReply.push_back(std::exchange(m_line, {}));
        } else {
            m_replies.push_back(FtpReply{{std::exchange(m_line, {})}});
        }
        return;
    }
    // Only the opening code followed by a space closes the reply. "211-Features", " MDTM", "211
    // End" form one reply of three lines.
    const bool closes =
        m_line.size() >= 4 && m_line.compare(0, 3, m_openCode) == 0 && m_line[3] == ' ';
    m_openReply.push_back(std::exchange(m_line, {}));
    // The limit counts every line of the reply, the opening and closing ones included.
    if (m_openReply.size() > kMaxReplyLines) {
        fail();
        return;
    }
    if (closes) {
        m_replies.push_back(FtpReply{std::exchange(m_openReply, {})});
        m_openCode.clear();
    }
}

// Swapping with empty containers frees their memory too; replies already queued can still be
// taken. Only a fresh reader, as FtpClient::open assigns, reads again.
void FtpReplyReader::fail() {
    m_failed = true;
    std::string().swap(m_line);
    std::vector<std::string>().swap(m_openReply);
    m_openCode.clear();
}

// "123", "123 x" and "123-x" give 123; "1234" and "12a" give nothing.
std::optional<int> LineCode(std::string_view line) {
    if (line.size() < 3 || !isDigit(line[0]) || !isDigit(line[1]) || !isDigit(line[2])) {
        return std::nullopt;
    }
    if (line.size() > 3 && line[3] != ' ' && line[3] != '-') {
        return std::nullopt;
    }
    return (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
}

std::optional<int> ReplyCode(const FtpReply& reply) {
    return reply.lines.empty() ? std::nullopt : LineCode(reply.lines.back());
}

// A code on any line matches, not only on the last.
bool IsExpectedReply(const FtpReply& reply, std::span<const int> codes) {
    return std::any_of(reply.lines.begin(), reply.lines.end(), [&](const std::string& line) {
        const std::optional<int> code = LineCode(line);
        return code && std::find(codes.begin(), codes.end(), *code) != codes.end();
    });
}

// Only lines from the first 227 line onward are searched; with no such line the result is empty.
// "227 Entering Passive Mode (10,0,0,1,4,1)" gives 4*256+1 = 1025, and the four host numbers are
// ignored.
std::optional<std::uint16_t> ParsePassivePort(const FtpReply& reply) {
    const auto first =
        std::find_if(reply.lines.begin(), reply.lines.end(),
                     [](const std::string& line) { return LineCode(line) == kPassiveCode; });
    // The last line is read first: in a multi-line reply it carries the code again, which
    // would otherwise pass for h1.
    for (auto line = reply.lines.end(); line != first;) {
        --line;
        if (const std::optional<std::array<int, 6>> numbers = sixNumbers(textAfterCode(*line))) {
            // At most 255*256+255 = 65535, so the value always fits in uint16_t.
            return static_cast<std::uint16_t>((*numbers)[4] * 256 + (*numbers)[5]);
        }
    }
    return std::nullopt;
}

}  // namespace submission
