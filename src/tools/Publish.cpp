#include "Publish.h"

#include "LocalFiles.h"
#include "ResolvedPath.h"
#include "ServedFiles.h"
#include "common/files/FileReplacement.h"
#include "common/files/WholeFile.h"
#include "common/text/AnsiText.h"
#include "updater/FileFingerprint.h"
#include "updater/IndexNames.h"
#include "updater/IndexReader.h"
#include "updater/IndexSignature.h"
#include "updater/PublicationStamp.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>
#include <set>

namespace tools {
namespace {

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

// Adds the files of the program folder (resolved) to publish; stops at a name that cannot be one.
PublishResult collectFiles(const QString& programFolder, const PublishOptions& options,
                           std::vector<PublishedFile>& files) {
    const QDir root(programFolder);
    QDirIterator it(root.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const std::string relative = root.relativeFilePath(source).toStdString();
        if (IsLocalFile(relative) || std::any_of(options.excluded.begin(), options.excluded.end(),
                                                 [&relative](const std::string& pattern) {
                                                     return MatchesPattern(pattern, relative);
                                                 })) {
            continue;
        }
        std::optional<std::string> name = text::Utf8ToAnsiExactly(relative);
        if (!name) {
            return {PublishFailure::NameOutsideCodePage, relative};
        }
        std::replace(name->begin(), name->end(), '/', '\\');
        if (!updater::IsSafeIndexName(*name)) {
            return {PublishFailure::NameNotIndexable, relative};
        }
        files.push_back({source, *name});
    }
    std::sort(files.begin(), files.end(), [](const PublishedFile& a, const PublishedFile& b) {
        return text::LessFoldingAtoZ(a.name, b.name);
    });
    return {};
}

bool copyFile(const QString& source, const QString& target) {
    QFile input(source);
    if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !input.open(QIODevice::ReadOnly)) {
        return false;
    }
    files::FileReplacement output(target);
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

// The serial of the publication whose signature the update folder serves; 0 when there is none.
std::int64_t earlierSerial(const QString& updateFolder) {
    const std::optional<std::string> signature =
        files::ReadWholeFile(updateFolder + "/Index.ini.minisig");
    const std::optional<std::string> comment =
        signature ? updater::StatedTrustedComment(*signature) : std::nullopt;
    const std::optional<updater::PublicationStamp> stamp =
        comment ? updater::ParsePublicationStamp(*comment) : std::nullopt;
    return stamp ? stamp->serial : 0;
}

// The publication's time, but always above the one it follows: updaters refuse a lower serial,
// whether the clock went back or two publications fell into one second.
std::int64_t serialAfter(std::int64_t earlier) {
    return std::max<std::int64_t>(QDateTime::currentSecsSinceEpoch(), earlier + 1);
}

PublishFailure signIndex(const QString& index, const std::string& keyFile,
                         const updater::PublicationStamp& stamp) {
    QProcess minisign;
    // The key's password, if it has one, is asked for on the terminal.
    minisign.setProcessChannelMode(QProcess::ForwardedChannels);
    minisign.setInputChannelMode(QProcess::ForwardedInputChannel);
    // The trusted comment, which the signature covers, names the folder and the serial.
    minisign.start(QStringLiteral("minisign"),
                   {"-S", "-s", QString::fromStdString(keyFile), "-m", index, "-t",
                    QString::fromStdString(updater::FormatPublicationStamp(stamp))});
    if (!minisign.waitForStarted()) {
        return PublishFailure::SignerNotStarted;
    }
    minisign.waitForFinished(-1);
    if (minisign.exitStatus() != QProcess::NormalExit || minisign.exitCode() != 0) {
        return PublishFailure::SigningFailed;
    }
    return PublishFailure::None;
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

std::string UpdateFolder(const PublishOptions& options) {
    return options.targetFolder + "/vedezorevavaze/" + options.folder;
}

PublishResult Publish(const PublishOptions& options, const PublishProgress& progress) {
    // Resolved, so that every spelling of the folders names the same files.
    const QString programFolder = ResolvedPath(QString::fromStdString(options.programFolder));
    if (!QFileInfo(programFolder).isDir()) {
        return {PublishFailure::NoProgramFolder, options.programFolder};
    }
    const QString updateFolder = ResolvedPath(QString::fromStdString(UpdateFolder(options)));
    // The next publication would take the update along, or drop files of the program folder.
    if (IsInFolder(updateFolder, programFolder)) {
        return {PublishFailure::TargetInProgram, updateFolder.toStdString()};
    }
    if (IsInFolder(programFolder, updateFolder)) {
        return {PublishFailure::ProgramInTarget, programFolder.toStdString()};
    }
    std::vector<PublishedFile> files;
    if (PublishResult result = collectFiles(programFolder, options, files);
        result.failure != PublishFailure::None) {
        return result;
    }
    if (!QDir().mkpath(updateFolder)) {
        return {PublishFailure::FolderNotCreated, updateFolder.toStdString()};
    }
    const std::set<std::string> earlier = ListedNames(updateFolder);
    std::set<std::string> current;
    for (const PublishedFile& file : files) {
        current.insert(file.name);
    }
    const PublishResult indexNotWritten = {PublishFailure::IndexNotWritten,
                                           updateFolder.toStdString()};
    std::string index;
    std::size_t done = 0;
    for (const PublishedFile& file : files) {
        const QString served = ServedPath(updateFolder, file.name);
        if (QFileInfo(file.source).size() > std::numeric_limits<std::int32_t>::max()) {
            return {PublishFailure::FileTooLarge, file.source.toStdString()};
        }
        if (!copyFile(file.source, served)) {
            return {PublishFailure::FileNotCopied, file.source.toStdString()};
        }
        // The index describes the copy that is served, whatever happens to the source meanwhile.
        const std::string fingerprint = updater::FileFingerprint(served);
        const qint64 size = QFileInfo(served).size();
        if (fingerprint.empty() || size > std::numeric_limits<std::int32_t>::max()) {
            return {PublishFailure::CopyNotReadable, served.toStdString()};
        }
        index += updater::FormatIndexRecord({file.name, fingerprint, size});
        progress(++done, files.size());
    }
    const QString indexFile = updateFolder + "/Index.ini";
    if (options.signingKeyFile.empty()) {
        if (!files::ReplaceFile(indexFile, index)) {
            return indexNotWritten;
        }
        QFile::remove(indexFile + ".minisig");
        RemoveDroppedFiles(updateFolder, earlier, current);
        return {};
    }
    // The new index is signed in a folder of its own, under the name minisign puts in the
    // signature, and then takes its place together with its signature: the served pair keeps
    // matching while minisign waits for a password, and a failed signing changes nothing.
    const QString signingFolder = updateFolder + "/.signieren";
    const QString unsignedIndex = signingFolder + "/Index.ini";
    const auto dropUnsigned = [&signingFolder] { QDir(signingFolder).removeRecursively(); };
    if (!QDir().mkpath(signingFolder) || !files::ReplaceFile(unsignedIndex, index)) {
        dropUnsigned();
        return indexNotWritten;
    }
    const updater::PublicationStamp stamp =
        updater::StampFor(options.folder, serialAfter(earlierSerial(updateFolder)));
    if (const PublishFailure failure = signIndex(unsignedIndex, options.signingKeyFile, stamp);
        failure != PublishFailure::None) {
        dropUnsigned();
        return {failure, {}};
    }
    if (::rename(QFile::encodeName(unsignedIndex + ".minisig").constData(),
                 QFile::encodeName(indexFile + ".minisig").constData()) != 0 ||
        ::rename(QFile::encodeName(unsignedIndex).constData(),
                 QFile::encodeName(indexFile).constData()) != 0) {
        dropUnsigned();
        return indexNotWritten;
    }
    dropUnsigned();
    RemoveDroppedFiles(updateFolder, earlier, current);
    return {};
}

}  // namespace tools
