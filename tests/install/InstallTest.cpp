// `make install` for one user, run through scripts/install-quellhort into a temporary prefix
// whose name needs quoting in a desktop entry: what it lays passes the desktop's own checks, the
// installed Quellhort shows the samples wherever it is started, and uninstalling removes exactly
// what the installs laid, never the user's library or configuration.

#include "support/ChildProcess.h"
#include "support/ProgramDirFixture.h"
#include "support/ScopedEnvironment.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

#include <glib.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using testsupport::ReadBytes;
using testsupport::ScopedEnvironment;
using testsupport::WriteBytes;

// QH_SOURCE_DIR comes from the build; kManifest is relative to the prefix.
const QString kScript = QStringLiteral(QH_SOURCE_DIR "/scripts/install-quellhort");
const QString kSamples = QStringLiteral(QH_SOURCE_DIR "/resources/Beispiele");
const QString kAppId = QStringLiteral("example.velmora.Quellhort");
// The manifest lists what an install laid, one path per line, with folders ending in "/", as the
// test that appends three lines to it shows.
const QString kManifest = QStringLiteral("share/quellhort.manifest");

struct Finished {
    // Stays -1 when the program could not start or was killed at the deadline.
    int exitCode = -1;
    QByteArray output;  // standard output and error output together
};

// Waits up to 30 s, then kills the child and returns -1 with the output so far.
Finished RunToTheEnd(const QString& program, const QStringList& arguments,
                     const QString& workingDir = {}) {
    testsupport::ChildProcess child;
    if (!child.start(program, arguments, workingDir)) {
        return {-1, "cannot start " + program.toUtf8()};
    }
    if (!child.waitForFinished(30000)) {
        child.kill();
        return {-1, "still running after 30 s:\n" + child.output()};
    }
    return {child.exitCode(), child.output()};
}

std::string Md5(const QString& path) {
    return QCryptographicHash::hash(ReadBytes(path), QCryptographicHash::Md5).toHex().toStdString();
}

// Every entry below a folder by its relative path: a folder (ending in "/") with nothing, a
// link with its target, a file with the MD5 of its bytes.
std::map<std::string, std::string> Tree(const QString& folder) {
    std::map<std::string, std::string> tree;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        const std::string name = QDir(folder).relativeFilePath(entry.filePath()).toStdString();
        // The link test comes first because a link to a folder also counts as a folder; links are
        // not descended, so a link is compared by its target alone.
        if (entry.isSymLink()) {
            tree[name] = "-> " + entry.symLinkTarget().toStdString();
        } else if (entry.isDir()) {
            // The "/" keeps a folder apart from a file of the same name and lets a prefix ending
            // in "/" select a folder's contents without the folder itself.
            tree[name + "/"] = "";
        } else {
            tree[name] =
                QCryptographicHash::hash(ReadBytes(entry.filePath()), QCryptographicHash::Md5)
                    .toHex()
                    .toStdString();
        }
    }
    return tree;
}

// The entries of a tree whose path starts with one of the prefixes.
std::map<std::string, std::string> Part(const std::map<std::string, std::string>& tree,
                                        const std::vector<std::string>& prefixes) {
    std::map<std::string, std::string> part;
    for (const auto& [path, content] : tree) {
        for (const std::string& prefix : prefixes) {
            // rfind at position 0 is a starts-with test: "share/quellhort/Codes" also takes the
            // folder key "share/quellhort/Codes/", while "share/quellhort/Codes/" takes only what
            // lies inside.
            if (path.rfind(prefix, 0) == 0) {
                part[path] = content;
            }
        }
    }
    return part;
}

struct DesktopEntry {
    std::vector<std::string> command;  // Exec as a launcher runs it
    std::string icon;
};

// Read with GLib, as desktops read it: the value unescaped, field codes expanded (%% is one %),
// then split into words as a shell would.
DesktopEntry ReadDesktopEntry(const QString& path) {
    DesktopEntry entry;
    GKeyFile* file = g_key_file_new();
    if (g_key_file_load_from_file(file, QFile::encodeName(path).constData(), G_KEY_FILE_NONE,
                                  nullptr)) {
        gchar* exec = g_key_file_get_string(file, "Desktop Entry", "Exec", nullptr);
        gchar* icon = g_key_file_get_string(file, "Desktop Entry", "Icon", nullptr);
        // Of the field codes, only "%%" is turned back into "%", which the "100%" in the prefix
        // needs.
        const QByteArray line = QByteArray(exec != nullptr ? exec : "").replace("%%", "%");
        gchar** words = nullptr;
        // If the line cannot be split as a shell would split it, command stays empty; a file that
        // fails to load gives an empty entry.
        if (g_shell_parse_argv(line.constData(), nullptr, &words, nullptr)) {
            for (gchar** word = words; *word != nullptr; ++word) {
                entry.command.emplace_back(*word);
            }
            g_strfreev(words);
        }
        entry.icon = icon != nullptr ? icon : "";
        g_free(exec);
        g_free(icon);
    }
    g_key_file_free(file);
    return entry;
}

