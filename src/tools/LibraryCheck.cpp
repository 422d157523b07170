/*
 * Walks the library from the category index down to each listed code's files, then scans the
 * folders for files that no index names, collecting one Finding per problem. CheckLibrary runs a
 * Checker once. Every list goes through checkList, which also rewrites the list when repairing,
 * and every finding goes through report, which stores the path in its disk form. Reads and repairs
 * happen in the same pass, so with repair the library lock is held for the whole run.
 */
#include "LibraryCheck.h"

#include "LocalFiles.h"
#include "Messages.h"
#include "common/files/FileReplacement.h"
#include "common/files/WholeFile.h"
#include "common/text/AnsiText.h"
#include "library/LibraryLock.h"
#include "library/LibraryPaths.h"
#include "library/NameCheck.h"
#include "library/Store.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <optional>
#include <set>
#include <string_view>

namespace tools {
namespace {

// A code file that starts with this mark is checked as UTF-8 from the next byte on; an index or
// link file that starts with it or with kUtf16Mark is reported.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16Mark = "\xFF\xFE";

// Why the text is not what the program reads as Windows-1252; "" when it is.
std::string ansiProblem(std::string_view text) {
    // The byte scan returns at the first of the five listed bytes or at a NUL, so only text free
    // of both is tested as markless UTF-8; pure ASCII always passes, because that test needs a
    // byte of 0x80 or above.
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D) {
            return "enthält Bytes, die es in Windows-1252 nicht gibt.";
        }
        if (byte == 0) {
            return "enthält ein NUL-Byte.";
        }
    }
    // UTF-8 without its mark shows as garbled Windows-1252 characters.
    const bool beyondAscii = std::any_of(
        text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    // Windows-1252 text whose high bytes happen to form valid UTF-8 is reported the same way,
    // since the two cannot be told apart here.
    if (beyondAscii && text::IsValidUtf8(text)) {
        return "ist UTF-8 ohne Markierung und wird falsch angezeigt.";
    }
    return "";
}

std::string codeFileProblem(std::string_view text) {
    // The mark decides the rules: after the UTF-8 mark the rest must be valid UTF-8, after the
    // UTF-16 mark nothing more is checked, and without a mark the ANSI rules apply.
    if (text.starts_with(kUtf8Mark)) {
        return text::IsValidUtf8(text.substr(kUtf8Mark.size()))
                   ? ""
                   : "ist als UTF-8 markiert, aber kein gültiges UTF-8.";
    }
    if (text.starts_with(kUtf16Mark)) {
        return "";
    }
    return ansiProblem(text);
}

std::string listProblem(std::string_view text) {
    // Lists take no mark, because its bytes would be read as part of the first line; otherwise
    // they follow the rules of an unmarked code file.
    if (text.starts_with(kUtf8Mark) || text.starts_with(kUtf16Mark)) {
        return "beginnt mit einer Byte-Order-Markierung, die zum ersten Namen würde.";
    }
    return ansiProblem(text);
}

class Checker {
public:
    explicit Checker(bool repair) : m_repair(repair) {}

    std::vector<Finding> run() {
        const std::string index = library::CategoryIndexPath();
        // A missing category index is reported, and created empty on repair; an unreadable one
        // then gives checkList no names, so only the scan for unlisted files is left.
        if (!QFileInfo(text::DiskPath(index)).isFile()) {
            report(index, "Die Liste der Kategorien fehlt.", m_repair && writeEmpty(index));
        }
        const std::vector<std::string> categories = checkList(index);
        std::set<std::string> listed(categories.begin(), categories.end());
        for (const std::string& category : listed) {
            checkCategory(category);
        }
        findUnlisted(listed);
        return std::move(m_findings);
    }

private:
    void report(std::string_view ansiPath, std::string text, bool repaired = false) {
        m_findings.push_back({text::DiskPath(ansiPath).toStdString(), std::move(text), repaired});
    }

    // A file that no index lists, unless it is none of the library's.
    void reportUnlisted(std::string_view ansiPath, std::string text) {
        // Both sides of the lock file comparison in IsLocalFile go through text::DiskPath, so the
        // paths match in the same form.
        if (!IsLocalFile(text::DiskPath(ansiPath).toStdString())) {
            report(ansiPath, std::move(text));
        }
    }

    bool writeEmpty(std::string_view ansiPath) {
        return files::ReplaceFile(text::DiskPath(ansiPath), "");
    }

    bool createFolder(std::string_view ansiPath) { return QDir().mkpath(text::DiskPath(ansiPath)); }

