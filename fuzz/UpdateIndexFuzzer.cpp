// The update index: any bytes, handed over in pieces of any size, read as the line rule of the
// program says; every name's download address part decodes back to the name; a name taken as
// safe stays inside the program directory on disk.

#include "FuzzInput.h"
#include "common/text/AnsiText.h"
#include "common/text/TextLines.h"
#include "updater/IndexNames.h"
#include "updater/IndexReader.h"

#include <QDir>
#include <QString>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using fuzz::Check;

// Only digits and uppercase A-F count; a lowercase hex digit yields -1, which fails the checks
// below, so the encoding must use uppercase escapes.
int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

// The address part names the same bytes: ISO-8859-1 in UTF-8, "/" for every backslash.
void checkEncoding(const std::string& name) {
    const std::string encoded = updater::EncodeIndexName(name);
    std::string decoded;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        const char c = encoded[i];
        if (c == '%') {
            // A "%" needs two more characters after it; "%4" at the end of the string fails here.
            Check(i + 2 < encoded.size() && hexValue(encoded[i + 1]) >= 0 &&
                  hexValue(encoded[i + 2]) >= 0);
            // For example "%C3" decodes to 12 * 16 + 3 = 195.
            decoded += static_cast<char>(hexValue(encoded[i + 1]) * 16 + hexValue(encoded[i + 2]));
            i += 2;
        } else {
            // Outside escapes only unreserved URL characters and "/" may appear.
            Check(std::strchr("-._~/", c) != nullptr || (c >= '0' && c <= '9') ||
                  (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
            decoded += c;
        }
    }
    // The expected bytes treat the name as ISO-8859-1 converted to UTF-8, with each backslash
    // turned into "/".
    std::string expected = text::Latin1ToUtf8(name);
    std::replace(expected.begin(), expected.end(), '\\', '/');
    Check(decoded == expected);
}

void checkSafety(const std::string& name) {
    if (!updater::IsSafeIndexName(name)) {
        return;
    }
    const QString onDisk = text::DiskPath(name);
    const QString clean = QDir::cleanPath(onDisk);
    // A safe name may not be empty, absolute, hold an empty folder or end in a folder separator.
    Check(!onDisk.isEmpty() && !onDisk.startsWith('/') && !onDisk.contains("//") &&
          !onDisk.endsWith('/'));
    // cleanPath resolves "..", so "a/../.." becomes ".." and is caught here.
    Check(clean != ".." && !clean.startsWith("../"));
    // C0 and C1 control characters are refused in a safe name.
    Check(std::none_of(onDisk.begin(), onDisk.end(), [](QChar c) {
        return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F);
    }));
    for (const std::string& folder : updater::FoldersOfIndexName(name)) {
        // Each folder returned ends in a backslash and is a leading part of the name.
        Check(folder.back() == '\\' && name.starts_with(folder));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    // The first byte sets how many bytes each read may deliver, from 1 to 256; an empty input
    // gives 1.
    const std::size_t pieceSize = input.number() + 1;
    const std::string text(input.rest());

    std::size_t offset = 0;
    // Each read copies the smallest of the reader's capacity, the piece size and what is left, so
    // once offset reaches the end the callback returns 0.
    updater::IndexReader reader([&](char* buffer, std::size_t capacity) {
        const std::size_t count = std::min({capacity, pieceSize, text.size() - offset});
        std::memcpy(buffer, text.data() + offset, count);
        offset += count;
        return count;
    });
    const std::vector<std::string_view> lines = text::SplitLines(text);
    // Lines are cut to the reader's line limit, and a line past the end counts as empty, so a last
    // record holding only a name is compared against an empty fingerprint and size.
    const auto line = [&lines](std::size_t i) {
        return i < lines.size()
                   ? std::string(lines[i].substr(0, updater::IndexReader::kMaxLineBytes))
                   : std::string();
    };
    // Each record takes three lines: name, fingerprint, size.
    std::size_t first = 0;
    while (const std::optional<updater::IndexRecord> record = reader.next()) {
        Check(first < lines.size());
        Check(record->name == line(first) && record->fingerprint == line(first + 1) &&
              record->size == updater::ParseIndexSize(line(first + 2)));
        checkEncoding(record->name);
        checkSafety(record->name);
        first += 3;
    }
    // The reader may not stop early: with 7 lines records start at 0, 3 and 6, leaving first at 9.
    Check(first >= lines.size());
    return 0;
}