class InstallTest : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override {
        ProgramDirFixture::SetUp();
        // A blank, a double quote, "$HOME" and "%" must each be escaped in the Exec line to read
        // back as exactly the installed path.
        m_prefix = m_root + "/Mein \"Präfix\" $HOME 100%";
        // The install stages its files in a temporary folder: the test's own.
        m_environment.set("TMPDIR", qgetenv("TEMP"));
    }

    Finished install() const { return RunToTheEnd(kScript, {QH_BUILD_DIR, m_prefix}); }
    Finished uninstall() const { return RunToTheEnd(kScript, {"--uninstall", m_prefix}); }

    QString prefixed(const QString& relative) const { return m_prefix + "/" + relative; }
    QString installed(const QString& relative) const {
        return m_prefix + "/share/quellhort/" + relative;
    }

    QString m_prefix;
    ScopedEnvironment m_environment;
};

TEST_F(InstallTest, LaysOutTheProgramAndWhatTheDesktopNeedsAndAllPassTheirChecks) {
    const Finished installing = install();
    ASSERT_EQ(installing.exitCode, 0) << installing.output.data();

    // Each installed file has the same bytes as its copy in the dist folder.
    for (const char* file :
         {"Quellhort", "Vedezorevavaze", "quellhort-pflege", "SyntaxHilighting.so",
          "Grafiken/Quellhort.ico", "Grafiken/Banner.png"}) {
        EXPECT_EQ(Md5(installed(file)), Md5(testsupport::DistDir() + "/" + file)) << file;
    }
    EXPECT_EQ(ReadBytes(installed("Konfiguration.ini")),
              ReadBytes(QH_BUILD_DIR "/src/updater/Konfiguration.ini"));
    for (const char* program : {"Quellhort", "quellhort-pflege"}) {
        // The lower-case launchers in bin resolve to the installed programs.
        const QFileInfo launcher(prefixed("bin/" + QString(program).toLower()));
        EXPECT_TRUE(launcher.isExecutable()) << program;
        EXPECT_EQ(launcher.canonicalFilePath(), QFileInfo(installed(program)).canonicalFilePath());
    }

    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QImage icon(
            prefixed(QString("share/icons/hicolor/%1x%1/apps/").arg(size) + kAppId + ".png"));
        EXPECT_EQ(icon.size(), QSize(size, size));
        // The centre pixel of every size must be fully opaque.
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255) << size << " px";
    }
    EXPECT_EQ(ReadBytes(prefixed("share/icons/hicolor/scalable/apps/" + kAppId + ".svg")),
              ReadBytes(QH_SOURCE_DIR "/resources/Grafiken/128/Quellhort.svg"));

    const QString entry = prefixed("share/applications/" + kAppId + ".desktop");
    // Any output, warnings included, fails the check, not just a nonzero exit.
    const Finished desktopCheck = RunToTheEnd("desktop-file-validate", {entry});
    EXPECT_EQ(desktopCheck.exitCode, 0);
    EXPECT_TRUE(desktopCheck.output.isEmpty()) << desktopCheck.output.data();
    EXPECT_EQ(ReadDesktopEntry(entry).command,
              std::vector<std::string>{installed("Quellhort").toStdString()});
    EXPECT_EQ(ReadDesktopEntry(entry).icon, kAppId.toStdString());

    const Finished metainfoCheck = RunToTheEnd(
        "appstreamcli",
        {"validate", "--no-net", prefixed("share/metainfo/" + kAppId + ".metainfo.xml")});
    EXPECT_EQ(metainfoCheck.exitCode, 0) << metainfoCheck.output.data();

    // The man page renders without a warning and names every command and option the program's
    // own help names.
    const Finished page = RunToTheEnd(
        "man", {"--warnings", "-E", "UTF-8", "-l", prefixed("share/man/man1/quellhort-pflege.1")});
    EXPECT_EQ(page.exitCode, 0);
    EXPECT_FALSE(page.output.contains("warning")) << page.output.data();
    EXPECT_TRUE(page.output.contains("quellhort-pflege - Updates und Bibliothek von Quellhort"));
    const QString help = RunToTheEnd(prefixed("bin/quellhort-pflege"), {"--help"}).output;
    // Takes options such as "--help" and subcommands written "quellhort-pflege <word>"; each one
    // the help names must appear in the rendered page.
    const QRegularExpression named(R"((--[a-z]+|quellhort-pflege [a-z]+))");
    int names = 0;
    for (const QRegularExpressionMatch& match : named.globalMatch(help)) {
        EXPECT_TRUE(page.output.contains(match.captured().toUtf8()))
            << match.captured().toStdString();
        ++names;
    }
    // Requiring at least nine matches keeps an empty or changed help from passing with nothing
    // compared.
    EXPECT_GE(names, 9);
}

