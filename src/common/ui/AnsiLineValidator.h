#pragma once
// Keeps a one-line field to what the program takes from it: one line of Windows-1252 text, as
// the user sees it. GUI thread only.

#include <QValidator>

namespace ui::detail {

// A text inserted into the field keeps its first line; control characters (below 32) are
// dropped, and a character that Windows-1252 cannot hold shows as the "?" it becomes.
class AnsiLineValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override;
};

}  // namespace ui::detail
