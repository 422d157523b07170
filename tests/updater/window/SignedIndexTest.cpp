// With a signing key in the configuration, only an index whose minisign signature verifies is
// taken, and only when its trusted comment names this folder and a serial not below the one kept
// from the last index taken; any other counts as an index not received. Keys and signatures are
// made by the real minisign tool.

#include "common/ui/Dialogs.h"
#include "support/UpdaterFixture.h"

#include <QFile>

#include <functional>
#include <optional>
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
        m_key = makeSigningKey("eigen");
        writeConfiguration(serverAddress(), "quellhort", m_key);
    }

    // The signature the program directory keeps, as it was signed for `serial`.
    QByteArray keepSignatureOf(long long serial) {
        writeFile("Alt.ini", "alter Index");
        sign(path("Alt.ini"), "eigen", path("Index.ini.minisig"), Stamp("quellhort", serial));
        QFile::remove(path("Alt.ini"));
        return readFile("Index.ini.minisig");
    }

    std::string m_key;
};

const ShownMessage kNoNewVersion =
    Message("Vedezorevavaze",
            "Keine neue Version vorhanden.\rMöchten Sie die Software jetzt wieder starten?",
            MessageIcon::Information, MessageButtons::YesNo);
const ShownMessage kIndexNotReceived = Message("Fehler", "Fehler beim Downloaden der Index-Datei.",
                                               MessageIcon::Error, MessageButtons::Ok);

TEST_F(SignedIndexTest, OnlyAnIndexSignedForThisFolderAndNoOlderThanTheLastIsTaken) {
    makeSigningKey("fremd");
    const QByteArray index = IndexRecord("Neu.txt", Md5("neu"), "0");
    const QString current = Stamp("quellhort", 2000);
    struct Case {
        const char* what;
        std::optional<long long> keptSerial;  // of the signature kept from the last index
        std::function<void()> serve;
        bool taken;
    };
    const std::vector<Case> cases = {
        {"signed (pre-hashed), first index", std::nullopt,
         [&] { signServedIndex("eigen", current); }, true},
        {"signed (legacy)", 1999, [&] { signServedIndex("eigen", current, true); }, true},
        {"the same publication again", 2000, [&] { signServedIndex("eigen", current); }, true},
        {"an older publication (rollback)", 2001, [&] { signServedIndex("eigen", current); },
         false},
        {"another Verzeichnis", std::nullopt,
         [&] { signServedIndex("eigen", Stamp("anderes", 3000)); }, false},
        {"a comment that names no publication", std::nullopt,
         [&] { signServedIndex("eigen", "timestamp:3000\tfile:Index.ini\thashed"); }, false},
        {"index changed after signing", std::nullopt,
         [&] {
             signServedIndex("eigen", current);
             publish("Index.ini", index + IndexRecord("Quellhort", Md5("boese"), "10"));
         },
         false},
        {"trusted comment changed", 2000,
         [&] {
             signServedIndex("eigen", current);
             QByteArray bytes = testsupport::ReadBytes(served("Index.ini.minisig"));
             bytes.replace("Serie=2000", "Serie=9000");
             testsupport::WriteBytes(served("Index.ini.minisig"), bytes);
         },
         false},
        {"signed by another key", std::nullopt, [&] { signServedIndex("fremd", current); }, false},
        {"no signature", std::nullopt, [] {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        publish("Index.ini", index);
        QFile::remove(served("Index.ini.minisig"));
        c.serve();
        writeFile("Index.ini", "alt");
        QFile::remove(path("Index.ini.minisig"));
        const QByteArray kept = c.keptSerial ? keepSignatureOf(*c.keptSerial) : QByteArray();
        ASSERT_TRUE(runUpdater());
        if (c.taken) {
            EXPECT_EQ(stepIcons(), "DDDDP-");
            EXPECT_EQ(messages(), std::vector{kNoNewVersion});
            EXPECT_EQ(readFile("Index.ini"), index);
            EXPECT_EQ(readFile("Index.ini.minisig"),
                      testsupport::ReadBytes(served("Index.ini.minisig")));
        } else {
            EXPECT_EQ(stepIcons(), "DDDF--");
            EXPECT_EQ(messages(), std::vector{kIndexNotReceived});
            EXPECT_EQ(readFile("Index.ini"), "alt");
            EXPECT_EQ(exists("Index.ini.minisig"), c.keptSerial.has_value());
            EXPECT_EQ(readFile("Index.ini.minisig"), kept);
        }
        resetRun();
    }
}

// The signature vouches for each file through its fingerprint: a file served with other bytes,
// or listed without a fingerprint in due form, is not taken.
TEST_F(SignedIndexTest, ASignedIndexVouchesForEveryFileItLists) {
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
        signServedIndex("eigen", Stamp("quellhort", 1000));
        QueueAnswer(Answer::Yes);
        ASSERT_TRUE(runUpdater());
        EXPECT_EQ(readFile("Quellhort"), c.taken ? update : QByteArray("alte Version"));
        EXPECT_EQ(stepIcons(), c.taken ? "DDDDDD" : "DDDDDP");
        resetRun();
    }
}

}  // namespace
}  // namespace updatertest
