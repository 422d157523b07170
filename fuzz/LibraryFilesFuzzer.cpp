// The library's files: any bytes read as a name list and a link file; appending, removing and
// sorting keep exactly the names they should; a path built from any name stays in its folder.

#include "FuzzInput.h"
#include "common/text/AnsiText.h"
#include "library/LibraryPaths.h"
#include "library/NameCheck.h"
#include "library/Store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

using fuzz::Check;

void writeList(std::string_view bytes) {
    QFile file(QStringLiteral("Einstellungen/Liste.ini"));
    Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

bool holdsLineEnd(std::string_view name) {
    return name.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// A built path must be exactly folder + "\" + the names + extension, with names that cannot
// climb out or reach into another folder, and must stay below the folder on disk too.
void checkPath(const std::optional<std::string>& path, std::string_view folder,
               std::initializer_list<std::string_view> names, std::string_view extension) {
    if (!path) {
        return;
    }
    std::string expected(folder);
    for (std::string_view name : names) {
        Check(library::IsSafeName(name));
        Check(name != "." && name != ".." && name.find_first_of("\\/") == std::string_view::npos);
        expected.append("\\").append(name);
    }
    expected.append(extension);
    Check(*path == expected);
    const QString clean = QDir::cleanPath(text::DiskPath(*path));
    Check(clean.startsWith(text::DiskPath(folder) + "/"));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // In memory: every replaced file is flushed to disk, which a disk would make slow.
    static QTemporaryDir folder(QStringLiteral("/dev/shm/qh-fuzz-XXXXXX"));
    QDir::setCurrent(folder.path());
    QDir().mkpath(QStringLiteral("Einstellungen"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const std::string list(input.piece());
    const std::string name(input.piece());
    const std::string category(input.piece());
    const std::string title(input.rest());

    writeList(list);
    const Names names = library::ReadNameList("Einstellungen\\Liste.ini");
    const std::vector<library::CommandLink> links =
        library::ReadCommandLinks("Einstellungen\\Liste.ini");
    Check(links.size() == (names.size() + 1) / 2);

    if (!holdsLineEnd(name)) {
        Check(library::AppendName("Einstellungen\\Liste.ini", name));
        Names appended = names;
        appended.push_back(name);
        Check(library::ReadNameList("Einstellungen\\Liste.ini") == appended);

        Check(library::RemoveName("Einstellungen\\Liste.ini", "Einstellungen\\Liste.tmp", name));
        Names removed = names;
        std::erase(removed, name);
        Check(library::ReadNameList("Einstellungen\\Liste.ini") == removed);
        Check(!QFile::exists(QStringLiteral("Einstellungen/Liste.tmp")));
    }

    writeList(list);
    Check(library::SortNameList("Einstellungen\\Liste.ini"));
    Names sorted = names;
    std::stable_sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
        return text::LessFoldingAtoZ(a, b);
    });
    Check(library::ReadNameList("Einstellungen\\Liste.ini") == sorted);

    checkPath(library::CodeFilePath(category, title), "Codes", {category, title}, ".pb");
    checkPath(library::LinkFilePath(category, title), "Einstellungen", {category, title}, ".ini");
    checkPath(library::CodeIndexPath(category), "Einstellungen", {category}, ".ini");
    checkPath(library::CategoryCodeFolder(category), "Codes", {category}, "");
    if (library::IsSafeCategoryName(category)) {
        Check(library::IsSafeName(category));
        Check(!text::EqualsFoldingAtoZ(category, "Kategorien"));
    }
    return 0;
}
