#include "Publish.h"

#include "common/files/FileReplacement.h"
#include "common/text/AnsiText.h"
#include "updater/FileFingerprint.h"
#include "updater/IndexNames.h"
#include "updater/IndexReader.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>

namespace tools {
namespace {

// Files of the program folder that belong to this installation, not to an update.
constexpr const char* kNeverPublished[] = {"Konfiguration.ini", "Index.ini", "Index.ini.minisig"};
constexpr int kProgressEvery = 200;

// Matches text against a pattern from position p and t on; "*" stops at "/", "**" does not.
bool matchFrom(const std::string& pattern, std::size_t p, const std::string& text, std::size_t t) {
    while (p < pattern.size()) {
        if (pattern[p] == '*') {
            const bool acrossFolders = p + 1 < pattern.size() && pattern[p + 1] == '*';
            const std::size_t rest = p + (acrossFolders ? 2 : 1);
            for (std::size_t end = t;; ++end) {
                if (matchFrom(pattern, rest, text, end)) {
                    return true;
                }
                if (end == text.size() || (!acrossFolders && text[end] == '/')) {
                    return false;
                }
            }
        }
        if (t == text.size() || (pattern[p] == '?' ? text[t] == '/' : pattern[p] != text[t])) {
            return false;
        }
        ++p;
        ++t;
    }
    return t == text.size();
}

struct PublishedFile {
    QString source;    // on disk
    std::string name;  // the index name: ANSI text, backslashes
};

// The files to publish, or a sentence saying which name cannot be one.
std::string collectFiles(const PublishOptions& options, std::vector<PublishedFile>& files) {
    const QDir root(QString::fromStdString(options.programFolder));
    QDirIterator it(root.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const std::string relative = root.relativeFilePath(source).toStdString();
        if (std::find(std::begin(kNeverPublished), std::end(kNeverPublished), relative) !=
                std::end(kNeverPublished) ||
            std::any_of(options.excluded.begin(), options.excluded.end(),
                        [&relative](const std::string& pattern) {
                            return MatchesPattern(pattern, relative);
                        })) {
            continue;
        }
        std::optional<std::string> name = common::utf8ToAnsiExactly(relative);
        if (!name) {
            return "Der Dateiname " + relative +
                   " enthält Zeichen, die es in Windows-1252 nicht gibt; das Update kann ihn "
                   "nicht nennen.";
        }
        std::replace(name->begin(), name->end(), '/', '\\');
        if (!updater::IsSafeIndexName(*name)) {
            return "Der Dateiname " + relative + " kann nicht im Index stehen.";
        }
        files.push_back({source, *name});
    }
    std::sort(files.begin(), files.end(), [](const PublishedFile& a, const PublishedFile& b) {
        return common::lessFoldingAtoZ(a.name, b.name);
    });
    return "";
}

// Where a static web server finds the file that the updater's address names: the address
// encodes each byte of the name as a Latin-1 character in UTF-8, which the server decodes.
QString servedPath(const QString& updateFolder, const std::string& name) {
    std::string path = common::latin1ToUtf8(name);
    std::replace(path.begin(), path.end(), '\\', '/');
    return updateFolder + "/" + QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
}

bool copyFile(const QString& source, const QString& target) {
    QFile input(source);
    if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !input.open(QIODevice::ReadOnly)) {
        return false;
    }
    common::FileReplacement output(target);
    if (!output.open()) {
        return false;
    }
    // Programs stay programs on the server, as they are in the folder.
    output.setNewFileMode(static_cast<mode_t>(QFileInfo(source).isExecutable() ? 0755 : 0644));
    char block[1 << 16];
    for (qint64 got; (got = input.read(block, sizeof block)) > 0;) {
        if (!output.write(std::string_view(block, static_cast<std::size_t>(got)))) {
            return false;
        }
    }
    return input.error() == QFileDevice::NoError && output.commit();
}

std::string signIndex(const QString& index, const std::string& keyFile) {
    QProcess minisign;
    // The key's password, if it has one, is asked for on the terminal.
    minisign.setProcessChannelMode(QProcess::ForwardedChannels);
    minisign.setInputChannelMode(QProcess::ForwardedInputChannel);
    minisign.start(QStringLiteral("minisign"),
                   {"-S", "-s", QString::fromStdString(keyFile), "-m", index});
    if (!minisign.waitForStarted()) {
        return "minisign kann nicht gestartet werden; ist es installiert?";
    }
    minisign.waitForFinished(-1);
    if (minisign.exitStatus() != QProcess::NormalExit || minisign.exitCode() != 0) {
        return "minisign konnte die Index.ini nicht signieren.";
    }
    return "";
}

}  // namespace