    // The names of an index, after its repeated and unsorted lines were reported (and mended).
    std::vector<std::string> checkList(std::string_view path) {
        const std::optional<std::string> bytes = files::ReadWholeFile(text::DiskPath(path));
        // An unreadable list gives no names and no finding here; callers report a missing list
        // before calling.
        if (!bytes) {
            return {};
        }
        if (const std::string problem = listProblem(*bytes); !problem.empty()) {
            report(path, "Die Datei " + problem);
        }
        std::vector<std::string> names = library::SplitNameList(*bytes);
        std::vector<std::string> distinct;
        std::vector<std::string> repeated;
        std::set<std::string> seen;
        for (const std::string& name : names) {
            // The first occurrence is kept and each later one is counted as a repeat: lines B, A,
            // B give distinct B, A and repeated B.
            if (seen.insert(name).second) {
                distinct.push_back(name);
            } else {
                repeated.push_back(name);
            }
        }
        // The order is tested on all lines, repeats included; std::is_sorted accepts equal
        // neighbours, so A, A counts as sorted and is only reported as a repeat.
        const bool sorted = std::is_sorted(
            names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return text::LessFoldingAtoZ(a, b); });
        // One rewrite mends both problems, so all of this list's findings share its outcome; an
        // encoding problem is never rewritten and stays open.
        const bool repaired = m_repair && (!repeated.empty() || !sorted) &&
                              library::WriteSortedNameList(path, distinct);
        for (const std::string& name : repeated) {
            report(path, "Der Name " + Named(name) + " steht mehrmals in der Liste.", repaired);
        }
        if (!sorted) {
            report(path, "Die Liste ist nicht sortiert.", repaired);
        }
        // The names come back in file order without repeats, whether or not the file was
        // rewritten.
        return distinct;
    }

    void checkCategory(const std::string& category) {
        const std::string index = library::CategoryIndexPath();
        // A refused name ends this category's check before any path is built from it, so its
        // folders and code index are neither checked nor created.
        if (!library::IsSafeCategoryName(category)) {
            report(index,
                   "Der Name " + Named(category) + " ist für eine Kategorie nicht erlaubt: " +
                       OneLine(library::NameProblemText(library::CheckCategoryName(category))));
            return;
        }
        for (const std::string& folder :
             {*library::CategoryCodeFolder(category), *library::CategoryLinkFolder(category)}) {
            if (!QFileInfo(text::DiskPath(folder)).isDir()) {
                report(folder, "Der Ordner der Kategorie " + Named(category) + " fehlt.",
                       m_repair && createFolder(folder));
            }
        }
        const std::string codeIndex = *library::CodeIndexPath(category);
        if (!QFileInfo(text::DiskPath(codeIndex)).isFile()) {
            report(codeIndex, "Die Liste der Codes der Kategorie " + Named(category) + " fehlt.",
                   m_repair && writeEmpty(codeIndex));
        }
        const std::vector<std::string> titles = checkList(codeIndex);
        std::set<std::string> listed(titles.begin(), titles.end());
        for (const std::string& title : titles) {
            checkCode(category, title);
        }
        findUnlistedFiles(category, listed);
    }

    void checkCode(const std::string& category, const std::string& title) {
        const std::string codeIndex = *library::CodeIndexPath(category);
        // An unsafe title is reported against the code index that lists it, and no file path is
        // built from it.
        if (!library::IsSafeName(title)) {
            report(codeIndex, "Der Titel " + Named(title) + " ist nicht erlaubt: " +
                                  OneLine(library::NameProblemText(library::CheckName(title))));
            return;
        }
        const std::string codeFile = *library::CodeFilePath(category, title);
        const std::optional<std::string> code = files::ReadWholeFile(text::DiskPath(codeFile));
        // A missing code file is only reported and never created, unlike a missing link file
        // below.
        if (!code) {
            report(codeFile,
                   "Der Code " + Named(title) + " ist eingetragen, aber seine " + "Datei fehlt.");
        } else if (const std::string problem = codeFileProblem(*code); !problem.empty()) {
            report(codeFile, "Die Codedatei " + problem);
        }
        const std::string linkFile = *library::LinkFilePath(category, title);
        const std::optional<std::string> links = files::ReadWholeFile(text::DiskPath(linkFile));
        if (!links) {
            report(linkFile, "Die Link-Datei des Codes " + Named(title) + " fehlt.",
                   m_repair && writeEmpty(linkFile));
        } else {
            if (const std::string problem = listProblem(*links); !problem.empty()) {
                report(linkFile, "Die Link-Datei " + problem);
            }
            // Link lines come in pairs of command and link, so an odd count means the last command
            // lacks its link; this is not repaired.
            if (library::SplitNameList(*links).size() % 2 != 0) {
                report(linkFile,
                       "Die Link-Datei hat eine ungerade Zahl von Zeilen: dem letzten Befehl "
                       "fehlt sein Link.");
            }
        }
    }

