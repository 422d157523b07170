#include "Search.h"

#include "common/platform/FileDescriptor.h"
#include "common/platform/FileReader.h"
#include "common/text/AnsiText.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <optional>
#include <thread>

namespace library {
namespace {

using ByteTable = std::array<unsigned char, 256>;

const ByteTable& lowerAnsiTable() {
    static const ByteTable table = [] {
        ByteTable bytes{};
        for (std::size_t b = 0; b < bytes.size(); ++b) {
            bytes[b] = static_cast<unsigned char>(text::LowerAnsiChar(static_cast<char>(b)));
        }
        return bytes;
    }();
    return table;
}

// Lower-case bytes of source code and German text from the most to the least frequent; a byte
// not listed counts as rarer than all of them.
constexpr std::string_view kFrequentBytes =
    " etnriasoldchu\r\nmgp(),=bf\"wy.k_v;:0123456789#x-+*/&zjq@[]{}!<>'?|\\%$^~`\t";

// Finds a lower-cased text in bytes that are not lower-cased, the way grep does: memchr runs
// to the next byte that lower-cases to the text's rarest byte (at most two byte values do),
// and only there the whole text is compared. The file is never copied or lower-cased.
class TextFinder {
public:
    explicit TextFinder(std::string_view loweredText)
        : m_text(loweredText), m_lower(lowerAnsiTable()) {
        std::size_t rarity = 0;
        for (std::size_t i = 0; i < m_text.size(); ++i) {
            const std::size_t rank = kFrequentBytes.find(m_text[i]);
            const std::size_t byteRarity =
                rank == std::string_view::npos ? kFrequentBytes.size() : rank;
            if (i == 0 || byteRarity > rarity) {
                rarity = byteRarity;
                m_anchor = i;
            }
        }
        if (!m_text.empty()) {
            const auto anchor = static_cast<unsigned char>(m_text[m_anchor]);
            for (std::size_t b = 0; b < m_lower.size(); ++b) {
                if (m_lower[b] == anchor && m_anchorBytes.size() < 2) {
                    m_anchorBytes.push_back(static_cast<char>(b));
                }
            }
        }
    }

    bool occursIn(std::string_view bytes) const {
        if (m_text.empty()) {
            return true;
        }
        if (bytes.size() < m_text.size()) {
            return false;
        }
        // The anchor can only stand where the whole text still fits around it.
        const char* const begin = bytes.data() + m_anchor;
        const char* const end = begin + (bytes.size() - m_text.size()) + 1;
        // The next occurrence of each byte value of the anchor at or after the current place.
        std::array<const char*, 2> next{};
        for (std::size_t v = 0; v < m_anchorBytes.size(); ++v) {
            next[v] = find(begin, end, m_anchorBytes[v]);
        }
        for (;;) {
            std::size_t v = 0;
            if (m_anchorBytes.size() == 2 && next[1] != nullptr &&
                (next[0] == nullptr || next[1] < next[0])) {
                v = 1;
            }
            const char* const hit = next[v];
            if (hit == nullptr) {
                return false;
            }
            if (matchesAt(hit - m_anchor)) {
                return true;
            }
            next[v] = find(hit + 1, end, m_anchorBytes[v]);
        }
    }

private:
    static const char* find(const char* from, const char* end, char byte) {
        return from < end ? static_cast<const char*>(
                                std::memchr(from, byte, static_cast<std::size_t>(end - from)))
                          : nullptr;
    }

    bool matchesAt(const char* start) const {
        for (std::size_t i = 0; i < m_text.size(); ++i) {
            if (m_lower[static_cast<unsigned char>(start[i])] !=
                static_cast<unsigned char>(m_text[i])) {
                return false;
            }
        }
        return true;
    }