bool MatchesPattern(const std::string& pattern, const std::string& relativePath) {
    if (pattern.find('/') == std::string::npos) {
        const std::size_t slash = relativePath.rfind('/');
        return matchFrom(pattern, 0,
                         slash == std::string::npos ? relativePath : relativePath.substr(slash + 1),
                         0);
    }
    return matchFrom(pattern, 0, relativePath, 0);
}

std::string Publish(const PublishOptions& options, std::ostream& progress) {
    if (!QFileInfo(QString::fromStdString(options.programFolder)).isDir()) {
        return "Der Programmordner " + options.programFolder + " ist kein Ordner.";
    }
    std::vector<PublishedFile> files;
    if (std::string failure = collectFiles(options, files); !failure.empty()) {
        return failure;
    }
    const QString updateFolder = QString::fromStdString(options.targetFolder) + "/vedezorevavaze/" +
                                 QString::fromStdString(options.folder);
    if (!QDir().mkpath(updateFolder)) {
        return "Der Ordner " + updateFolder.toStdString() + " kann nicht angelegt werden.";
    }
    std::string index;
    int done = 0;
    for (const PublishedFile& file : files) {
        const QString served = servedPath(updateFolder, file.name);
        if (QFileInfo(file.source).size() > std::numeric_limits<std::int32_t>::max()) {
            return "Die Datei " + file.source.toStdString() + " ist größer als 2 GB.";
        }
        if (!copyFile(file.source, served)) {
            return "Die Datei " + file.source.toStdString() + " kann nicht nach " +
                   updateFolder.toStdString() + " kopiert werden.";
        }
        // The index describes the copy that is served, whatever happens to the source meanwhile.
        const std::string fingerprint = updater::FileFingerprint(served);
        const qint64 size = QFileInfo(served).size();
        if (fingerprint.empty() || size > std::numeric_limits<std::int32_t>::max()) {
            return "Die Datei " + served.toStdString() + " kann nicht gelesen werden.";
        }
        index += updater::FormatIndexRecord({file.name, fingerprint, static_cast<int>(size)});
        if (++done % kProgressEvery == 0) {
            progress << done << " von " << files.size() << " Dateien veröffentlicht\n";
        }
    }
    const QString indexFile = updateFolder + "/Index.ini";
    if (options.signingKeyFile.empty()) {
        if (!common::ReplaceFile(indexFile, index)) {
            return "Die Index.ini kann in " + updateFolder.toStdString() +
                   " nicht geschrieben werden.";
        }
        QFile::remove(indexFile + ".minisig");
        return "";
    }
    // The new index is signed in a folder of its own, under the name minisign puts in the
    // signature, and then takes its place together with its signature: the served pair keeps
    // matching while minisign waits for a password, and a failed signing changes nothing.
    const QString signingFolder = updateFolder + "/.signieren";
    const QString unsignedIndex = signingFolder + "/Index.ini";
    const auto dropUnsigned = [&signingFolder] { QDir(signingFolder).removeRecursively(); };
    if (!QDir().mkpath(signingFolder) || !common::ReplaceFile(unsignedIndex, index)) {
        dropUnsigned();
        return "Die Index.ini kann in " + updateFolder.toStdString() + " nicht geschrieben werden.";
    }
    if (std::string failure = signIndex(unsignedIndex, options.signingKeyFile); !failure.empty()) {
        dropUnsigned();
        return failure;
    }
    if (::rename(QFile::encodeName(unsignedIndex + ".minisig").constData(),
                 QFile::encodeName(indexFile + ".minisig").constData()) != 0 ||
        ::rename(QFile::encodeName(unsignedIndex).constData(),
                 QFile::encodeName(indexFile).constData()) != 0) {
        dropUnsigned();
        return "Die Index.ini kann in " + updateFolder.toStdString() + " nicht geschrieben werden.";
    }
    dropUnsigned();
    return "";
}

}  // namespace tools
