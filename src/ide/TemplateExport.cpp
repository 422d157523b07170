#include "TemplateExport.h"

#include "TemplateText.h"
#include "common/files/FileReplacement.h"
#include "common/platform/FileReader.h"
#include "common/text/AnsiText.h"

#include <QFile>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace ide {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kFlushSize = 1 << 20;
constexpr std::size_t kReadChunk = 1 << 16;

// The new file's bytes, gathered in memory and handed to the replacement in large pieces.
class TemplatesWriter {
public:
    explicit TemplatesWriter(files::FileReplacement& file) : m_file(file) {}

    void line(std::string_view first, std::string_view second = {}) {
        m_buffer += first;
        m_buffer += second;
        m_buffer += "\r\n";
        flushWhenFull();
    }
    // The line's value is built in place by the caller.
    std::string& openLine(std::string_view start) {
        m_buffer += start;
        return m_buffer;
    }
    void closeLine() { line({}); }
    void raw(std::string_view bytes) {
        m_buffer += bytes;
        flushWhenFull();
    }
    bool flush() {
        m_ok = m_file.write(m_buffer) && m_ok;
        m_buffer.clear();
        return m_ok;
    }
    bool ok() const { return m_ok; }

private:
    void flushWhenFull() {
        if (m_buffer.size() >= kFlushSize) {
            flush();
        }
    }

    files::FileReplacement& m_file;
    std::string m_buffer;
    bool m_ok = true;
};

struct FolderEntry {
    std::string ansiName;
    fs::path path;
    bool isFolder = false;
};

// Sub-folders (not linked ones: one could lead back to its own parent) and files whose names
// fit on a line, in the library's name order; names equal in it keep one fixed order by their
// bytes.
std::vector<FolderEntry> sortedEntries(const fs::path& folder) {
    std::vector<FolderEntry> entries;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        const bool isFolder = !it->is_symlink(typeError) && it->is_directory(typeError);
        if (!isFolder && !it->is_regular_file(typeError)) {
            continue;
        }
        std::string ansiName = text::Utf8ToAnsi(it->path().filename().native());
        // A line end in a name would break the templates file into lines of no meaning.
        if (ansiName.find_first_of("\r\n") != std::string::npos) {
            continue;
        }
        entries.push_back({std::move(ansiName), it->path(), isFolder});
    }
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
        if (text::LessFoldingAtoZ(a.ansiName, b.ansiName)) {
            return true;
        }
        if (text::LessFoldingAtoZ(b.ansiName, a.ansiName)) {
            return false;
        }
        return a.ansiName != b.ansiName ? a.ansiName < b.ansiName : a.path < b.path;
    });
    return entries;
}

class DirectoryExport {
public:
    explicit DirectoryExport(TemplatesWriter& writer) : m_writer(writer) {}

    void writeTemplateDirectory(const fs::path& folder) {
        for (const FolderEntry& entry : sortedEntries(folder)) {
            if (!m_writer.ok()) {
                return;
            }
            if (entry.isFolder) {
                m_writer.line("Directory: ", entry.ansiName);
                writeTemplateDirectory(entry.path);
                m_writer.line("CloseDirectory");
            } else {
                const std::string_view name = TemplateName(entry.ansiName);
                m_writer.line("Template: ", name);
                m_writer.line("  Comment: ", name);
                writeCode(entry.path);
            }
        }
    }

private:
    // An unreadable file still ends its line, so the following lines keep their form.
    void writeCode(const fs::path& file) {
        platform::FileReader input(file);
        std::optional<std::size_t> length;
        if (input.isOpen()) {
            length = input.readRest(m_code);
        }
        AppendTemplateCode(std::string_view(m_code.data(), length.value_or(0)),
                           m_writer.openLine("  Code: "));
        m_writer.closeLine();
    }

    TemplatesWriter& m_writer;
    std::string m_code;  // the bytes of one code file at its front; reused from file to file
};

// Appends the old file from its third line on. False when it cannot be read.
bool copyFromThirdLine(platform::FileReader& old, TemplatesWriter& writer) {
    std::string chunk(kReadChunk, '\0');
    std::string head;
    std::optional<std::size_t> start;
    bool complete = false;
    while (!start) {
        const long long got = old.readPiece(chunk.data(), chunk.size());
        if (got < 0) {
            return false;
        }
        complete = got == 0;
        const std::string_view bytes(chunk.data(), static_cast<std::size_t>(got));
        // The answer can only change with a new line end or the byte after a CR at the end of
        // `head`; asking on every read would scan a file without line ends over and over.
        const bool mayDecide = complete || bytes.find_first_of("\r\n") != std::string_view::npos ||
                               (!head.empty() && head.back() == '\r');
        head.append(bytes);
        if (mayDecide) {
            start = ThirdLineStart(head, complete);
        }
    }
    writer.raw(std::string_view(head).substr(*start));
    while (!complete) {
        const long long got = old.readPiece(chunk.data(), chunk.size());
        if (got < 0) {
            return false;
        }
        complete = got == 0;
        writer.raw(std::string_view(chunk.data(), static_cast<std::size_t>(got)));
    }
    return true;
}

}  // namespace

TemplatesResult WriteTemplatesFile(const QString& templatesFile, const QString& tempFile,
                                   const QString& codesFolder) {
    platform::FileReader old(templatesFile);
    if (!old.isOpen()) {
        return TemplatesResult::OldFileUnreadable;
    }
    files::FileReplacement replacement(templatesFile, tempFile);
    if (!replacement.open()) {
        return TemplatesResult::NewFileUnwritable;
    }
    TemplatesWriter writer(replacement);
    writer.line("TEMPLATES:1.0");
    writer.line("0");
    writer.line("Directory: Quellhort");
    DirectoryExport(writer).writeTemplateDirectory(
        fs::path(QFile::encodeName(codesFolder).toStdString()));
    writer.line("CloseDirectory");
    if (!copyFromThirdLine(old, writer)) {
        return TemplatesResult::OldFileUnreadable;  // the replacement cancels itself
    }
    if (!writer.flush() || !replacement.commit()) {
        return TemplatesResult::NewFileUnwritable;
    }
    return TemplatesResult::Written;
}

}  // namespace ide
