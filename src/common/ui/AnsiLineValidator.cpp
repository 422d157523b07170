#include "AnsiLineValidator.h"

#include "common/text/AnsiText.h"

#include <algorithm>

namespace ui::detail {
namespace {

qsizetype firstLineBreak(const QString& text) {
    const auto found = std::find_if(text.begin(), text.end(), [](QChar c) {
        return c == QLatin1Char('\r') || c == QLatin1Char('\n');
    });
    return found == text.end() ? -1 : found - text.begin();
}

// The text without control characters, each other character as Windows-1252 holds it.
QString asAnsiLine(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        if (c >= U' ') {
            kept.append(QString::fromUcs4(&c, 1));
        }
    }
    return text::ToQString(text::FromQString(kept));
}

}  // namespace

QValidator::State AnsiLineValidator::validate(QString& input, int& pos) const {
    // The field held one line before, so a line break came with the text just inserted, which
    // ends at the cursor: from the break to there goes.
    const qsizetype lineBreak = firstLineBreak(input);
    if (lineBreak >= 0) {
        const qsizetype end = pos > lineBreak ? pos : input.size();
        input.remove(lineBreak, end - lineBreak);
        pos = static_cast<int>(std::min<qsizetype>(pos, lineBreak));
    }
    pos = static_cast<int>(asAnsiLine(input.left(pos)).size());
    input = asAnsiLine(input);
    return Acceptable;
}

}  // namespace ui::detail
