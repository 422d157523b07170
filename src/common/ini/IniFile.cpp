/*
 * Keeps a parsed INI file in memory as one ordered list of group headers, comments and keys, so
 * that close can write it back in the same order. open reads and parses the whole file;
 * selectGroup picks the group that later reads and writes search, from its header up to the next
 * header; writes edit the list in place and mark it modified; close serializes the list and
 * replaces the file only when something was written and the file could be opened for writing. A
 * file that begins with the UTF-8 mark keeps its names and values in UTF-8, and they are converted
 * from and to ANSI at each read and write.
 */
#include "common/ini/IniFile.h"

#include "common/files/FileReplacement.h"
#include "common/files/WholeFile.h"
#include "common/text/AnsiText.h"
#include "common/text/TextLines.h"

#include <QFile>
#include <QFileInfo>

#include <limits>

namespace ini {
namespace {

// Its presence at the start of the file switches the whole file to UTF-8 mode, both in parse and
// in serialize.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

}  // namespace

// Digits are gathered unsigned against a limit that is one larger for negative numbers, so
// "-9223372036854775808" reads as the lowest long long instead of overflowing.
long long ParseIniInteger(std::string_view number) {
    number = text::TrimLeadingBlanks(number);
    bool negative = false;
    if (!number.empty() && (number.front() == '-' || number.front() == '+')) {
        negative = number.front() == '-';
        number.remove_prefix(1);
    }
    constexpr auto kMax = static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    const unsigned long long limit = negative ? kMax + 1 : kMax;
    unsigned long long value = 0;
    for (char c : number) {
        if (c < '0' || c > '9') {
            break;
        }
        const auto digit = static_cast<unsigned long long>(c - '0');
        // value <= (limit - digit) / 10 holds exactly when value * 10 + digit still fits, so the
        // test itself never overflows; for "99999999999999999999" the value reaches the limit and
        // stays there for the remaining digits.
        value = value > (limit - digit) / 10 ? limit : value * 10 + digit;
    }
    if (negative) {
        return value == kMax + 1 ? std::numeric_limits<long long>::min()
                                 : -static_cast<long long>(value);
    }
    return static_cast<long long>(value);
}

IniFile::~IniFile() {
    close();
}

bool IniFile::open(std::string_view path) {
    return open(text::DiskPath(path));
}

bool IniFile::open(const QString& diskPath) {
    close();
    const std::optional<std::string> bytes = files::ReadWholeFile(diskPath);
    if (!bytes) {
        return false;
    }
    // A file that cannot be opened for writing is still read; its changes are dropped at close.
    QFile file(diskPath);
    // The ReadWrite probe only decides whether close may store changes later; it does not
    // truncate, and the file is closed again at once.
    m_writable = file.open(QIODevice::ReadWrite);
    file.close();
    m_diskPath = diskPath;
    m_open = true;
    // parse appends to the entries, so it relies on close having emptied the list.
    parse(*bytes);
    return true;
}

bool IniFile::create(std::string_view path) {
    return create(text::DiskPath(path));
}

bool IniFile::create(const QString& diskPath) {
    close();
    QFile file(diskPath);
    // A folder is refused before open is tried; an existing file is truncated now, not at close,
    // so it is empty on disk even if nothing is written afterwards.
    if (QFileInfo(file).isDir() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    file.close();
    m_diskPath = diskPath;
    m_open = true;
    m_writable = true;
    return true;
}

// Blank lines are dropped and do not survive a write back. A header without ']' takes the rest of
// the line as its name; a line without '=' becomes a key named by the whole line, with an empty
// value. The one space removed after ';' is the one serialize puts back.
void IniFile::parse(std::string_view bytes) {
    if (bytes.size() >= 3 && bytes.substr(0, 3) == kUtf8Mark) {
        m_utf8 = true;
        bytes.remove_prefix(3);
    }
    for (std::string_view line : text::SplitLines(bytes)) {
        line = text::TrimLeadingBlanks(line);
        if (line.empty()) {
            continue;
        }
        if (line.front() == ';') {
            line.remove_prefix(1);
            if (!line.empty() && line.front() == ' ') {
                line.remove_prefix(1);
            }
            m_entries.push_back({EntryKind::Comment, std::string(line), {}});
        } else if (line.front() == '[') {
            line.remove_prefix(1);
            m_entries.push_back(
                {EntryKind::Group, std::string(line.substr(0, line.find(']'))), {}});
        } else {
            const std::size_t equals = line.find('=');
            std::string_view name = text::TrimTrailingBlanks(line.substr(0, equals));
            std::string_view value;
            if (equals != std::string_view::npos) {
                value = text::TrimLeadingBlanks(line.substr(equals + 1));
            }
            m_entries.push_back({EntryKind::Key, std::string(name), std::string(value)});
        }
    }
}

// With the mark, ANSI text is taken as Latin-1 and stored as UTF-8; without it, the bytes pass
// through unchanged.
std::string IniFile::toFile(std::string_view ansi) const {
    return m_utf8 ? text::Latin1ToUtf8(ansi) : std::string(ansi);
}

std::string IniFile::fromFile(std::string_view bytes) const {
    return m_utf8 ? text::Utf8ToLatin1(bytes) : std::string(bytes);
}

// Both groups are cleared first, so a failed lookup never leaves an older group selected. The name
// is compared in the file's encoding, as stored.
bool IniFile::selectGroup(std::string_view name) {
    m_pendingGroup.reset();
    m_currentGroup.reset();
    if (!m_open || name.empty()) {
        return m_open;
    }
    const std::string fileName = toFile(name);
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].kind == EntryKind::Group &&
            text::EqualsFoldingAtoZ(m_entries[i].name, fileName)) {
            m_currentGroup = i;
            return true;
        }
    }
    // Reads then find nothing and return their defaults; the first write creates this group at the
    // end of the file.
    m_pendingGroup = fileName;
    return false;
}