    std::string m_text;
    const ByteTable& m_lower;
    std::size_t m_anchor = 0;
    std::string m_anchorBytes;  // the byte values that lower-case to the anchor
};

// A folder below an open one; never through a link.
platform::FileDescriptor openFolder(const platform::FileDescriptor& parent, const char* name) {
    return platform::FileDescriptor(
        ::openat(parent.get(), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

struct FolderEntry {
    std::string diskName;
    std::string ansiName;
    bool isFolder = false;
};

// Folders that are not links, and regular files, also through links; a linked folder could lead
// back to its own parent. The type comes from the listing where the file system gives it.
std::optional<bool> folderOrFile(const platform::FileDescriptor& folder, const dirent& entry) {
    if (entry.d_type == DT_DIR) {
        return true;
    }
    if (entry.d_type == DT_REG) {
        return false;
    }
    struct stat info {};
    if (entry.d_type == DT_UNKNOWN &&
        ::fstatat(folder.get(), entry.d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISDIR(info.st_mode)) {
        return true;
    }
    if ((entry.d_type == DT_UNKNOWN || entry.d_type == DT_LNK) &&
        ::fstatat(folder.get(), entry.d_name, &info, 0) == 0 && S_ISREG(info.st_mode)) {
        return false;
    }
    return std::nullopt;
}

// The folders and files of a folder in the byte order of their ANSI names.
std::vector<FolderEntry> sortedEntries(const platform::FileDescriptor& folder) {
    std::vector<FolderEntry> entries;
    // The listing takes a descriptor of its own, which closedir closes.
    DIR* const listing = ::fdopendir(::dup(folder.get()));
    if (listing == nullptr) {
        return entries;
    }
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        if (const std::optional<bool> isFolder = folderOrFile(folder, *entry)) {
            entries.push_back({std::string(name), text::Utf8ToAnsi(name), *isFolder});
        }
    }
    ::closedir(listing);
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.ansiName < b.ansiName; });
    return entries;
}

bool isCodeFileName(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    return dot != std::string_view::npos && name.substr(dot + 1) == "pb";
}

// A code file of the search: its folder (an index into the folders met) and its names.
struct CodeFile {
    std::size_t folder;
    std::string diskName;
    std::string ansiName;
};

struct Folder {
    std::string diskPath;  // relative to the searched folder, "" for itself
    std::string category;
};

// Lists the searched folder and every folder below it, depth first, each folder's subfolders
// where they come in its name order, and keeps the code files in that order.
class CodeListing {
public:
    void list(const platform::FileDescriptor& folder, const std::string& diskPath,
              const std::string& category) {
        const std::size_t index = m_folders.size();
        m_folders.push_back({diskPath, category});
        for (FolderEntry& entry : sortedEntries(folder)) {
            if (entry.isFolder) {
                const platform::FileDescriptor subfolder =
                    openFolder(folder, entry.diskName.c_str());
                if (subfolder.isOpen()) {
                    list(subfolder,
                         diskPath.empty() ? entry.diskName : diskPath + '/' + entry.diskName,
                         category.empty() ? entry.ansiName : category + '\\' + entry.ansiName);
                }
            } else if (isCodeFileName(entry.ansiName)) {
                m_files.push_back({index, std::move(entry.diskName), std::move(entry.ansiName)});
            }
        }
    }

    const std::vector<Folder>& folders() const { return m_folders; }
    const std::vector<CodeFile>& files() const { return m_files; }

private:
    std::vector<Folder> m_folders;
    std::vector<CodeFile> m_files;
};

// Reads every code file once, on all processors: each thread takes the next few files of one
// folder, opens them relative to that folder, and reads each into its own reused buffer.
class ParallelSearch {
public:
    ParallelSearch(std::string_view searchText, const platform::FileDescriptor& root,
                   const CodeListing& listing)
        : m_text(text::LowerAnsi(searchText)),
          m_finder(m_text),
          // A line never holds a line end, so such a text can only be found in a file name.
          m_fitsInLine(m_text.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos),
          m_root(root),
          m_listing(listing),
          m_matches(listing.files().size(), 0) {}

    // Whether each file matches, in the order of the listing.
    const std::vector<char>& run() {
        // This thread is one of them.
        const std::size_t takes = (m_matches.size() + kFilesPerTake - 1) / kFilesPerTake;
        const std::size_t threadCount = std::min<std::size_t>(
            std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads), takes);
        std::vector<std::thread> threads;
        for (std::size_t i = 1; i < threadCount; ++i) {
            threads.emplace_back([this] { work(); });
        }
        work();
        for (std::thread& thread : threads) {
            thread.join();
        }
        return m_matches;
    }

private:
    static constexpr unsigned kMostThreads = 4;
    static constexpr std::size_t kFilesPerTake = 16;
    static constexpr std::size_t kInitialBuffer = 64 * 1024;

    void work() {
        std::string buffer(kInitialBuffer, '\0');
        const std::vector<CodeFile>& files = m_listing.files();
        for (;;) {
            const std::size_t first = m_next.fetch_add(kFilesPerTake);
            if (first >= files.size()) {
                return;
            }
            const std::size_t last = std::min(first + kFilesPerTake, files.size());
            std::size_t file = first;
            while (file < last) {
                // The files of one folder, opened relative to it.
                const std::size_t folderIndex = files[file].folder;
                const std::string& folderPath = m_listing.folders()[folderIndex].diskPath;
                const platform::FileDescriptor folder =
                    folderPath.empty() ? platform::FileDescriptor(::dup(m_root.get()))
                                       : openFolder(m_root, folderPath.c_str());
                for (; file < last && files[file].folder == folderIndex; ++file) {
                    m_matches[file] = folder.isOpen() && matches(folder, files[file], buffer);
                }
            }
        }
    }

    bool matches(const platform::FileDescriptor& folder, const CodeFile& file,
                 std::string& buffer) const {
        platform::FileReader input(folder, file.diskName.c_str());
        if (!input.isOpen()) {
            return false;
        }
        if (m_finder.occursIn(file.ansiName)) {
            return true;
        }
        if (!m_fitsInLine) {
            return false;
        }
        const std::optional<std::size_t> length = input.readRest(buffer);
        return length && m_finder.occursIn(std::string_view(buffer.data(), *length));
    }

    const std::string m_text;
    const TextFinder m_finder;
    const bool m_fitsInLine;
    const platform::FileDescriptor& m_root;
    const CodeListing& m_listing;
    std::atomic<std::size_t> m_next{0};
    std::vector<char> m_matches;  // one entry per file, each written by one thread
};

}  // namespace

std::vector<SearchResult> SearchCodes(std::string_view folder, std::string_view searchText) {
    std::vector<SearchResult> results;
    // The searched folder may be reached through a link; the folders below it may not.
    const platform::FileDescriptor root(::open(
        QFile::encodeName(text::DiskPath(folder)).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!root.isOpen()) {
        return results;
    }
    CodeListing listing;
    listing.list(root, std::string(), std::string());
    ParallelSearch search(searchText, root, listing);
    const std::vector<char>& matches = search.run();
    for (std::size_t i = 0; i < matches.size(); ++i) {
        if (matches[i] != 0) {
            const CodeFile& file = listing.files()[i];
            results.push_back({file.ansiName.substr(0, file.ansiName.size() - 3),
                               listing.folders()[file.folder].category});
        }
    }
    return results;
}

}  // namespace library
