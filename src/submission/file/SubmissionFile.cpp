#include "submission/SubmissionFile.h"

#include "common/files/FileReplacement.h"
#include "common/files/WholeFile.h"

namespace submission {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

enum class LineEnd { CrLf, Lf };

// Removes the line end that closes `text`; none when it ends without one.
std::optional<LineEnd> takeLineEnd(std::string_view& text) {
    if (text.ends_with(kLineEnd)) {
        text.remove_suffix(kLineEnd.size());
        return LineEnd::CrLf;
    }
    if (text.ends_with('\n')) {
        text.remove_suffix(1);
        return LineEnd::Lf;
    }
    return std::nullopt;
}

// The code of a file whose line ends were changed to LF on the way, with the CR LF line ends
// that the form's editor gave it.
std::string withCrLf(std::string_view code) {
    std::string restored;
    restored.reserve(code.size() + code.size() / 16);
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (code[i] == '\n' && (i == 0 || code[i - 1] != '\r')) {
            restored.push_back('\r');
        }
        restored.push_back(code[i]);
    }
    return restored;
}

}  // namespace

std::string TrailerBytes(const SubmissionEntries& entries) {
    const std::array<const std::string*, 4> values = {&entries.author, &entries.email,
                                                      &entries.title, &entries.category};
    std::string trailer(kLineEnd);
    for (std::size_t i = 0; i < kTrailerLabels.size(); ++i) {
        trailer.append(kTrailerLabels[i]).append(*values[i]).append(kLineEnd);
    }
    return trailer;
}

bool AppendTrailer(const QString& path, const SubmissionEntries& entries) {
    // The code and its trailer replace the file together, so a full disk never leaves half a
    // trailer behind: the file holds the code alone or the whole submission.
    // A code that cannot be read back is not replaced by the trailer alone.
    std::optional<std::string> content = files::ReadWholeFile(path);
    return content && files::ReplaceFile(path, *content + TrailerBytes(entries));
}

std::optional<SubmissionContent> ParseSubmission(std::string_view bytes) {
    // The four labelled lines close the file; the code ends with the line end in front of them.
    std::array<std::string_view, 4> values;
    std::string_view rest = bytes;
    for (std::size_t i = kTrailerLabels.size(); i-- > 0;) {
        if (!takeLineEnd(rest) && i + 1 < kTrailerLabels.size()) {
            return std::nullopt;
        }
        const std::size_t lineEnd = rest.rfind('\n');
        const std::size_t start = lineEnd == std::string_view::npos ? 0 : lineEnd + 1;
        const std::string_view line = rest.substr(start);
        if (!line.starts_with(kTrailerLabels[i])) {
            return std::nullopt;
        }
        values[i] = line.substr(kTrailerLabels[i].size());
        rest = rest.substr(0, start);
    }
    const std::optional<LineEnd> codeEnd = takeLineEnd(rest);
    if (!codeEnd) {
        return std::nullopt;
    }
    return SubmissionContent{*codeEnd == LineEnd::Lf ? withCrLf(rest) : std::string(rest),
                             {std::string(values[0]), std::string(values[1]),
                              std::string(values[2]), std::string(values[3])}};
}

}  // namespace submission