std::optional<std::size_t> IniFile::findKey(std::string_view fileKey) const {
    if (m_pendingGroup) {
        return std::nullopt;
    }
    // Without a current group the search starts at the top and stops at the first header, which
    // gives the keys before any group.
    for (std::size_t i = m_currentGroup ? *m_currentGroup + 1 : 0; i < m_entries.size(); ++i) {
        const Entry& entry = m_entries[i];
        if (entry.kind == EntryKind::Group) {
            break;
        }
        if (entry.kind == EntryKind::Key && text::EqualsFoldingAtoZ(entry.name, fileKey)) {
            return i;
        }
    }
    return std::nullopt;
}

std::string IniFile::readText(std::string_view key, std::string_view defaultValue) {
    // Only the stored value is converted; the default is returned as given. Trailing blanks are
    // trimmed here because parse trimmed only leading ones.
    const auto index = m_open ? findKey(toFile(key)) : std::nullopt;
    if (!index) {
        return std::string(defaultValue);
    }
    return fromFile(text::TrimBlanks(m_entries[*index].value));
}

long long IniFile::readInteger(std::string_view key, long long defaultValue) {
    const auto index = m_open ? findKey(toFile(key)) : std::nullopt;
    if (!index) {
        return defaultValue;
    }
    // No conversion from UTF-8 is needed, since signs and digits are the same bytes in both
    // encodings.
    return ParseIniInteger(m_entries[*index].value);
}

// fileValue must already be in the file's encoding: writeText converts it, and writeInteger's
// digits need no conversion.
void IniFile::writeValue(std::string_view key, std::string_view fileValue) {
    if (!m_open) {
        return;
    }
    if (m_pendingGroup) {
        m_entries.push_back({EntryKind::Group, *m_pendingGroup, {}});
        m_currentGroup = m_entries.size() - 1;
        m_pendingGroup.reset();
    }
    const std::string fileKey = toFile(key);
    if (const auto index = findKey(fileKey)) {
        // The stored name takes the case of the latest write.
        m_entries[*index].name = fileKey;
        m_entries[*index].value = fileValue;
    } else {
        // A new key goes after the last entry of its group, or before the first group header.
        std::size_t insertAt = m_currentGroup ? *m_currentGroup + 1 : 0;
        // With entries [A], x, [B] and group A current at index 0, the scan starts at 1, passes x
        // and stops at 2, so the new key lands just before [B].
        while (insertAt < m_entries.size() && m_entries[insertAt].kind != EntryKind::Group) {
            ++insertAt;
        }
        m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(insertAt),
                         {EntryKind::Key, fileKey, std::string(fileValue)});
    }
    m_modified = true;
}

void IniFile::writeText(std::string_view key, std::string_view text) {
    writeValue(key, toFile(text));
}

void IniFile::writeInteger(std::string_view key, long long value) {
    writeValue(key, std::to_string(value));
}

// Every line, the mark's included, ends in CRLF; comments get their "; " back and keys are written
// as "name = value".
std::string IniFile::serialize() const {
    std::string out;
    if (m_utf8) {
        out.append(kUtf8Mark).append("\r\n");
    }
    for (const Entry& entry : m_entries) {
        switch (entry.kind) {
            case EntryKind::Group:
                out.append("[").append(entry.name).append("]");
                break;
            case EntryKind::Comment:
                out.append("; ").append(entry.name);
                break;
            case EntryKind::Key:
                out.append(entry.name).append(" = ").append(entry.value);
                break;
        }
        out.append("\r\n");
    }
    // A first line that begins with the bytes of the mark would be read back as UTF-8; an empty
    // line in front keeps the file in the mode it was written in.
    if (!m_utf8 && out.starts_with(kUtf8Mark)) {
        out.insert(0, "\r\n");
    }
    return out;
}

// Returns true when nothing had to be written; a modified file that is not writable loses its
// changes and still returns true. All state is reset whether or not the write succeeded, so a
// failed write cannot be retried from this object.
bool IniFile::close() {
    if (!m_open) {
        return true;
    }
    bool written = true;
    if (m_modified && m_writable) {
        // The old file stays intact until the new content is completely on disk.
        written = files::ReplaceFile(m_diskPath, serialize());
    }
    m_open = false;
    m_writable = false;
    m_utf8 = false;
    m_modified = false;
    m_diskPath.clear();
    m_entries.clear();
    m_currentGroup.reset();
    m_pendingGroup.reset();
    return written;
}

}  // namespace ini
