// With a signing key in the configuration, only an index whose minisign signature verifies is
// taken; any other counts as an index not received. Keys and signatures are made by the real
// minisign tool.

#include "common/ui/Dialogs.h"
#include "support/UpdaterFixture.h"

#include <QFile>

#include <functional>
#include <string>
#include <vector>

namespace updatertest {
namespace {

using ui::Answer;
using ui::MessageButtons;
using ui::MessageIcon;
using ui::testing::QueueAnswer;
using ui::testing::ShownMessage;

class SignedIndexTest : public UpdaterFixture {
protected:
    void SetUp() override {
        UpdaterFixture::SetUp();
        installUpdater();
    }

    // Makes a key pair without password; returns the public key's base64 line.
    std::string makeKey(const QString& name) {
        const QString pub = m_root + "/" + name + ".pub";
        run({"-G", "-f", "-W", "-p", pub, "-s", m_root + "/" + name + ".key"});
        const QList<QByteArray> lines = testsupport::ReadBytes(pub).split('\n');
        return lines.size() > 1 ? lines[1].trimmed().toStdString() : std::string();
    }
    // Signs `file` with key `name` into `signature`.
    void sign(const QString& file, const QString& name, const QString& signature,
              const QString& trustedComment, bool legacy = false) {
        QStringList arguments{"-S",      "-s", m_root + "/" + name + ".key",
                              "-m",      file, "-x",
                              signature, "-t", trustedComment};
        if (legacy) {
            arguments << "-l";
        }
        run(arguments);
    }
    void configureKey(const std::string& key) {
        writeFile("Konfiguration.ini",
                  QByteArray::fromStdString(
                      "[Konfiguration]\r\nSoftware = Quellhort\r\nServer = " + serverAddress() +
                      "\r\nVerzeichnis = quellhort\r\nSignaturschluessel = " + key + "\r\n"));
    }
    QString served(const QString& name) const {
        return m_root + "/Server/vedezorevavaze/quellhort/" + name;
    }

private:
    void run(const QStringList& arguments) {
        testsupport::ChildProcess minisign;
        ASSERT_TRUE(minisign.start(QStringLiteral("minisign"), arguments));
        ASSERT_TRUE(minisign.waitForFinished(10000));
        ASSERT_EQ(minisign.exitCode(), 0) << minisign.output().toStdString();
    }
};

const ShownMessage kNoNewVersion =
    Message("Vedezorevavaze",
            "Keine neue Version vorhanden.\rMöchten Sie die Software jetzt wieder starten?",
            MessageIcon::Information, MessageButtons::YesNo);
const ShownMessage kIndexNotReceived = Message("Fehler", "Fehler beim Downloaden der Index-Datei.",
                                               MessageIcon::Error, MessageButtons::Ok);

TEST_F(SignedIndexTest, OnlyAnIndexSignedByTheKeyIsTaken) {
    const std::string key = makeKey("eigen");
    makeKey("fremd");
    const QByteArray index = IndexRecord("Neu.txt", Md5("neu"), "0");
    struct Case {
        const char* what;
        std::function<void()> serve;
        bool taken;
    };
    const QString signature = served("Index.ini.minisig");
    const std::vector<Case> cases = {
        {"signed (pre-hashed)", [&] { sign(served("Index.ini"), "eigen", signature, "v2"); }, true},
        {"signed (legacy)", [&] { sign(served("Index.ini"), "eigen", signature, "v2", true); },
         true},
        {"index changed after signing",
         [&] {
             sign(served("Index.ini"), "eigen", signature, "v2");
             publish("Index.ini", index + IndexRecord("Quellhort", Md5("boese"), "10"));
         },
         false},
        {"trusted comment changed",
         [&] {
             sign(served("Index.ini"), "eigen", signature, "v2");
             QByteArray bytes = testsupport::ReadBytes(signature);
             bytes.replace("trusted comment: v2", "trusted comment: v3");
             testsupport::WriteBytes(signature, bytes);
         },
         false},
        {"signed by another key", [&] { sign(served("Index.ini"), "fremd", signature, "v2"); },
         false},
        {"no signature", [] {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        publish("Index.ini", index);
        QFile::remove(signature);
        c.serve();
        writeFile("Index.ini", "alt");
        configureKey(key);
        ASSERT_TRUE(runUpdater());
        if (c.taken) {
            EXPECT_EQ(stepIcons(), "DDDDP-");
            EXPECT_EQ(messages(), std::vector{kNoNewVersion});
            EXPECT_EQ(readFile("Index.ini"), index);
        } else {
            EXPECT_EQ(stepIcons(), "DDDF--");
            EXPECT_EQ(messages(), std::vector{kIndexNotReceived});
            EXPECT_EQ(readFile("Index.ini"), "alt");
        }
        resetRun();
    }
}

// The signature vouches for each file through its fingerprint: a file served with other bytes,
// or listed without a fingerprint in due form, is not taken.
TEST_F(SignedIndexTest, ASignedIndexVouchesForEveryFileItLists) {
    const std::string key = makeKey("eigen");
    configureKey(key);
    const QByteArray update =
        "\x7F"
        "ELF neue Version";
    const struct {
        const char* what;
        QByteArray served;
        std::string fingerprint;
        bool taken;
    } cases[] = {
        {"as listed", update, Md5(update), true},
        {"other bytes",
         "\x7F"
         "ELF untergeschoben",
         Md5(update), false},
        {"no fingerprint in due form", update, "-", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile("Quellhort", "alte Version");
        publish("Quellhort", c.served);
        publish("Index.ini", IndexRecord("Quellhort", c.fingerprint, "20"));
        sign(served("Index.ini"), "eigen", served("Index.ini.minisig"), "v2");
        QueueAnswer(Answer::Yes);
        ASSERT_TRUE(runUpdater());
        EXPECT_EQ(readFile("Quellhort"), c.taken ? update : QByteArray("alte Version"));
        EXPECT_EQ(stepIcons(), c.taken ? "DDDDDD" : "DDDDDP");
        resetRun();
    }
}

}  // namespace
}  // namespace updatertest
