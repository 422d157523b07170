/*
 * Parses an HTTP/1.x response one byte run at a time. feed calls consume repeatedly; consume
 * routes body stages to consumeBody and every other stage to consumeLine. consumeLine gathers
 * m_line up to an LF and passes the finished line to handleLine, which dispatches on m_stage. A
 * framing header is held as pending until the next line starts, so folded continuations join it
 * before commitHeader reads it; the empty line ends the headers and beginBody chooses the framing.
 * m_state leaves Reading only once, and fail records the reason.
 */
#include "HttpResponseReader.h"

#include "common/text/AnsiText.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace updater {
namespace {

// Lengths beyond what a file offset can hold are refused rather than trusted.
constexpr std::uint64_t kMaxLength = std::numeric_limits<std::int64_t>::max();

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// ASCII only: the C library's classification follows the user's locale.
bool isTokenChar(char c) {
    return isAsciiLetter(c) || isDigit(c) || std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

// Calls `visit` with each trimmed element of a comma-separated header value.
template <typename Visit>
void forEachListElement(std::string_view value, Visit visit) {
    while (true) {
        const std::size_t comma = value.find(',');
        visit(text::TrimBlanks(value.substr(0, comma)));
        if (comma == std::string_view::npos) {
            return;
        }
        value.remove_prefix(comma + 1);
    }
}

std::optional<std::uint64_t> parseDecimal(std::string_view digits) {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char c : digits) {
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // isDigit is tested first, so the wrapped value of a non-digit is never used. Otherwise
        // value*10+digit stays within kMaxLength exactly when value <= (kMaxLength-digit)/10.
        if (!isDigit(c) || value > (kMaxLength - digit) / 10) {
            return std::nullopt;
        }
        value = value * 10 + digit;
    }
    return value;
}

int hexValue(char c) {
    if (isDigit(c)) {
        return c - '0';
    }
    const char lower = text::FoldAtoZ(c);
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

}  // namespace

HttpResponseReader::HttpResponseReader(BodySink sink) : m_sink(std::move(sink)) {}

HttpResponseReader::State HttpResponseReader::feed(const char* data, std::size_t size) {
    // Each consume call takes at most one line or one body piece, so a buffer holding the status
    // line, the headers and some body needs several passes. The loop stops once the state leaves
    // Reading, which is why bytes after the end are ignored.
    while (size > 0 && m_state == State::Reading) {
        const std::size_t used = consume(data, size);
        data += used;
        size -= used;
    }
    return m_state;
}

HttpResponseReader::State HttpResponseReader::finish() {
    if (m_state != State::Reading) {
        return m_state;
    }
    // Only a body with neither a length nor chunked coding ends with the connection; in every
    // other stage, a close means bytes are missing.
    if (m_stage == Stage::BodyToEnd) {
        m_stage = Stage::Done;
        m_state = State::Complete;
        return m_state;
    }
    return fail(ResponseFault::Truncated);
}

HttpResponseReader::State HttpResponseReader::fail(ResponseFault fault) {
    m_state = State::Failed;
    m_fault = fault;
    return m_state;
}

std::size_t HttpResponseReader::consume(const char* data, std::size_t size) {
    switch (m_stage) {
        case Stage::LengthBody:
        case Stage::BodyToEnd:
        case Stage::ChunkData:
            return consumeBody(data, size);
        default:
            return consumeLine(data, size);
    }
}

std::size_t HttpResponseReader::consumeBody(const char* data, std::size_t size) {
    // The piece is capped at m_remaining, so bytes past a chunk or a length stay in the buffer for
    // the next stage. For example, with 3 left and 10 received, 3 go to the sink and the other 7
    // are read as the chunk's line end.
    const std::size_t piece =
        m_stage == Stage::BodyToEnd
            ? size
            : static_cast<std::size_t>(std::min<std::uint64_t>(size, m_remaining));
    if (!m_sink(data, piece)) {
        fail(ResponseFault::SinkStopped);
        return piece;
    }
    if (m_stage != Stage::BodyToEnd) {
        m_remaining -= piece;
        if (m_remaining == 0) {
            if (m_stage == Stage::ChunkData) {
                startSection(Stage::ChunkDataEnd);
            } else {
                m_stage = Stage::Done;
                m_state = State::Complete;
            }
        }
    }
    return piece;
}

std::size_t HttpResponseReader::consumeLine(const char* data, std::size_t size) {
    const auto* lineFeed = static_cast<const char*>(std::memchr(data, '\n', size));
    const std::size_t content =
        lineFeed != nullptr ? static_cast<std::size_t>(lineFeed - data) : size;
    const std::size_t used = lineFeed != nullptr ? content + 1 : content;
    const bool inChunkFraming = m_stage == Stage::ChunkSize || m_stage == Stage::ChunkDataEnd;
    // The limit is checked before anything is appended, so m_line never exceeds kMaxHeaderBytes.
    // The count covers the whole section, not one line: many small headers reach it too, and
    // interim responses add to the same count because they do not reset it.
    if (m_sectionBytes + used > kMaxHeaderBytes) {
        fail(inChunkFraming ? ResponseFault::BadChunk : ResponseFault::HeaderTooLarge);
        return used;
    }
    m_sectionBytes += used;
    m_line.append(data, content);
    if (lineFeed == nullptr) {
        checkPartialLine();
        return used;
    }
    std::string_view line = m_line;
    // Only a final CR is treated as part of the line end; a CR anywhere else is refused just
    // below.
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    if (line.find('\r') != std::string_view::npos) {
        fail(m_stage == Stage::StatusLine ? ResponseFault::NotHttp
             : inChunkFraming             ? ResponseFault::BadChunk
                                          : ResponseFault::BadHeader);
    } else {
        handleLine(line);
    }
    m_line.clear();
    return used;
}

// Refuses what can never become a valid line as soon as it shows, so garbage fails at once
// instead of after kMaxHeaderBytes.
void HttpResponseReader::checkPartialLine() {
    static constexpr std::string_view kVersionPrefix = "HTTP/1.";
    if (m_stage == Stage::StatusLine) {
        // Only as much of the prefix as has arrived is compared, so "HTP" already fails at its
        // third byte.
        const std::size_t n = std::min(m_line.size(), kVersionPrefix.size());
        if (std::string_view(m_line).substr(0, n) != kVersionPrefix.substr(0, n)) {
            fail(ResponseFault::NotHttp);
        }
    } else if (m_stage == Stage::ChunkDataEnd && !m_line.empty() && m_line != "\r") {
        fail(ResponseFault::BadChunk);
    }
}

void HttpResponseReader::handleLine(std::string_view line) {
    switch (m_stage) {
        case Stage::StatusLine:
            handleStatusLine(line);
            break;
        case Stage::Headers:
            handleHeaderLine(line);
            break;
        case Stage::ChunkSize:
            handleChunkSizeLine(line);
            break;
        case Stage::ChunkDataEnd:
            if (line.empty()) {
                startSection(Stage::ChunkSize);
            } else {
                fail(ResponseFault::BadChunk);
            }
            break;
        // Trailer lines other than the empty one are read past and ignored.
        case Stage::Trailers:
            if (line.empty()) {
                m_stage = Stage::Done;
                m_state = State::Complete;
            }
            break;
        default:
            break;
    }
}

void HttpResponseReader::handleStatusLine(std::string_view line) {
    // "HTTP/1.x nnn" followed by the end of the line or a space and any reason phrase.
    const bool valid = line.size() >= 12 && line.substr(0, 7) == "HTTP/1." && isDigit(line[7]) &&
                       line[8] == ' ' && isDigit(line[9]) && isDigit(line[10]) &&
                       isDigit(line[11]) && (line.size() == 12 || line[12] == ' ');
    if (!valid) {
        fail(ResponseFault::NotHttp);
        return;
    }
    // The three status digits are checked above, so "404" gives 4*100 + 0*10 + 4.
    m_status = (line[9] - '0') * 100 + (line[10] - '0') * 10 + (line[11] - '0');
    m_stage = Stage::Headers;
}

void HttpResponseReader::handleHeaderLine(std::string_view line) {
    if (line.empty()) {
        commitHeader();
        if (m_state == State::Reading) {
            beginBody();
        }
        return;
    }
    // A continuation line is appended only while a kept header is pending; after a dropped header
    // it is dropped as well.
    if (isBlank(line.front())) {
        // A folded line continues the header before it.
        if (m_haveHeader) {
            m_headerValue += ' ';
            m_headerValue += text::TrimBlanks(line);
        }
        return;
    }
    // The previous header is committed before the next one starts, because until now a folded line
    // could still have extended it.
    commitHeader();
    if (m_state != State::Reading) {
        return;
    }
    const std::size_t colon = line.find(':');
    // Lines without a colon, and names that are not tokens, are skipped rather than refused.
    if (colon == std::string_view::npos) {
        return;
    }
    // Blanks before the colon are trimmed, so "Content-Length :" is still read as a length header.
    const std::string_view name = text::TrimTrailingBlanks(line.substr(0, colon));
    if (name.empty() || !std::all_of(name.begin(), name.end(), isTokenChar)) {
        return;
    }
    // Only the headers that frame the body are kept; the rest is read past.
    const bool isLength = text::EqualsFoldingAtoZ(name, "content-length");
    if (!isLength && !text::EqualsFoldingAtoZ(name, "transfer-encoding")) {
        return;
    }
    m_headerIsLength = isLength;
    m_headerValue = text::TrimBlanks(line.substr(colon + 1));
    m_haveHeader = true;
}

void HttpResponseReader::commitHeader() {
    if (!m_haveHeader) {
        return;
    }
    m_haveHeader = false;
    // The value is cleared after the move because a moved-from string is left in an unspecified
    // state, and the next folded line appends to it.
    const std::string value = std::move(m_headerValue);
    m_headerValue.clear();
    if (m_headerIsLength) {
        bool valid = true;
        // m_contentLength persists across repeated headers, so "5, 5" or two equal headers are
        // accepted, while "5, 6" or an empty element is refused.
        forEachListElement(value, [&](std::string_view element) {
            const std::optional<std::uint64_t> length = parseDecimal(element);
            if (!length || (m_contentLength && *m_contentLength != *length)) {
                valid = false;
            } else {
                m_contentLength = length;
            }
        });
        if (!valid) {
            fail(ResponseFault::BadContentLength);
        }
    } else {
        // Empty elements are skipped. Any coding other than chunked, such as "gzip, chunked", sets
        // m_otherCoding, and beginBody refuses it.
        forEachListElement(value, [&](std::string_view coding) {
            if (text::EqualsFoldingAtoZ(coding, "chunked")) {
                ++m_chunkedCodings;
            } else if (!coding.empty()) {
                m_otherCoding = true;
            }
        });
    }
}

void HttpResponseReader::beginBody() {
    // 101 is left out of this branch so that it falls through to NotSuccess below; the other 1xx
    // responses reset the framing state before the next status line.
    if (m_status >= 100 && m_status < 200 && m_status != 101) {
        // An interim response; the final one follows on the same connection.
        m_status = 0;
        m_contentLength.reset();
        m_chunkedCodings = 0;
        m_otherCoding = false;
        m_stage = Stage::StatusLine;
        return;
    }
    if (m_status < 200 || m_status > 299) {
        fail(ResponseFault::NotSuccess);
        return;
    }
    if (m_status == 204) {
        m_stage = Stage::Done;
        m_state = State::Complete;
        return;
    }
    // Nothing here decodes compressed codings, so their bytes must not pass as the file.
    if (m_otherCoding || m_chunkedCodings > 1) {
        fail(ResponseFault::BadTransferCoding);
    } else if (m_chunkedCodings == 1) {
        // Chunked coding takes precedence, so any Content-Length sent with it is ignored.
        startSection(Stage::ChunkSize);
    } else if (!m_contentLength) {
        m_stage = Stage::BodyToEnd;
    } else if (*m_contentLength == 0) {
        m_stage = Stage::Done;
        m_state = State::Complete;
    } else {
        m_remaining = *m_contentLength;
        m_stage = Stage::LengthBody;
    }
}

void HttpResponseReader::handleChunkSizeLine(std::string_view line) {
    std::uint64_t size = 0;
    std::size_t digits = 0;
    for (; digits < line.size(); ++digits) {
        const int value = hexValue(line[digits]);
        if (value < 0) {
            break;
        }
        // This is the same bound as in parseDecimal, for base 16. "1a;x=y" gives 26; the blanks
        // and the extension after ';' are read past.
        if (size > (kMaxLength - static_cast<std::uint64_t>(value)) / 16) {
            fail(ResponseFault::BadChunk);
            return;
        }
        size = size * 16 + static_cast<std::uint64_t>(value);
    }
    const std::string_view rest = text::TrimBlanks(line.substr(digits));
    if (digits == 0 || (!rest.empty() && rest.front() != ';')) {
        fail(ResponseFault::BadChunk);
        return;
    }
    // A zero-size chunk is the last one: the trailers follow, ending at an empty line.
    if (size == 0) {
        startSection(Stage::Trailers);
    } else {
        m_remaining = size;
        m_stage = Stage::ChunkData;
    }
}

void HttpResponseReader::startSection(Stage stage) {
    m_stage = stage;
    // Each chunk-size line, chunk end and trailer section gets its own kMaxHeaderBytes allowance.
    m_sectionBytes = 0;
}

}  // namespace updater
