/*
 * Checks VerifyMinisignSignature against real minisign output: SetUpTestSuite makes the "eigen"
 * and "fremd" key pairs once in a shared temporary folder, and Sign writes the data there and runs
 * the tool to produce a .minisig text. Helpers then edit single lines or the decoded signature
 * bytes, and each test passes key, signature text and data through Verify. SetUpTestSuite must run
 * before any helper, because Path dereferences s_dir. The tests cover both signature forms, every
 * kind of changed or foreign part, malformed keys, and exhaustive truncation and single-byte
 * changes.
 */
#include "updater/IndexSignature.h"

#include "support/ProgramDirFixture.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using testsupport::ReadBytes;
using testsupport::WriteBytes;

namespace {

// Bounds each minisign run, so a hanging tool fails the assertion instead of blocking the suite.
constexpr int kTimeoutMs = 10000;

std::string Text(const QByteArray& bytes) {
    return bytes.toStdString();
}

// Keys and signatures come from the minisign tool itself; key pairs are made once per run.
class IndexSignatureTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(s_dir->isValid());
        for (const char* name : {"eigen", "fremd"}) {
            // -W makes the key without a password, so signing later needs no input.
            RunMinisign({"-G", "-W", "-p", Path(name) + ".pub", "-s", Path(name) + ".key"});
        }
    }
    // Deletes the folder with both key pairs once all tests of the suite have run.
    static void TearDownTestSuite() { s_dir.reset(); }

    static QString Path(const QString& name) { return s_dir->path() + "/" + name; }

    // ASSERT in a helper only returns from the helper, so a failed run marks the test failed while
    // the caller carries on.
    static void RunMinisign(const QStringList& arguments) {
        QProcess minisign;
        // With standard input at the null device, any prompt from the tool reads end of file
        // instead of waiting until the timeout.
        minisign.setStandardInputFile(QProcess::nullDevice());
        minisign.start("minisign", arguments);
        ASSERT_TRUE(minisign.waitForFinished(kTimeoutMs));
        ASSERT_EQ(minisign.exitCode(), 0) << minisign.readAllStandardError().toStdString();
    }

    // The base64 line of a key pair's public key file.
    static std::string PublicKey(const char* keyName = "eigen") {
        // The public key file's second line, index 1, holds the base64 key; value(1) gives an
        // empty array if the file has fewer lines.
        return Text(ReadBytes(Path(keyName) + ".pub").split('\n').value(1));
    }

    // The .minisig text for `data`: prehashed ("ED") unless `legacy` ("Ed").
    static QByteArray Sign(const QByteArray& data, bool legacy = false,
                           const QString& trustedComment = "Index 1.2.2",
                           const char* keyName = "eigen") {
        // Every call reuses the same Index.ini and Index.ini.minisig paths, so each signature
        // overwrites the last; the result is read back at once and returned by value.
        WriteBytes(Path("Index.ini"), data);
        QStringList arguments{"-S",
                              "-s",
                              Path(keyName) + ".key",
                              "-m",
                              Path("Index.ini"),
                              "-x",
                              Path("Index.ini.minisig"),
                              "-t",
                              trustedComment};
        if (legacy) {
            // -l asks for the legacy form, whose decoded signature line starts with "Ed" instead
            // of "ED".
            arguments << "-l";
        }
        RunMinisign(arguments);
        return ReadBytes(Path("Index.ini.minisig"));
    }

    static bool Verify(const std::string& key, const QByteArray& signature,
                       const QByteArray& data) {
        return updater::VerifyMinisignSignature(key, Text(signature), Text(data));
    }

    // Inline so the static member needs no definition outside the class.
    static inline std::unique_ptr<QTemporaryDir> s_dir;
};

// Line `index` of a signature file replaced.
QByteArray WithLine(const QByteArray& signature, int index, const QByteArray& line) {
    // Splitting on '\n' keeps any '\r'. A signature ending in '\n' splits into four lines plus an
    // empty fifth element, so join restores the final line end. The index must be below the
    // element count.
    QList<QByteArray> lines = signature.split('\n');
    lines[index] = line;
    return lines.join('\n');
}

