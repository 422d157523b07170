/*
 * Turns the library's ANSI names and message texts into UTF-8 for the terminal, and maps each
 * failure value of publishing and importing to one German sentence. Named and OneLine are the
 * building blocks that these texts and LibraryCheck use for names and for reused message-box
 * texts.
 */
#include "Messages.h"

#include "common/text/AnsiText.h"
#include "library/NameCheck.h"
#include "submission/SubmissionFile.h"

#include <algorithm>

namespace tools {

std::string Named(std::string_view ansi) {
    return "\"" + text::AnsiToUtf8(ansi) + "\"";
}

std::string OneLine(std::string_view ansi) {
    std::string utf8 = text::AnsiToUtf8(ansi);
    std::replace(utf8.begin(), utf8.end(), '\r', ' ');
    // Each pair of apostrophes becomes one quote and the search resumes just after it, so a''b''
    // becomes a"b", and three apostrophes become a quote followed by one apostrophe.
    for (std::size_t quote = utf8.find("''"); quote != std::string::npos;
         quote = utf8.find("''", quote + 1)) {
        utf8.replace(quote, 2, "\"");
    }
    return utf8;
}

std::string PublishFailureText(const PublishResult& result, const PublishOptions& options) {
    // What path names depends on the failure: the program folder, the update folder, or the file
    // or folder at which the step stopped.
    const std::string& path = result.path;
    switch (result.failure) {
        case PublishFailure::None:
            return {};
        case PublishFailure::NoProgramFolder:
            return "Der Programmordner " + path + " ist kein Ordner.";
        case PublishFailure::TargetInProgram:
            return "Das Update in " + path + " läge im Programmordner " + options.programFolder +
                   " und würde beim nächsten Mal mitveröffentlicht; bitte einen ZIELORDNER "
                   "außerhalb des Programmordners wählen.";
        case PublishFailure::ProgramInTarget:
            return "Der Programmordner " + path + " liegt im Ordner des Updates " +
                   UpdateFolder(options) + "; bitte einen anderen ZIELORDNER wählen.";
        case PublishFailure::NameOutsideCodePage:
            return "Der Dateiname " + path +
                   " enthält Zeichen, die es in Windows-1252 nicht gibt; das Update kann ihn "
                   "nicht nennen.";
        case PublishFailure::NameNotIndexable:
            return "Der Dateiname " + path + " kann nicht im Index stehen.";
        case PublishFailure::FolderNotCreated:
            return "Der Ordner " + path + " kann nicht angelegt werden.";
        case PublishFailure::FileTooLarge:
            return "Die Datei " + path + " ist größer als 2 GB.";
        case PublishFailure::FileNotCopied:
            return "Die Datei " + path + " kann nicht nach " + UpdateFolder(options) +
                   " kopiert werden.";
        case PublishFailure::CopyNotReadable:
            return "Die Datei " + path + " kann nicht gelesen werden.";
        case PublishFailure::IndexNotWritten:
            return "Die Index.ini kann in " + path + " nicht geschrieben werden.";
        case PublishFailure::SignerNotStarted:
            // The two signing failures use no path, since they concern the minisign run rather
            // than a file of the update.
            return "minisign kann nicht gestartet werden; ist es installiert?";
        case PublishFailure::SigningFailed:
            return "minisign konnte die Index.ini nicht signieren.";
    }
    // Reached only for a value outside the enumerators, which gets no text.
    return {};
}

std::string ImportFailureText(ImportResult result, std::string_view title,
                              std::string_view category) {
    switch (result) {
        case ImportResult::Imported:
            return {};
        case ImportResult::NoCode:
            return "Die Einreichung enthält keinen Code.";
        case ImportResult::CategoryNotListed:
            return "Die Kategorie " + Named(category) + " gibt es in der Bibliothek nicht.";
        case ImportResult::CategoryUnfit:
            // The reason comes from the same name check the library uses, turned into one line of
            // UTF-8.
            return "Die Kategorie " + Named(category) + " kann keine Codes aufnehmen: " +
                   OneLine(library::NameProblemText(library::CheckCategoryName(category)));
        case ImportResult::TitleUnfit:
            return "Der Titel " + Named(title) + " ist nicht erlaubt: " +
                   OneLine(library::NameProblemText(library::CheckName(title)));
        case ImportResult::AlreadyListed:
            return "Der Code " + Named(title) + " ist in der Kategorie " + Named(category) +
                   " bereits vorhanden; mit --ersetzen wird er ersetzt.";
        case ImportResult::NotStored:
            return "Der Code " + Named(title) +
                   " konnte nicht gespeichert werden; die Bibliothek ist unverändert.";
    }
    return {};
}

std::string UnreadableFileText(std::string_view file) {
    return "Die Datei " + std::string(file) + " kann nicht gelesen werden.";
}

std::string NotASubmissionText(std::string_view file) {
    const auto& labels = submission::kTrailerLabels;
    std::string lines;
    // Joins the labels as a list read aloud: the first bare, the middle ones after a comma and the
    // last after " und ", each quoted with its trailing space, as in ";Autor: ", ... und
    // ";Kategorie: ".
    for (std::size_t i = 0; i < labels.size(); ++i) {
        lines += i == 0 ? "" : (i + 1 < labels.size() ? ", " : " und ");
        lines += "\"" + std::string(labels[i]) + "\"";
    }
    return "Die Datei " + std::string(file) +
           " ist keine Einreichung: ihr fehlen am Ende die Zeilen " + lines + ".";
}

}  // namespace tools
