// The scanner, which reads eight bytes and 64-byte blocks at a time, against the plain
// byte-by-byte tokenizer: the same tokens for random text of every kind, for the sample library's
// codes, and wherever a token meets the end of the text.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>

#include <random>
#include <string>
#include <string_view>

#include "ReferenceDifference.h"

namespace highlighter::test {
namespace {

TEST(ReferenceComparison, RandomPieces) {
    PieceWriter writer(20240712);
    for (int round = 0; round < 3000; ++round) {
        const std::string text = writer.text(1 + static_cast<std::size_t>(round % 60));
        ASSERT_EQ(differenceFromReference(text), "") << "round " << round;
    }
}

TEST(ReferenceComparison, RandomBytes) {
    std::mt19937 random(20240713);
    for (int round = 0; round < 3000; ++round) {
        std::string bytes(random() % 200, '\0');
        for (char& byte : bytes) {
            byte = static_cast<char>(random());
        }
        ASSERT_EQ(differenceFromReference(bytes), "") << "round " << round;
    }
}

// Every token cut at every length, so that each scanner meets the end of the text on every
// byte of its eight-byte step.
TEST(ReferenceComparison, EveryPrefixOfPieces) {
    PieceWriter writer(20240714);
    for (int round = 0; round < 40; ++round) {
        const std::string text = writer.text(30);
        for (std::size_t length = 0; length <= text.size(); ++length) {
            ASSERT_EQ(differenceFromReference(std::string_view(text).substr(0, length)), "")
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
        EXPECT_EQ(differenceFromReference(std::string_view(bytes.constData(), bytes.size())), "")
            << file.fileName().toStdString();
        ++compared;
    }
    EXPECT_GT(compared, 10);
}

}  // namespace
}  // namespace highlighter::test
