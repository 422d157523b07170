// The tokenizer as first written, one byte at a time, with its reserved words looked up in a
// plain set: the oracle that the fast scanner is compared with.

#include "ReferenceTokenizer.h"

#include <array>
#include <cstdint>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

#include "PureBasicWords.h"
#include "highlighter/TokenKind.h"

namespace highlighter::test {
namespace {

// A-Z folded; the listed words are plain ASCII.
std::string lowered(std::string_view word) {
    std::string folded(word);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return folded;
}

std::set<std::string> loweredWords(const std::string_view* begin, const std::string_view* end) {
    std::set<std::string> words;
    for (const std::string_view* word = begin; word != end; ++word) {
        words.insert(lowered(*word));
    }
    return words;
}

// Both sets are built once, on the first call, and folded like the key, so "IF", "If" and "if" all
// match. A word in both lists counts as a basic keyword, because that set is checked first.
TokenKind classifyWord(const char* word, std::size_t length) {
    static const std::set<std::string> basic =
        loweredWords(std::begin(kBasicKeywords), std::end(kBasicKeywords));
    static const std::set<std::string> builtin =
        loweredWords(std::begin(kBuiltinCommands), std::end(kBuiltinCommands));
    const std::string key = lowered(std::string_view(word, length));
    if (basic.contains(key)) {
        return TokenKind::BasicKeyword;
    }
    return builtin.contains(key) ? TokenKind::PureKeyword : TokenKind::NormalText;
}

enum class CharClass : std::uint8_t { Other, Blank, LineBreak, WordStart, Digit };

// Every byte not listed below stays Other, the zero value, including NUL, quotes and all
// operators; run sends those to scanPunctuation.
constexpr std::array<CharClass, 256> buildCharClasses() {
    std::array<CharClass, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        if (c == ' ' || c == '\t' || c == '\v' || c == '\f') {
            classes[c] = CharClass::Blank;
        } else if (c == '\r' || c == '\n') {
            classes[c] = CharClass::LineBreak;
        } else if (c >= '0' && c <= '9') {
            classes[c] = CharClass::Digit;
        } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80) {
            // Bytes above 127 keep words in the program's 8-bit text or UTF-8 whole.
            classes[c] = CharClass::WordStart;
        }
    }
    return classes;
}

constexpr std::array<CharClass, 256> kCharClasses = buildCharClasses();

// The cast keeps bytes above 127 from giving a negative index where char is signed.
CharClass classOf(char c) {
    return kCharClasses[static_cast<unsigned char>(c)];
}

bool isWordChar(char c) {
    const CharClass charClass = classOf(c);
    return charClass == CharClass::WordStart || charClass == CharClass::Digit;
}

// OR with 0x20 maps 'A' to 'F' onto 'a' to 'f', so both cases count; digits come from the class
// table.
bool isHexDigit(char c) {
    return classOf(c) == CharClass::Digit || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f');
}

bool isLineBreak(char c) {
    return c == '\r' || c == '\n';
}

// Walks the text once. Each scan ends in emit, which calls back with the token and moves m_token
// to its end, so the tokens cover the text with no gap or overlap. The two flags carry context
// from one token to the next.
class Tokenizer {
public:
    Tokenizer(const char* text, std::size_t length, SyntaxTokenCallback callback)
        : m_token(text), m_end(text + length), m_callback(callback) {}

    void run();

private:
    void scanWhitespace();
    void scanWord();
    void scanPunctuation();
    // "." + type or "\" + field: the separator, then the name as a structure token.
    void scanMember();

    // Each skip function takes the position after what the token already holds and returns
    // its end; none looks at m_end or beyond.
    const char* skipWord(const char* p) const;
    const char* skipDigits(const char* p) const;
    const char* skipDecimal(const char* p) const;
    const char* skipExponent(const char* p) const;
    const char* skipHex(const char* p) const;
    const char* skipBinary(const char* p) const;
    const char* skipQuoted(const char* p, char quote, bool escapes) const;
    const char* skipToLineEnd(const char* p) const;

    // Both helpers test the bound before reading, which lets each skip function look one byte
    // ahead without passing m_end.
    bool at(const char* p, char c) const { return p < m_end && *p == c; }
    bool atClass(const char* p, CharClass charClass) const {
        return p < m_end && classOf(*p) == charClass;
    }

    void emit(const char* end, TokenKind kind);
    void emitOperand(const char* end, TokenKind kind);
    void emitOperator(const char* end);

    const char* m_token;
    const char* const m_end;
    const SyntaxTokenCallback m_callback;
    // Decides "*name" (pointer) against "*" (multiplication) and "%01" against "%" (modulo).
    bool m_operandExpected = true;
    // Only blanks so far on this line: where labels and "!" assembler lines may begin.
    bool m_atLineStart = true;
};

