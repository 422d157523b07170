#include "SubmissionImport.h"

#include "Messages.h"
#include "common/files/WholeFile.h"
#include "common/text/AnsiText.h"
#include "library/CodeStore.h"
#include "library/LibraryPaths.h"
#include "library/NameCheck.h"
#include "library/Store.h"
#include "submission/SubmissionFile.h"

#include <QString>

#include <vector>

namespace tools {

std::string ImportSubmission(const std::string& fileOnDisk, const ImportOptions& options) {
    const std::optional<std::string> bytes =
        common::ReadWholeFile(QString::fromStdString(fileOnDisk));
    if (!bytes) {
        return "Die Datei " + fileOnDisk + " kann nicht gelesen werden.";
    }
    const std::optional<submission::SubmissionContent> submission =
        submission::ParseSubmission(*bytes);
    if (!submission) {
        return "Die Datei " + fileOnDisk +
               " ist keine Einreichung: ihr fehlen am Ende die Zeilen \";Autor: \", "
               "\";E-Mail-Adresse: \", \";Titel: \" und \";Kategorie: \".";
    }
    if (submission->code.empty()) {
        return "Die Einreichung enthält keinen Code.";
    }
    const std::string& title = submission->entries.title;
    const std::string category = options.category.value_or(submission->entries.category);
    if (!library::IsNameListed(library::CategoryIndexPath(), category)) {
        return "Die Kategorie " + Named(category) + " gibt es in der Bibliothek nicht.";
    }
    if (!library::IsSafeCategoryName(category)) {
        return "Die Kategorie " + Named(category) + " kann keine Codes aufnehmen: " +
               OneLine(library::NameProblemText(library::CheckCategoryName(category)));
    }
    if (!library::IsSafeName(title)) {
        return "Der Titel " + Named(title) + " ist nicht erlaubt: " +
               OneLine(library::NameProblemText(library::CheckName(title)));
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