TEST_F(InstallTest, TheInstalledQuellhortShowsTheSamplesWhereverItIsStarted) {
    const Finished installing = install();
    ASSERT_EQ(installing.exitCode, 0) << installing.output.data();
    const QString elsewhere = m_root + "/Anderswo";
    ASSERT_TRUE(QDir().mkpath(elsewhere));

    Finished run;
    {
        // The probe needs no sanitizer runtime ahead of it in a sanitizer build.
        ScopedEnvironment probe;
        // The preloaded window probe in the installed program prints the "Status: " and
        // "Kategorie: " lines read below.
        probe.set("LD_PRELOAD", QH_WINDOW_PROBE);
        probe.set("ASAN_OPTIONS", qgetenv("ASAN_OPTIONS") + ":verify_asan_link_order=0");
        // Started in an empty folder outside the prefix, so the samples must be found from the
        // program's own place.
        run = RunToTheEnd(prefixed("bin/quellhort"), {}, elsewhere);
    }
    ASSERT_EQ(run.exitCode, 0) << run.output.data();

    std::string status;
    std::vector<std::string> categories;
    for (const QByteArray& line : run.output.split('\n')) {
        if (line.startsWith("Status: ")) {
            // mid(8) and mid(11) skip the prefixes "Status: " and "Kategorie: ".
            status = line.mid(8).toStdString();
        } else if (line.startsWith("Kategorie: ")) {
            categories.push_back(line.mid(11).toStdString());
        }
    }
    std::vector<std::string> sampleCategories;
    for (const QString& folder :
         QDir(kSamples + "/Codes").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        sampleCategories.push_back(folder.toStdString());
    }
    int sampleCodes = 0;
    for (QDirIterator it(kSamples + "/Codes", {"*.pb"}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext(); it.next()) {
        ++sampleCodes;
    }
    // The status counts the sample folders and the *.pb files below them, e.g. "5 Kategorien, 40
    // Codes" for five folders holding forty codes.
    EXPECT_EQ(status, std::to_string(sampleCategories.size()) + " Kategorien, " +
                          std::to_string(sampleCodes) + " Codes")
        << run.output.data();
    std::sort(categories.begin(), categories.end());
    std::sort(sampleCategories.begin(), sampleCategories.end());
    EXPECT_EQ(categories, sampleCategories);
    // Nothing was written into the working folder.
    EXPECT_TRUE(QDir(elsewhere).isEmpty());
}

TEST_F(InstallTest, AnEmptyLibraryGetsTheSamplesWhichStayWithTheUsersCodesWhenUninstalled) {
    const Finished installing = install();
    ASSERT_EQ(installing.exitCode, 0) << installing.output.data();
    // An empty library receives exact copies of the samples.
    EXPECT_EQ(Tree(installed("Codes")), Tree(kSamples + "/Codes"));
    EXPECT_EQ(Tree(installed("Einstellungen")), Tree(kSamples + "/Einstellungen"));

    WriteBytes(installed("Codes/Registry/Mein Code.pb"), "; mein Code\r\n");
    // The user's code, the samples and the configuration make up the library the uninstall must
    // leave.
    const auto library =
        Part(Tree(m_prefix), {"share/quellhort/Codes", "share/quellhort/Einstellungen",
                              "share/quellhort/Konfiguration.ini"});
    const Finished uninstalling = uninstall();
    ASSERT_EQ(uninstalling.exitCode, 0) << uninstalling.output.data();
    auto expected = library;
    // Besides the library, only the two folders holding it remain; everything else under the
    // prefix is gone.
    expected["share/"] = "";
    expected["share/quellhort/"] = "";
    EXPECT_EQ(Tree(m_prefix), expected);
}

TEST_F(InstallTest, AUsersLibraryConfigurationAndOtherProgramsOutliveInstallsAndUninstall) {
    WriteBytes(installed("Codes/Eigenes/Mein Code.pb"), "; mein Code\r\n");
    WriteBytes(installed("Einstellungen/Kategorien.ini"), "Eigenes\r\n");
    WriteBytes(installed("Einstellungen/Eigenes.ini"), "Mein Code\r\n");
    WriteBytes(installed("Konfiguration.ini"),
               "[Konfiguration]\r\nSoftware = Quellhort\r\nServer = http://127.0.0.1:8080\r\n");
    WriteBytes(prefixed("bin/anderes"), "#!/bin/sh\n");
    WriteBytes(prefixed("share/applications/anderes.desktop"), "[Desktop Entry]\n");
    // Taken before any install, with the user's library and another program's files in place.
    const auto before = Tree(m_prefix);

    for (const char* round : {"first install", "install over it"}) {
        const Finished installing = install();
        ASSERT_EQ(installing.exitCode, 0) << round << ": " << installing.output.data();
        const auto now = Tree(m_prefix);
        // Every earlier entry must still hold the same content after each install, the second laid
        // over the first.
        for (const auto& [path, content] : before) {
            EXPECT_EQ(now.count(path) ? now.at(path) : "(missing)", content)
                << round << ": " << path;
        }
        // A library that already has codes gets no samples: its folders hold exactly what they
        // held before.
        EXPECT_EQ(Part(now, {"share/quellhort/Codes/", "share/quellhort/Einstellungen/"}),
                  Part(before, {"share/quellhort/Codes/", "share/quellhort/Einstellungen/"}))
            << round;
    }
    const Finished uninstalling = uninstall();
    ASSERT_EQ(uninstalling.exitCode, 0) << uninstalling.output.data();
    // After uninstalling, the prefix holds exactly what it held before the first install.
    EXPECT_EQ(Tree(m_prefix), before);
}

TEST_F(InstallTest, AnInstallOverAnEarlierOneRemovesWhatOnlyTheEarlierOneLaid) {
    ASSERT_EQ(install().exitCode, 0);
    // As if the earlier version had laid one more icon size.
    const QString earlier = "share/icons/hicolor/22x22/apps/" + kAppId + ".png";
    WriteBytes(prefixed(earlier), "alt");
    // Lists the icon and its two folders, so the next install finds them laid by the earlier one
    // and not by itself.
    WriteBytes(prefixed(kManifest), ReadBytes(prefixed(kManifest)) +
                                        "share/icons/hicolor/22x22/\n"
                                        "share/icons/hicolor/22x22/apps/\n" +
                                        earlier.toUtf8() + "\n");

    const Finished installing = install();
    ASSERT_EQ(installing.exitCode, 0) << installing.output.data();
    EXPECT_FALSE(QFileInfo::exists(prefixed(earlier)));
    ASSERT_EQ(uninstall().exitCode, 0);
    // The uninstall removes the whole icon tree, including the folders the earlier install listed.
    EXPECT_FALSE(QFileInfo::exists(prefixed("share/icons")));
}

TEST_F(InstallTest, AManifestThatLeadsOutOfThePrefixChangesNothing) {
    ASSERT_EQ(install().exitCode, 0);
    const QString outside = m_root + "/draußen.txt";
    WriteBytes(outside, "nicht von uns");
    const QByteArray manifest = ReadBytes(prefixed(kManifest));
    // Two relative paths climbing out with "..", a bare "../", and an absolute path outside the
    // prefix.
    for (const QString& line :
         {QString("../draußen.txt"), QString("share/../../draußen.txt"), QString("../"), outside}) {
        SCOPED_TRACE(line.toStdString());
        // Each round appends one bad line to the manifest as the install wrote it.
        WriteBytes(prefixed(kManifest), manifest + line.toUtf8() + "\n");
        const auto before = Tree(m_root);
        const Finished uninstalling = uninstall();
        EXPECT_EQ(uninstalling.exitCode, 1);
        EXPECT_TRUE(uninstalling.output.contains("names a path outside its prefix"))
            << uninstalling.output.data();
        // The install refuses too, and neither run changes anything below the test root, the
        // outside file included.
        EXPECT_EQ(install().exitCode, 1);
        EXPECT_EQ(Tree(m_root), before);
    }

    // With no manifest, the uninstall reports that nothing is installed and changes nothing.
    QFile::remove(prefixed(kManifest));
    const auto before = Tree(m_root);
    const Finished uninstalling = uninstall();
    EXPECT_EQ(uninstalling.exitCode, 1);
    EXPECT_TRUE(uninstalling.output.contains("Quellhort is not installed in"))
        << uninstalling.output.data();
    EXPECT_EQ(Tree(m_root), before);
}

}  // namespace
