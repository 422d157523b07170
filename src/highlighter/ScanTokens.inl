// The scanner's body, included once for each build of the tokenizer: within a namespace that
// names its `Blocks`, the ByteBlocks with that build's classifier.

// Each token's scanner ends by jumping straight to the scanner of the next token (a jump table
// indexed by the next byte, GCC's and Clang's labels as values): every scanner then has a jump
// of its own, which the processor predicts from what usually follows that kind of token, and the
// state stays in registers across the tokens. Each token goes to `sink`, which is returned.
template <typename Sink>
Sink scanTokens(const char* text, std::size_t length, Sink sink) {
    const char* token = text;
    const char* const end = text + length;
    Blocks blocks(text, end);
    // Decides "*name" (pointer) against "*" (multiplication) and "%01" against "%" (modulo).
    bool operandExpected = true;
    // Only blanks so far on this line: where labels and "!" assembler lines may begin.
    bool atLineStart = true;

    // In the order of Start.
    static const void* const kScanners[] = {
        &&plain,   &&blank,   &&lineBreak, &&name,      &&digit,       &&doubleQuote,
        &&tilde,   &&quote,   &&semicolon, &&bang,      &&hash,        &&star,
        &&dollar,  &&percent, &&dot,       &&backslash, &&colon,       &&opening,
        &&closing, &&less,    &&greater,   &&equals,    &&operatorByte};
    static_assert(std::size(kScanners) == static_cast<std::size_t>(Start::Operator) + 1);
    // The scanner of each first byte, so that a jump's target is one load away: a wrongly guessed
    // jump waits for it. The labels' addresses exist only in here, hence the fill on each call,
    // a fraction of a microsecond.
    const void* scannerOf[256];
    for (std::size_t byte = 0; byte < 256; ++byte) {
        scannerOf[byte] = kScanners[static_cast<std::size_t>(kStarts[byte])];
    }

    const auto emit = [&](const char* tokenEnd, TokenKind kind) {
        sink(token, static_cast<std::size_t>(tokenEnd - token), kind);
        token = tokenEnd;
    };
    const auto emitOperand = [&](const char* tokenEnd, TokenKind kind) {
        emit(tokenEnd, kind);
        operandExpected = false;
    };
    const auto emitOperator = [&](const char* tokenEnd, TokenKind kind = TokenKind::Operator) {
        emit(tokenEnd, kind);
        operandExpected = true;
    };
    const auto isNext = [&](char c) { return at(token + 1, end, c); };
    const auto nextIsOneOf = [&](std::uint8_t flag) { return atOneOf(token + 1, end, flag); };

// After whitespace, which leaves the line start as it was.
#define QH_NEXT_AFTER_WHITESPACE \
    if (token == end) {          \
        return sink;             \
    }                            \
    goto* scannerOf[static_cast<unsigned char>(*token)]
// After any other token, which ends the line start.
#define QH_NEXT_TOKEN    \
    atLineStart = false; \
    QH_NEXT_AFTER_WHITESPACE

    QH_NEXT_AFTER_WHITESPACE;

blank:
    // Most blanks stand alone between two words or operators.
    if (token + 1 < end && !has(token[1], kSpaceByte)) {
        emit(token + 1, TokenKind::NormalText);
        QH_NEXT_AFTER_WHITESPACE;
    }
    {
        // Blanks leave the line start as it was; a line break starts a new line, where an
        // operand is expected.
        const char* const blanksEnd = blocks.skipSpaces(token + 1);
        const bool lineBreak = blocks.hasLineBreak(token, blanksEnd);
        emit(blanksEnd, TokenKind::NormalText);
        if (lineBreak) {
            atLineStart = true;
            operandExpected = true;
        }
    }
    QH_NEXT_AFTER_WHITESPACE;

lineBreak:
    emit(blocks.skipSpaces(token + 1), TokenKind::NormalText);
    atLineStart = true;
    operandExpected = true;
    QH_NEXT_AFTER_WHITESPACE;

name : {
    const NameToken found = scanName(token, blocks, atLineStart);
    emit(found.end, found.kind);
    operandExpected = found.role == NameRole::Keyword || found.role == NameRole::Label;
    QH_NEXT_TOKEN;
}

digit:
    emitOperand(skipDecimal(token + 1, blocks), TokenKind::Number);
    QH_NEXT_TOKEN;

doubleQuote:
    emitOperand(skipString<stringEndBytes>(token + 1, end), TokenKind::String);
    QH_NEXT_TOKEN;

quote:
    emitOperand(skipString<quoteEndBytes>(token + 1, end), TokenKind::String);
    QH_NEXT_TOKEN;

tilde:
    if (isNext('"')) {
        emitOperand(skipEscapedString(token + 2, end), TokenKind::String);
    } else {
        emitOperator(token + 1);
    }
    QH_NEXT_TOKEN;

semicolon:
    emit(skipUntil<bytes::lineBreakBytes>(token + 1, end), TokenKind::Comment);
    QH_NEXT_TOKEN;

bang:
    if (atLineStart) {
        emit(skipUntil<bytes::lineBreakBytes>(token + 1, end), TokenKind::AsmKeyword);
    } else {
        emitOperator(token + 1);
    }
    QH_NEXT_TOKEN;

hash:
    if (nextIsOneOf(kNameByte)) {
        emitOperand(skipName(token + 1, blocks), TokenKind::Constant);
    } else {
        emitOperator(token + 1);
    }
    QH_NEXT_TOKEN;

star:
    if (operandExpected && nextIsOneOf(kNameStartByte)) {
        emitOperand(skipName(token + 1, blocks), TokenKind::Pointer);
    } else {
        emitOperator(token + 1);
    }
    QH_NEXT_TOKEN;

dollar:
    if (nextIsOneOf(kHexDigitByte)) {
        emitOperand(skipWhile<hexDigitBytes>(token + 1, end), TokenKind::Number);
    } else {
        emit(token + 1, TokenKind::NormalText);
    }
    QH_NEXT_TOKEN;

percent:
    if (operandExpected && nextIsOneOf(kBinaryDigitByte)) {
        emitOperand(skipWhile<binaryDigitBytes>(token + 1, end), TokenKind::Number);
    } else {
        emitOperator(token + 1);
    }
    QH_NEXT_TOKEN;

dot:
    if (operandExpected && nextIsOneOf(kDigitByte)) {
        emitOperand(skipExponent(blocks.skipDigits(token + 1), blocks), TokenKind::Number);
        QH_NEXT_TOKEN;
    }
    // Else the same as a backslash.
backslash:
    if (nextIsOneOf(kNameStartByte)) {
        // "." + type or "\" + field: the separator, then the name as a structure.
        emit(token + 1, TokenKind::Separator);
        emitOperand(skipName(token, blocks), TokenKind::Structure);
    } else {
        emitOperator(token + 1, TokenKind::Separator);
    }
    QH_NEXT_TOKEN;

colon:
    emitOperator(isNext(':') ? token + 2 : token + 1, TokenKind::Separator);
    QH_NEXT_TOKEN;

opening:
    emitOperator(token + 1, TokenKind::Separator);
    QH_NEXT_TOKEN;

closing:
    emitOperand(token + 1, TokenKind::Separator);
    QH_NEXT_TOKEN;

less:
    emitOperator(isNext('=') || isNext('>') || isNext('<') ? token + 2 : token + 1);
    QH_NEXT_TOKEN;

greater:
    emitOperator(isNext('=') || isNext('>') ? token + 2 : token + 1);
    QH_NEXT_TOKEN;

equals:
    emitOperator(isNext('<') || isNext('>') ? token + 2 : token + 1);
    QH_NEXT_TOKEN;

operatorByte:
    emitOperator(token + 1);
    QH_NEXT_TOKEN;

plain:
    emit(token + 1, TokenKind::NormalText);
    QH_NEXT_TOKEN;

#undef QH_NEXT_TOKEN
#undef QH_NEXT_AFTER_WHITESPACE
}
