/*
 * Runs the maintainers' command line: RunPflege picks the command from the first argument and
 * hands all arguments to publish, importSubmission or checkLibrary. Each command parses its
 * options through readArguments and checks what the parser cannot. importSubmission and
 * checkLibrary also make the program folder the current directory before they touch the library,
 * and then each command calls its operation. Results go to out, reasons and progress go to err,
 * and the return value is one of three exit codes.
 */
#include "Pflege.h"

#include "LibraryCheck.h"
#include "Messages.h"
#include "Publish.h"
#include "SubmissionImport.h"
#include "common/files/WholeFile.h"
#include "common/text/AnsiText.h"
#include "submission/SubmissionFile.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace tools {
namespace {

// Exit codes: 0 when all went well, 1 when the operation ran into a problem or left findings open,
// and 2 when the command line itself was wrong and the usage was printed.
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
    "      Konfiguration.ini, Index.ini und Sicherungen/) und die Index.ini ab, aus denen\n"
    "      Vedezorevavaze aktualisiert. MUSTER schließen Dateien aus (* und ? innerhalb\n"
    "      eines Ordners, ** über Ordner hinweg; ein MUSTER ohne / gilt für den Dateinamen).\n"
    "      Mit --signieren signiert minisign die Index.ini mit dem geheimen Schlüssel.\n"
    "      Dateien, die eine frühere Veröffentlichung dort nannte und diese nicht mehr,\n"
    "      werden entfernt.\n"
    "      ZIELORDNER darf nicht im PROGRAMMORDNER liegen.\n"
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
    // The folder test comes first, so a missing folder gets the same message as one that cannot be
    // entered; setCurrent changes the whole process's directory, on which CheckLibrary's relative
    // paths depend.
    if (!QFileInfo(QString::fromStdString(folder)).isDir() ||
        !QDir::setCurrent(QString::fromStdString(folder))) {
        err << "Der Programmordner " << folder << " ist kein Ordner.\n";
        return false;
    }
    return true;
}

int wrongUse(std::ostream& err, const std::string& why) {
    // The usage follows the reason after a blank line, always on err.
    err << why << "\n\n" << kUsage;
    return kWrongUse;
}

// The argument the parser refused: the first that names an unknown option or gives an option a
// value it does not take, else the last one, an option whose value is missing.
QString refusedArgument(const QCommandLineParser& parser, const QList<QCommandLineOption>& options,
                        const QStringList& arguments) {
    const QStringList unknown = parser.unknownOptionNames();
    // arguments[0] is the command, which the parser takes as the program name, so the scan starts
    // after it and stops at "--" as the parser does.
    for (const QString& argument : arguments.mid(1)) {
        if (argument == QStringLiteral("--")) {
            break;
        }
        if (!argument.startsWith('-') || argument == QStringLiteral("-")) {
            continue;
        }
        // One or two leading dashes are stripped, since single-dash words are parsed as long
        // options too; for --reparieren=ja the name is reparieren, and because that option takes
        // no value, this argument is the one refused.
        const QString name = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
        const QString optionName = name.section('=', 0, 0);
        const bool flagWithValue =
            name.contains('=') &&
            std::any_of(options.begin(), options.end(), [&](const QCommandLineOption& option) {
                return option.valueName().isEmpty() && option.names().contains(optionName);
            });
        if (unknown.contains(optionName) || flagWithValue) {
            return argument;
        }
    }
    // Otherwise the refusal is taken to be a missing value, which only the last argument can lack,
    // as with a trailing --kategorie.
    return arguments.last();
}

// Reads the arguments of a command (arguments[0]) with its options. Each option may come
// anywhere, also as "--name=value"; "--" makes the rest positional. On wrong use, says so and
// gives nullopt.
std::optional<QStringList> readArguments(QCommandLineParser& parser,
                                         const QList<QCommandLineOption>& options,
                                         const std::vector<std::string>& arguments,
                                         std::ostream& err) {
    // With this mode -ohne is read as --ohne, not as the letters o, h, n and e.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(options);
    QStringList list;
    for (const std::string& argument : arguments) {
        list.append(QString::fromStdString(argument));
    }
    // parse is used rather than process, so a wrong command line returns here with the usage
    // instead of the parser ending the program.
    if (!parser.parse(list)) {
        wrongUse(err, "Unbekannte oder unvollständige Angabe: " +
                          refusedArgument(parser, options, list).toStdString());
        return std::nullopt;
    }
    return parser.positionalArguments();
}

// The folder name becomes part of the updater's addresses as it stands, so it must need no
// escaping there.
bool isAddressSegment(const std::string& name) {
    // Only letters, digits and - . _ ~ are allowed, the characters a URL path segment carries
    // without percent-encoding; . and .. are refused because they would move up a level or stay in
    // the address's folder.
    return !name.empty() && name != "." && name != ".." &&
           std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '.' || c == '_' || c == '~';
           });
}

