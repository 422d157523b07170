#include "SubmissionImport.h"

#include "Messages.h"
#include "common/files/WholeFile.h"
#include "common/text/AnsiText.h"
#include "library/CodeStore.h"
#include "library/LibraryPaths.h"
#include "library/NameCheck.h"
#include "library/Store.h"

#include <QString>

#include <array>
#include <vector>

namespace tools {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::array<std::string_view, 4> kLabels = {
    ";Autor: ", ";E-Mail-Adresse: ", ";Titel: ", ";Kategorie: "};

}  // namespace

std::optional<Submission> ParseSubmission(std::string_view bytes) {
    // The four labelled lines close the file, each ended by CR LF; the code ends with the CR LF
    // in front of them.
    std::array<std::string_view, 4> values;
    std::string_view rest = bytes;
    for (std::size_t i = kLabels.size(); i-- > 0;) {
        if (!rest.ends_with(kLineEnd)) {
            return std::nullopt;
        }
        rest.remove_suffix(kLineEnd.size());
        const std::size_t lineStart = rest.rfind(kLineEnd);
        const std::size_t start = lineStart == std::string_view::npos ? 0 : lineStart + 2;
        const std::string_view line = rest.substr(start);
        if (!line.starts_with(kLabels[i])) {
            return std::nullopt;
        }
        values[i] = line.substr(kLabels[i].size());
        rest = rest.substr(0, start);
    }
    if (!rest.ends_with(kLineEnd)) {
        return std::nullopt;
    }
    rest.remove_suffix(kLineEnd.size());
    return Submission{std::string(rest), std::string(values[0]), std::string(values[1]),
                      std::string(values[2]), std::string(values[3])};
}

std::string ImportSubmission(const std::string& fileOnDisk, const ImportOptions& options) {
    const std::optional<std::string> bytes =
        common::ReadWholeFile(QString::fromStdString(fileOnDisk));
    if (!bytes) {
        return "Die Datei " + fileOnDisk + " kann nicht gelesen werden.";
    }
    const std::optional<Submission> submission = ParseSubmission(*bytes);
    if (!submission) {
        return "Die Datei " + fileOnDisk +
               " ist keine Einreichung: ihr fehlen am Ende die Zeilen \";Autor: \", "
               "\";E-Mail-Adresse: \", \";Titel: \" und \";Kategorie: \".";
    }
    if (submission->code.empty()) {
        return "Die Einreichung enthält keinen Code.";
    }
    const std::string& title = submission->title;
    const std::string category = options.category.value_or(submission->category);
    if (!library::IsNameListed(library::CategoryIndexPath(), category)) {
        return "Die Kategorie " + Named(category) + " gibt es in der Bibliothek nicht.";
    }
    if (!library::IsSafeCategoryName(category)) {
        return "Die Kategorie " + Named(category) + " kann keine Codes aufnehmen: " +
               OneLine(library::CategoryNameRefusalReason(category));
    }
    if (!library::IsSafeName(title)) {
        return "Der Titel " + Named(title) +
               " ist nicht erlaubt: " + OneLine(library::NameRefusalReason(title));
    }
    std::vector<library::CommandLink> links;
    if (library::IsCodeListed(category, title)) {
        if (!options.replace) {
            return "Der Code " + Named(title) + " ist in der Kategorie " + Named(category) +
                   " bereits vorhanden; mit --ersetzen wird er ersetzt.";
        }
        links = library::ReadCommandLinks(*library::LinkFilePath(category, title));
    }
    switch (library::StoreCode(category, title, submission->code, links)) {
        case library::StoreCodeResult::Stored:
            return "";
        case library::StoreCodeResult::UnsafeCategory:  // refused above
        case library::StoreCodeResult::UnsafeTitle:
        case library::StoreCodeResult::WriteFailed:
            break;
    }
    return "Der Code " + Named(title) +
           " konnte nicht gespeichert werden; die Bibliothek ist unverändert.";
}

}  // namespace tools
