/*
 * Enables a button only while one or both text fields hold more than spaces, trimming each field's
 * text before checking whether it is empty.
 */
#include "common/ui/FieldRules.h"

#include "common/text/AnsiText.h"
#include "common/ui/Controls.h"

namespace ui {

bool IsFieldFilled(int field) {
    return !text::TrimSpaces(GetText(field)).empty();
}

void EnableIfFilled(int field, int button) {
    DisableControl(button, !IsFieldFilled(field));
}

void EnableIfBothFilled(int fieldA, int fieldB, int button) {
    DisableControl(button, !(IsFieldFilled(fieldA) && IsFieldFilled(fieldB)));
}

}  // namespace ui
