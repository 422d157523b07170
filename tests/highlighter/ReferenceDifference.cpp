/*
 * Compares a highlighting function with the reference tokenizer span by span, and builds the text
 * they are compared on. PieceWriter draws every choice from its one seeded generator through pick,
 * so a seed always yields the same text.
 */
#include "ReferenceDifference.h"

#include <iterator>
#include <vector>

#include "PureBasicWords.h"
#include "ReferenceTokenizer.h"
#include "TokenRecorder.h"

namespace highlighter::test {
namespace {

// Spans match only when offset, length and kind all match, so a token split differently counts as
// a difference even where the kinds agree.
bool operator==(const Span& a, const Span& b) {
    return a.offset == b.offset && a.length == b.length && a.kind == b.kind;
}

}  // namespace

std::string differenceFromReference(std::string_view text, SyntaxHighlightFunction function) {
    const std::vector<Span> fast = recordSpans(text, function);
    const std::vector<Span> plain = recordSpans(text, &ReferenceSyntaxHighlight);
    // Runs to the end of the longer list, so a missing or extra span at the end also counts as a
    // difference.
    for (std::size_t i = 0; i < fast.size() || i < plain.size(); ++i) {
        if (i >= fast.size() || i >= plain.size() || !(fast[i] == plain[i])) {
            // The reference span is preferred, and past its end the fast one is used. The slice
            // starts 20 bytes before it: an offset of 5 shows bytes 0 to 59, one of 100 shows
            // bytes 80 to 139.
            const Span& at = i < plain.size() ? plain[i] : fast[i];
            const std::size_t from = static_cast<std::size_t>(at.offset);
            return "token " + std::to_string(i) + " at " + std::to_string(from) + " in \"" +
                   std::string(text.substr(from > 20 ? from - 20 : 0, 60)) + "\"";
        }
    }
    return {};
}

// The length is 1 to maxLength and never zero: for 40, pick gives 0 to 39, so the run has 1 to 40
// bytes.
std::string PieceWriter::run(std::string_view alphabet, std::size_t maxLength) {
    std::string out(1 + pick(maxLength), ' ');
    for (char& c : out) {
        c = alphabet[pick(alphabet.size())];
    }
    return out;
}

std::string PieceWriter::reservedWord() {
    const std::size_t basic = std::size(kBasicKeywords);
    const std::size_t index = pick(basic + std::size(kBuiltinCommands));
    std::string word(index < basic ? kBasicKeywords[index] : kBuiltinCommands[index - basic]);
    for (char& c : word) {
        // Flips the case bit of about one byte in four, so the lookup must ignore case.
        if (pick(4) == 0) {
            c = static_cast<char>(c ^ 0x20);
        }
    }
    return word;
}

void PieceWriter::appendPiece(std::string& out) {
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

}  // namespace highlighter::test