// The signature line with its algorithm or key id bytes overwritten, encoded again.
QByteArray WithPatchedSignatureLine(const QByteArray& signature, int offset,
                                    const QByteArray& bytes) {
    // In the decoded signature line, bytes 0 and 1 are the algorithm and bytes 2 to 9 the key id.
    // replace with an equally long array keeps the length, so only those bytes change before the
    // line is encoded again.
    QByteArray decoded = QByteArray::fromBase64(signature.split('\n').value(1));
    decoded.replace(offset, bytes.size(), bytes);
    return WithLine(signature, 1, decoded.toBase64());
}

const QByteArray kIndex = "[Version]\nVersion=1.2.2\n[Dateien]\nQuellhort=Quellhort.zip\n";

TEST_F(IndexSignatureTest, AcceptsBothFormsAndLeavesTheUntrustedCommentOpen) {
    const QByteArray prehashed = Sign(kIndex);
    const QByteArray legacy = Sign(kIndex, true);
    // Confirms that the two calls really produced the two forms before the cases rely on that.
    ASSERT_EQ(QByteArray::fromBase64(prehashed.split('\n').value(1)).left(2), "ED");
    ASSERT_EQ(QByteArray::fromBase64(legacy.split('\n').value(1)).left(2), "Ed");
    const struct {
        const char* what;
        QByteArray signature;
        QByteArray data;
    } cases[] = {
        {"prehashed", prehashed, kIndex},
        {"legacy", legacy, kIndex},
        {"empty data", Sign(""), ""},
        {"empty data, legacy", Sign("", true), ""},
        {"empty trusted comment", Sign(kIndex, false, ""), kIndex},
        {"CR LF line ends", QByteArray(prehashed).replace("\n", "\r\n"), kIndex},
        {"no final line end", prehashed.chopped(1), kIndex},
        {"untrusted comment edited", WithLine(prehashed, 0, "untrusted comment: anders"), kIndex},
    };
    for (const auto& c : cases) {
        // The "untrusted comment edited" case passes because that first line is not covered by the
        // signature; the CR LF and missing final line end cases show the parser accepts either
        // line end.
        EXPECT_TRUE(Verify(PublicKey(), c.signature, c.data)) << c.what;
    }
}

TEST_F(IndexSignatureTest, RejectsChangedOrForeignSignatures) {
    const QByteArray prehashed = Sign(kIndex);
    const QByteArray legacy = Sign(kIndex, true);
    const QByteArray foreign = Sign(kIndex, false, "Index 1.2.2", "fremd");
    // The same data signed under another trusted comment supplies a global signature line that is
    // valid in itself but belongs to different comment text.
    const QByteArray otherComment = Sign(kIndex, false, "Index 9.9.9");
    const QByteArray foreignKeyId = QByteArray::fromBase64(foreign.split('\n').value(1)).mid(2, 8);
    const QByteArray ownKeyId = QByteArray::fromBase64(prehashed.split('\n').value(1)).mid(2, 8);
    QByteArray changed = kIndex;
    // Index 10 of kIndex is the 'V' of the second line, so exactly one data byte changes.
    changed[10] = 'X';
    const struct {
        const char* what;
        QByteArray signature;
        QByteArray data;
    } cases[] = {
        {"data changed", prehashed, changed},
        {"data changed, legacy", legacy, changed},
        {"data extended", prehashed, kIndex + "\n"},
        {"data shortened, legacy", legacy, kIndex.chopped(1)},
        {"trusted comment changed", WithLine(prehashed, 2, "trusted comment: Index 9.9.9"), kIndex},
        {"global signature of another comment", WithLine(prehashed, 3, otherComment.split('\n')[3]),
         kIndex},
        {"foreign key", foreign, kIndex},
        {"foreign key with our key id", WithPatchedSignatureLine(foreign, 2, ownKeyId), kIndex},
        {"our signature with a foreign key id",
         WithPatchedSignatureLine(prehashed, 2, foreignKeyId), kIndex},
        {"prehashed marked legacy", WithPatchedSignatureLine(prehashed, 0, "Ed"), kIndex},
        {"legacy marked prehashed", WithPatchedSignatureLine(legacy, 0, "ED"), kIndex},
        {"unknown algorithm", WithPatchedSignatureLine(prehashed, 0, "EX"), kIndex},
        {"empty", "", kIndex},
        {"line ends only", "\n\n\n\n", kIndex},
        {"untrusted comment without its prefix", WithLine(prehashed, 0, "signature"), kIndex},
        {"trusted comment without its prefix", WithLine(prehashed, 2, "Index 1.2.2"), kIndex},
        {"garbage signature line", WithLine(prehashed, 1, "RUT!!!!"), kIndex},
        {"garbage global line", WithLine(prehashed, 3, "***"), kIndex},
        {"signature line with a blank", WithLine(prehashed, 1, prehashed.split('\n')[1] + " "),
         kIndex},
        {"lines swapped",
         WithLine(WithLine(prehashed, 1, prehashed.split('\n')[3]), 3, prehashed.split('\n')[1]),
         kIndex},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Verify(PublicKey(), c.signature, c.data)) << c.what;
    }
}

