// The scanner, which reads eight bytes and 64-byte blocks at a time, against the plain
// byte-by-byte tokenizer: the same tokens for random text of every kind, for the sample library's
// codes, and wherever a token meets the end of the text. Every build of the scanner this
// processor has is compared, reporting directly and through records.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>

#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "ReferenceDifference.h"
#include "Tokenizer.h"

namespace highlighter::test {
namespace {

template <InstructionSet set>
int reportDirectly(const char* text, int length, SyntaxTokenCallback callback, int) {
    tokenize(text, static_cast<std::size_t>(length), callback, set);
    return 0;
}

template <InstructionSet set>
int reportFromRecords(const char* text, int length, SyntaxTokenCallback callback, int) {
    std::vector<TokenRecord> records(static_cast<std::size_t>(length));
    const TokenRecord* const end = recordTokens(text, records.size(), records.data(), set);
    for (const TokenRecord* record = records.data(); record != end; ++record) {
        callback(text, recordedLength(*record), recordedKind(*record));
        text += recordedLength(*record);
    }
    return 0;
}

struct Scanner {
    const char* name;
    InstructionSet set;
    SyntaxHighlightFunction function;
};

void PrintTo(const Scanner& scanner, std::ostream* out) {
    *out << scanner.name;
}

class ReferenceComparison : public testing::TestWithParam<Scanner> {
protected:
    void SetUp() override {
        if (!processorHas(GetParam().set)) {
            GTEST_SKIP() << "this processor lacks the instructions of this build";
        }
    }

    std::string difference(std::string_view text) const {
        return differenceFromReference(text, GetParam().function);
    }
};

INSTANTIATE_TEST_SUITE_P(Builds, ReferenceComparison,
                         testing::Values(Scanner{"Baseline", InstructionSet::Baseline,
                                                 &reportDirectly<InstructionSet::Baseline>},
                                         Scanner{"BaselineRecords", InstructionSet::Baseline,
                                                 &reportFromRecords<InstructionSet::Baseline>},
                                         Scanner{"Avx512", InstructionSet::Avx512,
                                                 &reportDirectly<InstructionSet::Avx512>},
                                         Scanner{"Avx512Records", InstructionSet::Avx512,
                                                 &reportFromRecords<InstructionSet::Avx512>}),
                         [](const testing::TestParamInfo<Scanner>& info) {
                             return std::string(info.param.name);
                         });

TEST_P(ReferenceComparison, RandomPieces) {
    PieceWriter writer(20240712);
    for (int round = 0; round < 3000; ++round) {
        const std::string text = writer.text(1 + static_cast<std::size_t>(round % 60));
        ASSERT_EQ(difference(text), "") << "round " << round;
    }
}

TEST_P(ReferenceComparison, RandomBytes) {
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
TEST_P(ReferenceComparison, EveryPrefixOfPieces) {
    PieceWriter writer(20240714);
    for (int round = 0; round < 40; ++round) {
        const std::string text = writer.text(30);
        for (std::size_t length = 0; length <= text.size(); ++length) {
            ASSERT_EQ(difference(std::string_view(text).substr(0, length)), "")
                << "round " << round << ", length " << length;
        }
    }
}

TEST_P(ReferenceComparison, SampleLibraryCodes) {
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
