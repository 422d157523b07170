/*
 * Splits a name list into lines that keep their line ends, then either merges the user's names
 * into the server's lines in sort order or keeps only the lines a test does not mark as own.
 * linesOf is the step both share: each Line's bytes run up to the start of the next name, so
 * appending all of them in order gives back the input unchanged.
 */
#include "updater/NameListMerge.h"

#include "common/text/AnsiText.h"
#include "common/text/TextLines.h"

#include <algorithm>
#include <unordered_set>

namespace updater {
namespace {

// A line with its line end: from its first byte to the first byte of the next line.
struct Line {
    std::string_view name;
    std::string_view bytes;
};

std::vector<Line> linesOf(std::string_view list) {
    const std::vector<std::string_view> names = text::SplitLines(list, text::NulByte::EndsLine);
    std::vector<Line> lines;
    lines.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The last line's bytes run to the end of the list and take any final line end; "a\r\nb"
        // gives the lines "a\r\n" and "b".
        const char* end = i + 1 < names.size() ? names[i + 1].data() : list.data() + list.size();
        lines.push_back({names[i], std::string_view(names[i].data(), static_cast<std::size_t>(
                                                                         end - names[i].data()))});
    }
    return lines;
}

bool endsWithLineEnd(std::string_view bytes) {
    // An empty result counts as ended, so a name can be appended to it directly.
    return bytes.empty() || bytes.back() == '\r' || bytes.back() == '\n' || bytes.back() == '\0';
}

}  // namespace

std::string MergeNameList(std::string_view serverList, std::vector<std::string> ownNames) {
    const std::vector<Line> lines = linesOf(serverList);
    std::unordered_set<std::string_view> listed;
    for (const Line& line : lines) {
        listed.insert(line.name);
    }
    std::unordered_set<std::string> taken;
    std::erase_if(ownNames, [&](const std::string& name) {
        // Drops names the server lists, and second copies: insert returns false for a name already
        // taken, so ["x", "x"] keeps one "x".
        return listed.contains(name) || !taken.insert(name).second;
    });
    std::stable_sort(
        ownNames.begin(), ownNames.end(),
        [](const std::string& a, const std::string& b) { return text::LessFoldingAtoZ(a, b); });

    std::string merged;
    merged.reserve(serverList.size() + ownNames.size() * 32);
    auto own = ownNames.begin();
    for (const Line& line : lines) {
        // Only own names that sort strictly before this server line go in here; an equal one
        // waits, so it lands after the server's line.
        for (; own != ownNames.end() && text::LessFoldingAtoZ(*own, line.name); ++own) {
            merged.append(*own).append("\r\n");
        }
        merged.append(line.bytes);
    }
    // Without this, the first remaining own name would run onto a last server line that has no
    // line end.
    if (own != ownNames.end() && !endsWithLineEnd(merged)) {
        merged.append("\r\n");
    }
    for (; own != ownNames.end(); ++own) {
        merged.append(*own).append("\r\n");
    }
    return merged;
}

std::string WithoutNames(std::string_view list,
                         const std::function<bool(std::string_view name)>& isOwn) {
    std::string kept;
    kept.reserve(list.size());
    for (const Line& line : linesOf(list)) {
        if (!isOwn(line.name)) {
            kept.append(line.bytes);
        }
    }
    return kept;
}

}  // namespace updater
