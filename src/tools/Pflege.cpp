#include "Pflege.h"

#include "LibraryCheck.h"
#include "Messages.h"
#include "Publish.h"
#include "SubmissionImport.h"
#include "common/files/WholeFile.h"
#include "common/text/AnsiText.h"
#include "submission/SubmissionFile.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <optional>

namespace tools {
namespace {

constexpr int kSuccess = 0;
constexpr int kFinding = 1;
constexpr int kWrongUse = 2;
// A publication of many files says how far it got.
constexpr std::size_t kProgressEvery = 200;

constexpr const char* kUsage =
    "Aufruf:\n"
    "  quellhort-pflege veroeffentlichen PROGRAMMORDNER ZIELORDNER --verzeichnis NAME\n"
    "                   [--ohne MUSTER] ... [--signieren SCHLUESSELDATEI]\n"
    "      Legt in ZIELORDNER/vedezorevavaze/NAME/ jede Datei des Programmordners (außer\n"
    "      Konfiguration.ini und Index.ini) und die Index.ini ab, aus denen Vedezorevavaze\n"
    "      aktualisiert. MUSTER schließen Dateien aus (* und ? innerhalb eines Ordners, **\n"
    "      über Ordner hinweg; ein MUSTER ohne / gilt für den Dateinamen). Mit --signieren\n"
    "      signiert minisign die Index.ini mit dem geheimen Schlüssel.\n"
    "  quellhort-pflege einreichung DATEI [--kategorie K] [--ersetzen] PROGRAMMORDNER\n"
    "      Nimmt den Code einer eingereichten Datei unter ihrem Titel in ihre Kategorie (oder\n"
    "      K) auf. Einen vorhandenen Code ersetzt sie nur mit --ersetzen.\n"
    "  quellhort-pflege pruefen [--reparieren] PROGRAMMORDNER\n"
    "      Prüft Listen, Code- und Link-Dateien der Bibliothek und nennt jeden Befund mit\n"
    "      seiner Datei. --reparieren behebt, was gefahrlos geht: sortiert die Listen,\n"
    "      entfernt doppelte Zeilen, legt fehlende Ordner, Listen und Link-Dateien leer an.\n"
    "  quellhort-pflege --help\n";

// Makes the program folder the current directory, as Quellhort does.
bool enterProgramFolder(const std::string& folder, std::ostream& err) {
    if (!QFileInfo(QString::fromStdString(folder)).isDir() ||
        !QDir::setCurrent(QString::fromStdString(folder))) {
        err << "Der Programmordner " << folder << " ist kein Ordner.\n";
        return false;
    }
    return true;
}

int wrongUse(std::ostream& err, const std::string& why) {
    err << why << "\n\n" << kUsage;
    return kWrongUse;
}

// The folder name becomes part of the updater's addresses as it stands, so it must need no
// escaping there.
bool isAddressSegment(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '.' || c == '_' || c == '~';
           });
}

int publish(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    PublishOptions options;
    std::vector<std::string> positional;
    bool folderGiven = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--verzeichnis" && hasValue) {
            options.folder = args[++i];
            folderGiven = true;
        } else if (args[i] == "--ohne" && hasValue) {
            options.excluded.push_back(args[++i]);
        } else if (args[i] == "--signieren" && hasValue) {
            options.signingKeyFile = args[++i];
        } else if (args[i].starts_with("--")) {
            return wrongUse(err, "Unbekannte oder unvollständige Angabe: " + args[i]);
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 2 || !folderGiven) {
        return wrongUse(err,
                        "veroeffentlichen braucht PROGRAMMORDNER, ZIELORDNER und "
                        "--verzeichnis NAME.");
    }
    if (!isAddressSegment(options.folder)) {
        return wrongUse(err,
                        "Der NAME nach --verzeichnis darf nur Buchstaben A-Z, Ziffern und "
                        "- . _ ~ enthalten.");
    }
    options.programFolder = positional[0];
    options.targetFolder = positional[1];
    const PublishResult result = Publish(options, [&err](std::size_t done, std::size_t total) {
        if (done % kProgressEvery == 0) {
            err << done << " von " << total << " Dateien veröffentlicht\n";
        }
    });
    if (result.failure != PublishFailure::None) {
        err << PublishFailureText(result, options) << '\n';
        return kFinding;
    }
    out << "Das Update liegt in " << UpdateFolder(options) << ".\n";
    return kSuccess;
}

int importSubmission(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::optional<std::string> otherCategory;
    bool replace = false;
    std::vector<std::string> positional;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--ersetzen") {
            replace = true;
        } else if (args[i] == "--kategorie" && i + 1 < args.size()) {
            otherCategory = common::utf8ToAnsiExactly(args[++i]);
            if (!otherCategory) {
                return wrongUse(err, "Die Kategorie enthält Zeichen, die Quellhort nicht kennt.");
            }
        } else if (args[i].starts_with("--")) {
            return wrongUse(err, "Unbekannte Angabe: " + args[i]);
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 2) {
        return wrongUse(err, "einreichung braucht DATEI und PROGRAMMORDNER.");
    }
    const QString file = QFileInfo(QString::fromStdString(positional[0])).absoluteFilePath();
    if (!enterProgramFolder(positional[1], err)) {
        return kFinding;
    }
    const std::optional<std::string> bytes = common::ReadWholeFile(file);
    if (!bytes) {
        err << UnreadableFileText(file.toStdString()) << '\n';
        return kFinding;
    }
    const std::optional<submission::SubmissionContent> content =
        submission::ParseSubmission(*bytes);
    if (!content) {
        err << NotASubmissionText(file.toStdString()) << '\n';
        return kFinding;
    }
    const std::string targetCategory = otherCategory.value_or(content->entries.category);
    const ImportResult result = ImportSubmission(*content, targetCategory, replace);
    if (result != ImportResult::Imported) {
        err << ImportFailureText(result, content->entries.title, targetCategory) << '\n';
        return kFinding;
    }
    out << "Der Code wurde in die Bibliothek aufgenommen.\n";
    return kSuccess;
}

int checkLibrary(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    bool repair = false;
    std::vector<std::string> positional;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--reparieren") {
            repair = true;
        } else if (args[i].starts_with("--")) {
            return wrongUse(err, "Unbekannte Angabe: " + args[i]);
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 1) {
        return wrongUse(err, "pruefen braucht den PROGRAMMORDNER.");
    }
    if (!enterProgramFolder(positional[0], err)) {
        return kFinding;
    }
    int open = 0;
    for (const Finding& finding : CheckLibrary(repair)) {
        out << finding.file << ": " << finding.text << (finding.repaired ? " (behoben)" : "")
            << '\n';
        open += finding.repaired ? 0 : 1;
    }
    if (open == 0) {
        out << "Die Bibliothek ist in Ordnung.\n";
        return kSuccess;
    }
    out << open << (open == 1 ? " Befund" : " Befunde") << " offen.\n";
    return kFinding;
}

}  // namespace

int RunPflege(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    if (arguments.empty()) {
        return wrongUse(err, "Es fehlt, was getan werden soll.");
    }
    const std::string& command = arguments[0];
    if (command == "--help" || command == "-h" || command == "hilfe") {
        out << kUsage;
        return kSuccess;
    }
    if (command == "veroeffentlichen") {
        return publish(arguments, out, err);
    }
    if (command == "einreichung") {
        return importSubmission(arguments, out, err);
    }
    if (command == "pruefen") {
        return checkLibrary(arguments, out, err);
    }
    return wrongUse(err, "Unbekannter Befehl: " + command);
}

}  // namespace tools
