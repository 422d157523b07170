// Texts large enough for a second thread: the same tokens as the reference tokenizer wherever
// the text is cut into pieces, and every token reported on the calling thread.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "ReferenceDifference.h"
#include "TwoThreadTokenizer.h"
#include "highlighter/SyntaxHighlight.h"

namespace highlighter::test {
namespace {

// Appends whole copies of part until the text reaches atLeast bytes, so the result can exceed
// atLeast by up to one part's length less one; for example, part "ab" and atLeast 5 give "ababab".
std::string repeated(const std::string& part, std::size_t atLeast) {
    std::string text;
    while (text.size() < atLeast) {
        text += part;
    }
    return text;
}

TEST(TwoThreads, RandomPiecesGiveTheReferenceTokens) {
    PieceWriter writer(20261213);
    const std::string text = writer.text(300000);
    // Guards the precondition that the generated text is over twice kTwoThreadsFromBytes; an empty
    // string from differenceFromReference means no token differed.
    ASSERT_GT(text.size(), 2 * kTwoThreadsFromBytes);
    EXPECT_EQ(differenceFromReference(text), "");
}

TEST(TwoThreads, TextsOfUnusualShapeGiveTheReferenceTokens) {
    // repeated pads each shape to at least 4096 bytes past kTwoThreadsFromBytes, so every case is
    // over that size.
    const std::size_t size = kTwoThreadsFromBytes + 4096;
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"one line without a line feed", repeated("a = b + 1 ", size)},
        {"lines longer than a piece",
         repeated(";" + std::string(300000, 'k') + "\r\n*p\\x = %101\r\n", size)},
        {"carriage returns only", repeated("Sprung:\r  x = *p * 2\r", size)},
        {"blank runs with line feeds across pieces",
         repeated("If a\n" + std::string(70000, ' ') + "\n\t\n  Label:\n", size)},
        {"ending in blanks after a line feed",
         repeated("x$ = \"Text\" ; Kommentar\n", size) + "\n   \t"},
        {"line feeds only", std::string(size, '\n')},
    };
    for (const auto& shape : cases) {
        EXPECT_EQ(differenceFromReference(shape.text), "") << shape.name;
    }
}

// Shared with noteThread, which SyntaxHighlight reaches through a plain function pointer that
// carries no state; the count is atomic so increments from another thread stay exact.
std::atomic<int> g_callsElsewhere{0};
std::thread::id g_caller;

int noteThread(const char*, int, int) {
    if (std::this_thread::get_id() != g_caller) {
        ++g_callsElsewhere;
    }
    return 0;
}

TEST(TwoThreads, ReportsEveryTokenOnTheCallingThread) {
    const std::string text = PieceWriter(7).text(200000);
    ASSERT_GT(text.size(), kTwoThreadsFromBytes);
    g_caller = std::this_thread::get_id();
    SyntaxHighlight(text.data(), static_cast<int>(text.size()), &noteThread, 0);
    EXPECT_EQ(g_callsElsewhere.load(), 0);
}

}  // namespace
}  // namespace highlighter::test