    // Code files and link files in the category's folders that its index does not list.
    void findUnlistedFiles(const std::string& category, const std::set<std::string>& listed) {
        // The title is the file name minus the extension; files without that extension never count
        // as unlisted.
        const auto unlisted = [&listed](const QString& file, const char* extension) {
            const std::string name = text::FromQString(file);
            const std::string title = name.substr(0, name.size() - std::strlen(extension));
            return name.ends_with(extension) && !listed.contains(title);
        };
        const std::string codeFolder = *library::CategoryCodeFolder(category);
        for (const QString& file : QDir(text::DiskPath(codeFolder)).entryList(QDir::Files)) {
            if (unlisted(file, ".pb")) {
                reportUnlisted(codeFolder + "\\" + text::FromQString(file),
                               "Die Codedatei ist in keiner Liste eingetragen.");
            }
        }
        const std::string linkFolder = *library::CategoryLinkFolder(category);
        for (const QString& file : QDir(text::DiskPath(linkFolder)).entryList(QDir::Files)) {
            if (unlisted(file, ".ini")) {
                reportUnlisted(linkFolder + "\\" + text::FromQString(file),
                               "Die Link-Datei gehört zu keinem eingetragenen Code.");
            }
        }
    }

    // Code files, code indexes and link files of no listed category.
    void findUnlisted(const std::set<std::string>& categories) {
        // Every *.ini here except Kategorien.ini is taken as the code index of the category that
        // its name gives once ".ini" is cut off.
        const std::string settings(library::kSettingsFolder);
        const QDir settingsFolder(text::DiskPath(settings));
        for (const QString& file : settingsFolder.entryList({"*.ini"}, QDir::Files)) {
            const std::string name = text::FromQString(file);
            const std::string category = name.substr(0, name.size() - 4);
            if (name != "Kategorien.ini" && !categories.contains(category)) {
                reportUnlisted(settings + "\\" + name,
                               "Die Liste gehört zu keiner eingetragenen Kategorie.");
            }
        }
        // The link folders of listed categories were already scanned by findUnlistedFiles, so only
        // the others are looked at here, and every .ini in them is reported.
        for (const QString& folder : settingsFolder.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const std::string category = text::FromQString(folder);
            if (categories.contains(category)) {
                continue;
            }
            const std::string path = settings + "\\" + category;
            for (const QString& file :
                 QDir(text::DiskPath(path)).entryList({"*.ini"}, QDir::Files)) {
                reportUnlisted(path + "\\" + text::FromQString(file),
                               "Die Link-Datei gehört zu keinem eingetragenen Code.");
            }
        }

        const QDir codes(text::DiskPath(library::kCodesFolder));
        // A .pb directly in the codes folder lies in no category's folder, so each one is reported
        // unless IsLocalFile claims it.
        for (const QString& file : codes.entryList({"*.pb"}, QDir::Files)) {
            reportUnlisted(std::string(library::kCodesFolder) + "\\" + text::FromQString(file),
                           "Die Codedatei ist in keiner Liste eingetragen.");
        }
        for (const QString& folder : codes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const std::string category = text::FromQString(folder);
            if (categories.contains(category)) {
                continue;
            }
            const std::string path = std::string(library::kCodesFolder) + "\\" + category;
            for (const QString& file :
                 QDir(text::DiskPath(path)).entryList({"*.pb"}, QDir::Files)) {
                reportUnlisted(path + "\\" + text::FromQString(file),
                               "Die Codedatei ist in keiner Liste eingetragen.");
            }
        }
    }

    bool m_repair;
    std::vector<Finding> m_findings;
};

}  // namespace

CheckReport CheckLibrary(bool repair) {
    // A repair rewrites what the check read, so no other writer may come in between.
    std::optional<library::LibraryLock> lock;
    // Without repair no lock is taken; the short-circuit on repair below keeps the empty optional
    // from being dereferenced.
    if (repair) {
        lock.emplace();
    }
    CheckReport report;
    report.repairsWaitedInVain = repair && !lock->mayWrite();
    // When the lock could not be had, the check still runs in full but read-only, so findings are
    // listed and none is marked repaired.
    report.findings = Checker(repair && lock->mayWrite()).run();
    // With no settings folder, IsLibraryLockable is not asked and the report counts as lockable,
    // so the caller gives no hint.
    report.lockable = !QFileInfo(text::DiskPath(library::kSettingsFolder)).isDir() ||
                      library::IsLibraryLockable();
    return report;
}

}  // namespace tools