int publish(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const QCommandLineOption folder(QStringLiteral("verzeichnis"), {}, QStringLiteral("NAME"));
    const QCommandLineOption excluded(QStringLiteral("ohne"), {}, QStringLiteral("MUSTER"));
    const QCommandLineOption signingKey(QStringLiteral("signieren"), {},
                                        QStringLiteral("SCHLUESSELDATEI"));
    QCommandLineParser parser;
    const std::optional<QStringList> positional =
        readArguments(parser, {folder, excluded, signingKey}, args, err);
    if (!positional) {
        return kWrongUse;
    }
    // Exactly two positionals and the folder name are required; --ohne may repeat and --signieren
    // may be left out.
    if (positional->size() != 2 || !parser.isSet(folder)) {
        return wrongUse(err,
                        "veroeffentlichen braucht PROGRAMMORDNER, ZIELORDNER und "
                        "--verzeichnis NAME.");
    }
    PublishOptions options;
    options.folder = parser.value(folder).toStdString();
    if (!isAddressSegment(options.folder)) {
        return wrongUse(err,
                        "Der NAME nach --verzeichnis darf nur Buchstaben A-Z, Ziffern und "
                        "- . _ ~ enthalten.");
    }
    for (const QString& pattern : parser.values(excluded)) {
        options.excluded.push_back(pattern.toStdString());
    }
    // An unset --signieren gives an empty string here.
    options.signingKeyFile = parser.value(signingKey).toStdString();
    options.programFolder = positional->at(0).toStdString();
    options.targetFolder = positional->at(1).toStdString();
    // Progress goes to err every 200 files, which keeps out free for the final line.
    const PublishResult result = Publish(options, [&err](std::size_t done, std::size_t total) {
        if (done % kProgressEvery == 0) {
            err << done << " von " << total << " Dateien veröffentlicht\n";
        }
    });
    if (result.failure != PublishFailure::None) {
        err << PublishFailureText(result, options) << '\n';
        // A failed publication is a finding, exit 1, not wrong use, since the command line itself
        // was accepted.
        return kFinding;
    }
    out << "Das Update liegt in " << UpdateFolder(options) << ".\n";
    return kSuccess;
}

int importSubmission(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const QCommandLineOption category(QStringLiteral("kategorie"), {}, QStringLiteral("K"));
    const QCommandLineOption replace(QStringLiteral("ersetzen"));
    QCommandLineParser parser;
    const std::optional<QStringList> positional =
        readArguments(parser, {category, replace}, args, err);
    if (!positional) {
        return kWrongUse;
    }
    std::optional<std::string> otherCategory;
    if (parser.isSet(category)) {
        // The category is given in UTF-8 and converted to the library's ANSI text; a character
        // with no exact ANSI counterpart is wrong use, and this is checked before the positional
        // count.
        otherCategory = text::Utf8ToAnsiExactly(parser.value(category).toStdString());
        if (!otherCategory) {
            return wrongUse(err, "Die Kategorie enthält Zeichen, die Quellhort nicht kennt.");
        }
    }
    if (positional->size() != 2) {
        return wrongUse(err, "einreichung braucht DATEI und PROGRAMMORDNER.");
    }
    // The file is made absolute before the program folder becomes the current directory, so a
    // relative DATEI is found from where the command was called.
    const QString file = QFileInfo(positional->at(0)).absoluteFilePath();
    if (!enterProgramFolder(positional->at(1).toStdString(), err)) {
        return kFinding;
    }
    const std::optional<std::string> bytes = files::ReadWholeFile(file);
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
    // --kategorie overrides the category named in the submission's trailer; the title always comes
    // from the trailer.
    const std::string targetCategory = otherCategory.value_or(content->entries.category);
    const ImportResult result = ImportSubmission(*content, targetCategory, parser.isSet(replace));
    if (result != ImportResult::Imported) {
        err << ImportFailureText(result, content->entries.title, targetCategory) << '\n';
        return kFinding;
    }
    out << "Der Code wurde in die Bibliothek aufgenommen.\n";
    return kSuccess;
}

int checkLibrary(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const QCommandLineOption repair(QStringLiteral("reparieren"));
    QCommandLineParser parser;
    const std::optional<QStringList> positional = readArguments(parser, {repair}, args, err);
    if (!positional) {
        return kWrongUse;
    }
    if (positional->size() != 1) {
        return wrongUse(err, "pruefen braucht den PROGRAMMORDNER.");
    }
    if (!enterProgramFolder(positional->at(0).toStdString(), err)) {
        return kFinding;
    }
    const CheckReport report = CheckLibrary(parser.isSet(repair));
    // Only unrepaired findings count: with 3 findings of which 2 were mended, the line reads "1
    // Befund offen." and the exit code is 1.
    int open = 0;
    for (const Finding& finding : report.findings) {
        out << finding.file << ": " << finding.text << (finding.repaired ? " (behoben)" : "")
            << '\n';
        open += finding.repaired ? 0 : 1;
    }
    // The lock warning goes to err, while the lockability hint goes to out next to the findings.
    if (report.repairsWaitedInVain) {
        err << "Die Bibliothek wird gerade von einem anderen Programm geändert; es wurde nichts "
               "behoben.\n";
    }
    if (!report.lockable) {
        out << "Hinweis: Hier lässt sich die Bibliothek nicht sperren (etwa auf einer "
               "Netzwerkfreigabe ohne Dateisperren); gleichzeitige Änderungen können einander "
               "überschreiben.\n";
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
    // Help is a command in its own right and succeeds with the usage on out, unlike wrong use,
    // which prints it on err.
    if (command == "--help" || command == "-h" || command == "hilfe") {
        out << kUsage;
        return kSuccess;
    }
    if (command == "veroeffentlichen") {
        // Each command gets the whole list with its own name first, as readArguments expects.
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
