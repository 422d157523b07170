#include "submission/SubmissionFile.h"

#include "common/files/FileReplacement.h"
#include "common/files/WholeFile.h"

namespace submission {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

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
    // The four labelled lines close the file, each ended by CR LF; the code ends with the CR LF
    // in front of them.
    std::array<std::string_view, 4> values;
    std::string_view rest = bytes;
    for (std::size_t i = kTrailerLabels.size(); i-- > 0;) {
        if (!rest.ends_with(kLineEnd)) {
            return std::nullopt;
        }
        rest.remove_suffix(kLineEnd.size());
        const std::size_t lineStart = rest.rfind(kLineEnd);
        const std::size_t start = lineStart == std::string_view::npos ? 0 : lineStart + 2;
        const std::string_view line = rest.substr(start);
        if (!line.starts_with(kTrailerLabels[i])) {
            return std::nullopt;
        }
        values[i] = line.substr(kTrailerLabels[i].size());
        rest = rest.substr(0, start);
    }
    if (!rest.ends_with(kLineEnd)) {
        return std::nullopt;
    }
    rest.remove_suffix(kLineEnd.size());
    return SubmissionContent{std::string(rest),
                             {std::string(values[0]), std::string(values[1]),
                              std::string(values[2]), std::string(values[3])}};
}

}  // namespace submission
