#include "TemplateExport.h"

#include "EarlierExport.h"
#include "TemplateText.h"
#include "common/files/FileReplacement.h"
#include "common/platform/FileReader.h"
#include "common/text/AnsiText.h"

#include <QFile>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_set>
#include <vector>

namespace ide {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kFlushSize = 1 << 20;
// Pieces this large go to the file as they are instead of through the gathered bytes.
constexpr std::size_t kDirectWriteSize = 1 << 16;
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
    void raw(std::string_view bytes) {
        if (bytes.size() >= kDirectWriteSize) {
            flush();
            m_ok = m_file.write(bytes) && m_ok;
            return;
        }
        m_buffer += bytes;
        flushWhenFull();
    }
    bool flush() {
        if (!m_buffer.empty()) {
            m_ok = m_file.write(m_buffer) && m_ok;
            m_buffer.clear();
        }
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

// Sub-folders, linked ones included, and code files whose names fit on a line, in the library's
// name order; names equal in it keep one fixed order by their bytes.
std::vector<FolderEntry> sortedEntries(const fs::path& folder) {
    std::vector<FolderEntry> entries;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        const bool isFolder = it->is_directory(typeError);
        if (!isFolder && !it->is_regular_file(typeError)) {
            continue;
        }
        std::string ansiName = text::Utf8ToAnsi(it->path().filename().native());
        // A line end in a name would break the templates file into lines of no meaning.
        if (ansiName.find_first_of("\r\n") != std::string::npos ||
            (!isFolder && !IsCodeFileName(ansiName))) {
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

// The library's part of the file as pieces in file order: a folder's "Directory:" line, a code
// file's template, a folder's "CloseDirectory" line.
struct Piece {
    enum class Kind { OpenFolder, Code, CloseFolder };
    Kind kind;
    std::string ansiName;  // of the folder or the file
    fs::path path;         // of the code file
};

// `onTheWay` holds the real paths of the folder and those it lies in: a link back to one of them
// is left out, since following it would never end.
void listPieces(const fs::path& folder, std::unordered_set<std::string>& onTheWay,
                std::vector<Piece>& pieces) {
    for (FolderEntry& entry : sortedEntries(folder)) {
        if (entry.isFolder) {
            std::error_code error;
            const std::string realPath = fs::canonical(entry.path, error).native();
            if (error || !onTheWay.insert(realPath).second) {
                continue;
            }
            pieces.push_back({Piece::Kind::OpenFolder, std::move(entry.ansiName), {}});
            listPieces(entry.path, onTheWay, pieces);
            pieces.push_back({Piece::Kind::CloseFolder, {}, {}});
            onTheWay.erase(realPath);
        } else {
            pieces.push_back({Piece::Kind::Code, std::move(entry.ansiName), std::move(entry.path)});
        }
    }
}

// Turns the pieces into text on every processor: each thread takes the next few pieces and
// writes their lines, reading each code into a buffer of its own, while this thread hands the
// texts to the writer in order. Only a few texts are made ahead of the writer.
class ParallelExport {
public:
    ParallelExport(const std::vector<Piece>& pieces, TemplatesWriter& writer)
        : m_pieces(pieces),
          m_writer(writer),
          m_texts((pieces.size() + kPiecesPerText - 1) / kPiecesPerText),
          m_ready(m_texts.size(), false) {}

    void run() {
        // This thread is one of them: it makes the next text itself when no other has taken it.
        const std::size_t threadCount = std::min<std::size_t>(
            std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads), m_texts.size());
        std::vector<std::thread> helpers;
        for (std::size_t i = 1; i < threadCount; ++i) {
            helpers.emplace_back([this] { work(); });
        }
        std::string code;
        for (std::size_t text = 0; text < m_texts.size() && m_writer.ok(); ++text) {
            std::string done;
            std::unique_lock lock(m_mutex);
            if (m_next == text) {
                ++m_next;
                lock.unlock();
                done = makeText(text, code);
                lock.lock();
            } else {
                m_changed.wait(lock, [&] { return m_ready[text]; });
                done = std::move(m_texts[text]);
            }
            m_written = text + 1;
            lock.unlock();
            m_changed.notify_all();
            m_writer.raw(done);
        }
        {
            const std::lock_guard lock(m_mutex);
            m_stopped = true;
        }
        m_changed.notify_all();
        for (std::thread& thread : helpers) {
            thread.join();
        }
    }

private:
    static constexpr unsigned kMostThreads = 4;
    static constexpr std::size_t kPiecesPerText = 32;
    static constexpr std::size_t kTextsAhead = 16;

    void work() {
        std::string code;  // the bytes of one code file at its front; reused from file to file
        for (;;) {
            std::size_t text = 0;
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [&] {
                    return m_stopped || m_next == m_texts.size() ||
                           m_next < m_written + kTextsAhead;
                });
                if (m_stopped || m_next == m_texts.size()) {
                    return;
                }
                text = m_next++;
            }
            std::string lines = makeText(text, code);
            {
                const std::lock_guard lock(m_mutex);
                m_texts[text] = std::move(lines);
                m_ready[text] = true;
            }
            m_changed.notify_all();
        }
    }

    // The lines of the pieces of text number `text`.
    std::string makeText(std::size_t text, std::string& code) const {
        std::string lines;
        const std::size_t first = text * kPiecesPerText;
        const std::size_t last = std::min(first + kPiecesPerText, m_pieces.size());
        for (std::size_t piece = first; piece < last; ++piece) {
            appendLines(m_pieces[piece], code, lines);
        }
        return lines;
    }

    static void appendLines(const Piece& piece, std::string& code, std::string& lines) {
        switch (piece.kind) {
            case Piece::Kind::OpenFolder:
                lines.append("Directory: ").append(piece.ansiName).append("\r\n");
                break;
            case Piece::Kind::CloseFolder:
                lines.append("CloseDirectory\r\n");
                break;
            case Piece::Kind::Code: {
                const std::string_view name = TemplateName(piece.ansiName);
                lines.append("Template: ").append(name).append("\r\n");
                lines.append("  Comment: ").append(name).append("\r\n");
                // An unreadable file still ends its line, so the following lines keep their form.
                platform::FileReader input(piece.path);
                std::optional<std::size_t> length;
                if (input.isOpen()) {
                    length = input.readRest(code);
                }
                lines.append("  Code: ");
                AppendTemplateCode(std::string_view(code.data(), length.value_or(0)), lines);
                lines.append("\r\n");
                break;
            }
        }
    }

    const std::vector<Piece>& m_pieces;
    TemplatesWriter& m_writer;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_texts;  // one per run of pieces, until it is written
    std::vector<bool> m_ready;
    std::size_t m_next = 0;     // the next text to make
    std::size_t m_written = 0;  // texts handed to the writer
    bool m_stopped = false;
};

// Appends the old file from its third line on, but an earlier export's directory. False when it
// cannot be read.
bool copyFromThirdLine(platform::FileReader& old, TemplatesWriter& writer) {
    EarlierExportFilter filter;
    std::string kept;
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
    filter.feed(std::string_view(head).substr(*start), kept);
    writer.raw(kept);
    while (!complete) {
        const long long got = old.readPiece(chunk.data(), chunk.size());
        if (got < 0) {
            return false;
        }
        complete = got == 0;
        kept.clear();
        filter.feed(std::string_view(chunk.data(), static_cast<std::size_t>(got)), kept);
        writer.raw(kept);
    }
    kept.clear();
    filter.finish(kept);
    writer.raw(kept);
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
    const fs::path codes(QFile::encodeName(codesFolder).toStdString());
    std::error_code error;
    std::unordered_set<std::string> onTheWay{fs::canonical(codes, error).native()};
    std::vector<Piece> pieces;
    listPieces(codes, onTheWay, pieces);
    ParallelExport(pieces, writer).run();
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