// Whitespace uses continue so that m_atLineStart survives: scanWhitespace sets it after a line
// break, and leading blanks must keep it. Every other token clears it.
void Tokenizer::run() {
    while (m_token < m_end) {
        switch (classOf(*m_token)) {
            case CharClass::Blank:
            case CharClass::LineBreak:
                scanWhitespace();
                continue;
            case CharClass::WordStart:
                scanWord();
                break;
            case CharClass::Digit:
                emitOperand(skipDecimal(m_token + 1), TokenKind::Number);
                break;
            case CharClass::Other:
                scanPunctuation();
                break;
        }
        m_atLineStart = false;
    }
}

// Blanks and line breaks in any mix form one NormalText token: " \r\n\t" is one token of length 4.
// After a line break the next line starts fresh, expecting an operand.
void Tokenizer::scanWhitespace() {
    const char* p = m_token;
    bool lineBreak = false;
    for (; p < m_end; ++p) {
        const CharClass charClass = classOf(*p);
        if (charClass == CharClass::LineBreak) {
            lineBreak = true;
        } else if (charClass != CharClass::Blank) {
            break;
        }
    }
    emit(p, TokenKind::NormalText);
    if (lineBreak) {
        m_atLineStart = true;
        m_operandExpected = true;
    }
}

// skipWord takes a trailing "$" into the token, but a string variable is never looked up: "Str$"
// is plain text, while "Str" may be a command.
void Tokenizer::scanWord() {
    const char* const end = skipWord(m_token + 1);
    const bool stringVariable = end[-1] == '$';
    const std::size_t nameLength =
        static_cast<std::size_t>(end - m_token) - (stringVariable ? 1 : 0);
    const TokenKind kind =
        stringVariable ? TokenKind::NormalText : classifyWord(m_token, nameLength);
    // After a basic keyword an operand follows, so "*p" right after it is a pointer.
    if (kind == TokenKind::BasicKeyword) {
        emit(end, kind);
        m_operandExpected = true;
        return;
    }
    const bool colon = at(end, ':');
    const bool doubleColon = colon && at(end + 1, ':');
    // Only a first word with a single colon is a label, and the colon is part of it: "Start:" is
    // one Label token of length 6.
    if (m_atLineStart && colon && !doubleColon && !stringVariable) {
        emit(end + 1, TokenKind::Label);
        m_operandExpected = true;
        return;
    }
    if (doubleColon) {
        // A module name, even one spelled like a command ("Mod::").
        emitOperand(end, TokenKind::NormalText);
        return;
    }
    // A name of two or more bytes that ends with "_" but does not begin with it is an API call,
    // shown as a command: "Beep_" is one, while "_x_" and "_" are not.
    const bool apiCall = kind == TokenKind::NormalText && !stringVariable && nameLength > 1 &&
                         m_token[nameLength - 1] == '_' && *m_token != '_';
    emitOperand(end, apiCall ? TokenKind::PureKeyword : kind);
}

// The separator is always one byte, and the name after it stops like any word, so ".l" gives "."
// and then "l".
void Tokenizer::scanMember() {
    emit(m_token + 1, TokenKind::Separator);
    emitOperand(skipWord(m_token + 1), TokenKind::Structure);
}

void Tokenizer::scanPunctuation() {
    const char* const next = m_token + 1;
    switch (*m_token) {
        case '"':
            emitOperand(skipQuoted(next, '"', false), TokenKind::String);
            break;
        case '~':
            if (at(next, '"')) {
                emitOperand(skipQuoted(next + 1, '"', true), TokenKind::String);
            } else {
                emitOperator(next);
            }
            break;
        case '\'':
            emitOperand(skipQuoted(next, '\'', false), TokenKind::String);
            break;
        case ';':
            // A comment runs to the line end but not into it, so the line break still resets the
            // line state.
            emit(skipToLineEnd(next), TokenKind::Comment);
            break;
        case '!':
            // "!" starts an inline assembler line only when nothing but blanks precedes it on the
            // line; after a word it is an operator.
            if (m_atLineStart) {
                emit(skipToLineEnd(next), TokenKind::AsmKeyword);
            } else {
                emitOperator(next);
            }
            break;
        case '#':
            if (next < m_end && isWordChar(*next)) {
                emitOperand(skipWord(next), TokenKind::Constant);
            } else {
                emitOperator(next);
            }
            break;
        case '*':
            // In "a*b" the name is an operand, so "*" multiplies. At the start of a line or after
            // "(", "*b" is one Pointer token. A digit after "*" never makes a pointer.
            if (m_operandExpected && atClass(next, CharClass::WordStart)) {
                emitOperand(skipWord(next), TokenKind::Pointer);
            } else {
                emitOperator(next);
            }
            break;
        case '$':
            if (next < m_end && isHexDigit(*next)) {
                emitOperand(skipHex(next), TokenKind::Number);
            } else {
                // A "$" without hex digits after it is plain text and leaves m_operandExpected as
                // it was.
                emit(next, TokenKind::NormalText);
            }
            break;
        case '%':
            // After an operand "%" is modulo, so "a%10" is three tokens, while "= %10" makes "%10"
            // one Number.
            if (m_operandExpected && (at(next, '0') || at(next, '1'))) {
                emitOperand(skipBinary(next), TokenKind::Number);
            } else {
                emitOperator(next);
            }
            break;
        case '.':
            // A word after the dot makes a member. A digit after it makes a number such as ".5e3",
            // but only where an operand is expected. Anything else is a lone separator.
            if (atClass(next, CharClass::WordStart)) {
                scanMember();
            } else if (m_operandExpected && atClass(next, CharClass::Digit)) {
                emitOperand(skipExponent(skipDigits(next)), TokenKind::Number);
            } else {
                emit(next, TokenKind::Separator);
                m_operandExpected = true;
            }
            break;
        case '\\':
            if (atClass(next, CharClass::WordStart)) {
                scanMember();
            } else {
                emit(next, TokenKind::Separator);
                m_operandExpected = true;
            }
            break;
        case ':':
            emit(at(next, ':') ? next + 1 : next, TokenKind::Separator);
            m_operandExpected = true;
            break;
        case '(':
        case '[':
        case '{':
        case ',':
            emit(next, TokenKind::Separator);
            m_operandExpected = true;
            break;
        case ')':
        case ']':
        case '}':
            // A closing bracket ends an operand, so "(a)*b" multiplies rather than starting a
            // pointer.
            emitOperand(next, TokenKind::Separator);
            break;
        case '<':
            // Takes two bytes for "<=", "<>" and "<<", else one; ">" and "=" below pair the same
            // way.
            emitOperator(at(next, '=') || at(next, '>') || at(next, '<') ? next + 1 : next);
            break;
        case '>':
            emitOperator(at(next, '=') || at(next, '>') ? next + 1 : next);
            break;
        case '=':
            emitOperator(at(next, '<') || at(next, '>') ? next + 1 : next);
            break;
        case '+':
        case '-':
        case '/':
        case '&':
        case '|':
        case '@':
        case '?':
            emitOperator(next);
            break;
        default:
            // Control bytes, NUL, "`", "^" and the like: not PureBasic, shown as plain text.
            emit(next, TokenKind::NormalText);
            break;
    }
}

