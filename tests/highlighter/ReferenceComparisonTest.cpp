// The scanner, which reads eight bytes at a time, against the plain byte-by-byte tokenizer: the
// same tokens for random text of every kind, for the sample library's codes, and wherever a
// token meets the end of the text.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>

#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "PureBasicWords.h"
#include "ReferenceTokenizer.h"
#include "TokenRecorder.h"

namespace highlighter::test {
namespace {

bool operator==(const Span& a, const Span& b) {
    return a.offset == b.offset && a.length == b.length && a.kind == b.kind;
}

// Empty when both tokenizers give the same spans, else where they part.
std::string difference(std::string_view text) {
    const std::vector<Span> fast = recordSpans(text);
    const std::vector<Span> plain = recordSpans(text, &ReferenceSyntaxHighlight);
    for (std::size_t i = 0; i < fast.size() || i < plain.size(); ++i) {
        if (i >= fast.size() || i >= plain.size() || !(fast[i] == plain[i])) {
            const Span& at = i < plain.size() ? plain[i] : fast[i];
            const std::size_t from = static_cast<std::size_t>(at.offset);
            return "token " + std::to_string(i) + " at " + std::to_string(from) + " in \"" +
                   std::string(text.substr(from > 20 ? from - 20 : 0, 60)) + "\"";
        }
    }
    return {};
}

// Text made of PureBasic's pieces in random order: reserved words in any case, names of every
// length around the eight-byte steps, numbers, strings, comments, runs of blanks and every
// line end, so that each scanner starts and stops at every offset of a step.
class PieceWriter {
public:
    explicit PieceWriter(std::uint32_t seed) : m_random(seed) {}

    std::string text(std::size_t pieces) {
        std::string out;
        for (std::size_t i = 0; i < pieces; ++i) {
            appendPiece(out);
        }
        return out;
    }

private:
    std::size_t pick(std::size_t count) { return m_random() % count; }

    std::string run(std::string_view alphabet, std::size_t maxLength) {
        std::string out(1 + pick(maxLength), ' ');
        for (char& c : out) {
            c = alphabet[pick(alphabet.size())];
        }
        return out;
    }

    std::string reservedWord() {
        const std::size_t basic = std::size(kBasicKeywords);
        const std::size_t index = pick(basic + std::size(kBuiltinCommands));
        std::string word(index < basic ? kBasicKeywords[index] : kBuiltinCommands[index - basic]);
        for (char& c : word) {
            if (pick(4) == 0) {
                c = static_cast<char>(c ^ 0x20);
            }
        }
        return word;
    }

    void appendPiece(std::string& out) {
        static constexpr std::string_view kNameBytes = "abcxyzABCXYZ_0189\xC4\xE4\xDF\xFF\x80";
        static constexpr std::string_view kPunctuation = "\"~';!#*$%.\\:([{,)]}<>=+-/&|@?`^\0";
        switch (pick(12)) {
            case 0:
                out += reservedWord();
                break;
            case 1:
                out += run(kNameBytes, 40);
                break;
            case 2:
                out += reservedWord() + run(kNameBytes, 3);
                break;
            case 3:
                out += run("0123456789", 12) + (pick(2) ? ".5e" : "") + (pick(2) ? "+3" : "");
                break;
            case 4:
                out += run("$%0123456789abcdefABCDEFgx", 20);
                break;
            case 5:
                out += std::string(pick(2) ? "~\"" : "\"") + run("ab \\\"'tn", 30);
                break;
            case 6:
                out += ";" + run("Kommentar ;\"\t", 50);
                break;
            case 7:
                out += run(" \t\v\f", 20);
                break;
            case 8:
                out += std::string_view("\r\n\0\r\n\n\r", 7).substr(pick(5), 1 + pick(2));
                break;
            case 9:
                out += run(kPunctuation, 3);
                break;
            case 10:
                out += "*" + run(kNameBytes, 10) + (pick(2) ? "\\" : ".") + run(kNameBytes, 10);
                break;
            default:
                out += run(kNameBytes, 9) + (pick(2) ? "$" : "") + (pick(2) ? ":" : "::");
                break;
        }
    }

    std::mt19937 m_random;
};

TEST(ReferenceComparison, RandomPieces) {
    PieceWriter writer(20240712);
    for (int round = 0; round < 3000; ++round) {
        const std::string text = writer.text(1 + static_cast<std::size_t>(round % 60));
        ASSERT_EQ(difference(text), "") << "round " << round;
    }
}

TEST(ReferenceComparison, RandomBytes) {
    std::mt19937 random(20240713);
    for (int round = 0; round < 3000; ++round) {
        std::string bytes(random() % 200, '\0');
        for (char& byte : bytes) {
            byte = static_cast<char>(random());
        }
        ASSERT_EQ(difference(bytes), "") << "round " << round;
    }
}

// Every token cut at every length, so that each scanner meets the end of the text on every
// byte of its eight-byte step.
TEST(ReferenceComparison, EveryPrefixOfPieces) {
    PieceWriter writer(20240714);
    for (int round = 0; round < 40; ++round) {
        const std::string text = writer.text(30);
        for (std::size_t length = 0; length <= text.size(); ++length) {
            ASSERT_EQ(difference(std::string_view(text).substr(0, length)), "")
                << "round " << round << ", length " << length;
        }
    }
}

TEST(ReferenceComparison, SampleLibraryCodes) {
    QDirIterator codes(QH_SAMPLE_LIBRARY_DIR "/Codes", {"*.pb"}, QDir::Files,
                       QDirIterator::Subdirectories);
    int compared = 0;
    while (codes.hasNext()) {
        QFile file(codes.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(difference(std::string_view(bytes.constData(), bytes.size())), "")
            << file.fileName().toStdString();
        ++compared;
    }
    EXPECT_GT(compared, 10);
}

}  // namespace
}  // namespace highlighter::test
