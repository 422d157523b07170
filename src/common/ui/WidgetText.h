#pragma once
// Conversions between the program's ANSI texts and the texts that widgets show.

#include "common/text/AnsiText.h"

#include <QString>

#include <string>

namespace ui::detail {

// Menu items and buttons treat "&" as the mark of an access key; the program's texts mean a plain
// "&". An access key is marked before the first letter of the text that is it, in the case
// given or else in the other; a key the text does not hold marks nothing.
inline QString toActionText(const std::string& ansi, char accessKey = 0) {
    QString text = text::ToQString(ansi).replace(QLatin1Char('&'), QLatin1String("&&"));
    if (accessKey == 0) {
        return text;
    }
    const QChar key = text::ToQString(std::string(1, accessKey)).at(0);
    const auto markFirst = [&text](auto sameLetter) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i) == QLatin1Char('&')) {
                ++i;  // a plain "&", doubled
            } else if (sameLetter(text.at(i))) {
                text.insert(i, QLatin1Char('&'));
                return true;
            }
        }
        return false;
    };
    if (!markFirst([key](QChar c) { return c == key; })) {
        markFirst([key](QChar c) { return c.toCaseFolded() == key.toCaseFolded(); });
    }
    return text;
}

// The text without its access key mark.
inline std::string fromActionText(const QString& text) {
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
        }
        plain.append(text.at(i));
    }
    return text::FromQString(plain);
}

// The program breaks lines with CR or CR LF; widgets break them with LF.
inline QString toWidgetLines(const std::string& ansi) {
    return text::ToQString(ansi)
        .replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

inline std::string fromWidgetLines(const QString& text, const char* lineBreak) {
    return text::FromQString(QString(text).replace(QLatin1Char('\n'), QLatin1String(lineBreak)));
}

}  // namespace ui::detail
