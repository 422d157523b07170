#pragma once
// Reading the update server's index "Index.ini": records of three lines each (file name, MD5
// fingerprint, size), one after the other. Lines end with CR LF, LF or CR. The reader takes its
// bytes from a source piece by piece and keeps at most one line, cut to kMaxLineBytes, so memory
// stays bounded whatever the file holds. One reader per thread.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace updater {

struct IndexRecord {
    std::string name;         // ANSI text, directories separated by backslashes
    std::string fingerprint;  // as written; compared exactly with the local fingerprint
    std::int64_t size = 0;    // for the displays and the totals; never compared with a file
};

// The three lines of a record as the index holds them, each ended by CR LF.
std::string FormatIndexRecord(const IndexRecord& record);

// The size line as the updater keeps it: read as IniFile::readInteger reads a number, in 64 bits
// as the counters are, so that files and totals past 2 GB or 4 GB count as they are.
std::int64_t ParseIndexSize(std::string_view line);

class IndexReader {
public:
    // Fills `buffer` with up to `capacity` bytes and returns how many; 0 at the end.
    using Source = std::function<std::size_t(char* buffer, std::size_t capacity)>;

    // No file name, fingerprint or size is this long; the rest of a longer line is dropped.
    static constexpr std::size_t kMaxLineBytes = 64 * 1024;

    explicit IndexReader(Source source);

    // The next record, or none at the end of the file. A record cut short by the end reads its
    // missing lines as empty.
    std::optional<IndexRecord> next();

private:
    std::optional<std::string> nextLine();
    bool fill();

    Source m_source;
    std::vector<char> m_buffer;
    std::size_t m_position = 0;
    std::size_t m_end = 0;
    bool m_atEnd = false;
    bool m_afterCr = false;  // a line just ended with CR; an LF next belongs to that line end
};

}  // namespace updater
