/*
 * Reads the index from a source function as records of three lines each: name, fingerprint and
 * size. It also formats one record the same way. IndexReader refills a 16 KiB buffer as it runs
 * out and keeps state between calls, so a CRLF split across two reads still ends only one line.
 */
#include "updater/IndexReader.h"

#include "common/ini/IniFile.h"

namespace updater {
namespace {

constexpr std::size_t kReadSize = 16 * 1024;

}  // namespace

std::string FormatIndexRecord(const IndexRecord& record) {
    return record.name + "\r\n" + record.fingerprint + "\r\n" + std::to_string(record.size) +
           "\r\n";
}

std::int64_t ParseIndexSize(std::string_view line) {
    return ini::ParseIniInteger(line);
}

IndexReader::IndexReader(Source source) : m_source(std::move(source)), m_buffer(kReadSize) {}

bool IndexReader::fill() {
    if (m_atEnd) {
        return false;
    }
    m_position = 0;
    m_end = m_source(m_buffer.data(), m_buffer.size());
    // A source that returns 0 marks the end for good, and later calls return false without asking
    // it again.
    m_atEnd = m_end == 0;
    return !m_atEnd;
}

std::optional<std::string> IndexReader::nextLine() {
    std::string line;
    bool started = false;
    for (;;) {
        if (m_position == m_end && !fill()) {
            // A last line without a line end is still a line; after a line end there is none.
            return started ? std::optional<std::string>(std::move(line)) : std::nullopt;
        }
        const char c = m_buffer[m_position++];
        // The LF of a CRLF is skipped, even at the start of the next call, so "a\r\nb" gives "a"
        // and "b", while "a\r\rb" gives an empty line between them.
        if (m_afterCr) {
            m_afterCr = false;
            if (c == '\n') {
                continue;
            }
        }
        started = true;
        if (c == '\r') {
            m_afterCr = true;
            return line;
        }
        if (c == '\n') {
            return line;
        }
        // Bytes past kMaxLineBytes are dropped until the line end.
        if (line.size() < kMaxLineBytes) {
            line.push_back(c);
        }
    }
}

std::optional<IndexRecord> IndexReader::next() {
    std::optional<std::string> name = nextLine();
    if (!name) {
        return std::nullopt;
    }
    IndexRecord record;
    record.name = std::move(*name);
    // A record cut short after its name still counts, with the missing lines read as empty.
    record.fingerprint = nextLine().value_or(std::string());
    record.size = ParseIndexSize(nextLine().value_or(std::string()));
    return record;
}

}  // namespace updater
