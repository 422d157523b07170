// The FTP reply reader: any bytes, cut anywhere, give replies within the line and reply limits,
// and the PASV numbers are read without overflow.

#include "FtpReply.h"
#include "FuzzInput.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const unsigned cut = input.number() + 1;
    const std::string_view bytes = input.rest();
    using submission::FtpReplyReader;
    FtpReplyReader reader;
    for (std::size_t at = 0; at < bytes.size(); at += cut) {
        reader.feed(bytes.substr(at, cut));
        while (const std::optional<submission::FtpReply> reply = reader.takeReply()) {
            if (reply->lines.empty() || reply->lines.size() > FtpReplyReader::kMaxReplyLines) {
                std::abort();
            }
            for (const std::string& line : reply->lines) {
                if (line.size() > FtpReplyReader::kMaxLineBytes) {
                    std::abort();
                }
            }
            submission::ParsePassivePort(*reply);
            const int expected[] = {227};
            submission::IsExpectedReply(*reply, expected);
        }
    }
    return 0;
}
