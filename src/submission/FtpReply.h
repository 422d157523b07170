#pragma once
// FTP control-connection replies as bytes: the incremental reader that cuts received bytes into
// replies, and the two questions the client asks of a reply. Pure functions over bytes, no
// sockets; a reader belongs to one thread at a time.
//
// A line ends at CR LF or at a bare LF; the line end is not part of the line, any other byte
// (a lone CR, NUL) is. A line whose first three characters are digits followed by "-" opens a
// multi-line reply, which runs up to and including the next line that begins with the same three
// digits and a space. Any other line is a reply on its own, whatever it holds.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace submission {

struct FtpReply {
    std::vector<std::string> lines;  // in order, without line ends

    bool operator==(const FtpReply&) const = default;
};

class FtpReplyReader {
public:
    static constexpr std::size_t kMaxLineBytes = 8 * 1024;
    static constexpr std::size_t kMaxReplyLines = 100;

    // Takes the next received bytes. A line longer than kMaxLineBytes or a reply of more than
    // kMaxReplyLines lines makes the reader fail for good: it drops what it holds of the reply
    // and ignores all further bytes, so memory never grows past those limits.
    void feed(std::string_view bytes);
    // The oldest complete reply not yet taken. Replies completed before a failure stay
    // available. Complete replies wait here until taken, so a caller that feeds only while none
    // is waiting holds no more of them than one feed brings.
    std::optional<FtpReply> takeReply();
    bool failed() const { return m_failed; }

private:
    void completeLine();
    void fail();

    std::string m_line;                    // bytes of the unfinished line
    std::vector<std::string> m_openReply;  // lines of an unfinished multi-line reply
    std::string m_openCode;                // its three digits
    std::deque<FtpReply> m_replies;
    bool m_failed = false;
};

// The code of a line that begins with three digits followed by the line's end, a space or "-".
std::optional<int> LineCode(std::string_view line);
// The code of a reply: that of its last line, which in a multi-line reply repeats the first's.
std::optional<int> ReplyCode(const FtpReply& reply);

// True when one of the reply's lines carries one of the codes: a server may put the decisive
// line anywhere in a multi-line reply.
bool IsExpectedReply(const FtpReply& reply, std::span<const int> codes);

// The data port of a reply to PASV: the first six decimal numbers after the code of its last
// line are h1,h2,h3,h4,p1,p2 and the port is p1 * 256 + p2, as in a one-line reply. When that
// line holds no six numbers of at most 255, the line before it is read, back to the first line
// with code 227: some servers name the numbers in the first line and end with a bare text.
// Nothing when no line from there holds them. The host numbers are checked but not returned:
// the data connection goes to the control connection's peer, never to an address a server
// names.
std::optional<std::uint16_t> ParsePassivePort(const FtpReply& reply);

}  // namespace submission