TEST_F(IndexSignatureTest, RejectsMalformedKeys) {
    const QByteArray signature = Sign(kIndex);
    const std::string key = PublicKey();
    QByteArray otherAlgorithm = QByteArray::fromBase64(QByteArray::fromStdString(key));
    // Byte 1 of the decoded key belongs to its two-byte algorithm field; only that byte changes,
    // with length and base64 shape kept.
    otherAlgorithm[1] = 'D';
    // Shorter, longer (four more characters decode to three extra bytes), with a line end, with a
    // leading blank, a comment line instead of a key, or the other pair's key: each must be
    // refused.
    const std::string keys[] = {
        "",
        PublicKey("fremd"),
        key.substr(0, key.size() - 4),
        key + "AAAA",
        key + "\n",
        " " + key,
        "untrusted comment: minisign public key",
        Text(otherAlgorithm.toBase64()),
    };
    for (const std::string& k : keys) {
        EXPECT_FALSE(Verify(k, signature, kIndex)) << k;
    }
}

// Every cut short file and every single changed byte of the signed part fails; only the final
// line end may go.
TEST_F(IndexSignatureTest, RejectsEveryTruncationAndEveryChangedByte) {
    const std::string key = PublicKey();
    for (const bool legacy : {false, true}) {
        const QByteArray signature = Sign(kIndex, legacy);
        ASSERT_TRUE(signature.endsWith('\n'));
        // Prefix lengths 0 up to size minus 2; size minus 1, which drops only the final line end,
        // is left out because that form is accepted.
        for (qsizetype size = 0; size < signature.size() - 1; ++size) {
            EXPECT_FALSE(Verify(key, signature.left(size), kIndex)) << legacy << " " << size;
        }
        // The signed part starts at the line end after the untrusted comment, which is itself
        // included in the changes.
        const qsizetype signedStart = signature.indexOf('\n');
        for (qsizetype at = signedStart; at < signature.size() - 1; ++at) {
            for (const char replacement : {'\0', '\n', '\r', ' ', 'A', '='}) {
                QByteArray changed = signature;
                // When the replacement equals the byte already there, 'B' is used instead, so each
                // position always differs; for example a '\n' position gets 'B' in the '\n' round.
                changed[at] = replacement == signature[at] ? 'B' : replacement;
                EXPECT_FALSE(Verify(key, changed, kIndex)) << legacy << " " << at;
            }
        }
    }
    for (qsizetype at = 0; at < qsizetype(key.size()); ++at) {
        std::string changed = key;
        // Swapping 'A' and 'B' changes each key character to another valid base64 character, so
        // the text still decodes and only the key bytes differ.
        changed[at] = changed[at] == 'A' ? 'B' : 'A';
        EXPECT_FALSE(Verify(changed, Sign(kIndex), kIndex)) << at;
    }
}

}  // namespace