// The word may end in one "$", which is taken into the token; a second "$" is left for the next
// token.
const char* Tokenizer::skipWord(const char* p) const {
    while (p < m_end && isWordChar(*p)) {
        ++p;
    }
    return at(p, '$') ? p + 1 : p;
}

const char* Tokenizer::skipDigits(const char* p) const {
    while (atClass(p, CharClass::Digit)) {
        ++p;
    }
    return p;
}

// The fraction needs a digit after the dot, so "1." stops before the dot, while "1.5e+3" is one
// token.
const char* Tokenizer::skipDecimal(const char* p) const {
    p = skipDigits(p);
    if (at(p, '.') && atClass(p + 1, CharClass::Digit)) {
        p = skipDigits(p + 2);
    }
    return skipExponent(p);
}

const char* Tokenizer::skipExponent(const char* p) const {
    if (!at(p, 'e') && !at(p, 'E')) {
        return p;
    }
    const char* digits = p + 1;
    if (at(digits, '+') || at(digits, '-')) {
        ++digits;
    }
    // Without a digit after "e" and its optional sign, the exponent is dropped: in "2e+" the
    // number ends before "e", which becomes a word.
    return atClass(digits, CharClass::Digit) ? skipDigits(digits + 1) : p;
}

const char* Tokenizer::skipHex(const char* p) const {
    while (p < m_end && isHexDigit(*p)) {
        ++p;
    }
    return p;
}

const char* Tokenizer::skipBinary(const char* p) const {
    while (at(p, '0') || at(p, '1')) {
        ++p;
    }
    return p;
}

// Strings end at their closing quote, or unclosed at the end of the line.
const char* Tokenizer::skipQuoted(const char* p, char quote, bool escapes) const {
    while (p < m_end) {
        const char c = *p;
        if (c == quote) {
            return p + 1;
        }
        if (isLineBreak(c)) {
            return p;
        }
        // An escape takes the next byte too, so ~"a\"b" stays one string. It never takes a line
        // break or a byte past the end.
        p += escapes && c == '\\' && p + 1 < m_end && !isLineBreak(p[1]) ? 2 : 1;
    }
    return p;
}

const char* Tokenizer::skipToLineEnd(const char* p) const {
    while (p < m_end && !isLineBreak(*p)) {
        ++p;
    }
    return p;
}

void Tokenizer::emit(const char* end, TokenKind kind) {
    m_callback(m_token, static_cast<int>(end - m_token), static_cast<int>(kind));
    m_token = end;
}

void Tokenizer::emitOperand(const char* end, TokenKind kind) {
    emit(end, kind);
    m_operandExpected = false;
}

void Tokenizer::emitOperator(const char* end) {
    emit(end, TokenKind::Operator);
    m_operandExpected = true;
}

}  // namespace

// Has the signature of a SyntaxHighlightFunction, so it can stand wherever the scanner does; the
// last argument is ignored and the result is always 0.
int ReferenceSyntaxHighlight(const char* text, int length, SyntaxTokenCallback callback, int) {
    Tokenizer(text, static_cast<std::size_t>(length), callback).run();
    return 0;
}

}  // namespace highlighter::test
