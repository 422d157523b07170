#pragma once
// The Scintilla control of a code viewer: PureBasic colours and font from the editor's settings,
// a line-number margin, and styling on request through the highlighting library.
//
// Scintilla always runs in UTF-8, so that Windows-1252 characters show as themselves; the
// viewer's text mode (8-bit or UTF-8) is a logical flag that only loading a file changes. In
// 8-bit mode the viewer holds only what Windows-1252 can: a character the user types, pastes or
// drops that it cannot is shown as the "?" the text will have. GUI thread only.

#include "EditorPrefs.h"
#include "viewer/TextMode.h"

#include <Qsci/qsciscintilla.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace viewer {

// Sends one Scintilla message; lParam carries pointers as well as numbers.
using ScintillaSend = std::function<void(unsigned int message, unsigned long wParam, long lParam)>;

// Sends what a new viewer is set up with, in this order: UTF-8 and styling by the container;
// then the editor settings: the default style (text always black), the selection colours, the
// copy of the default style to all styles, the colours of kinds 0 to 12 with bold keywords and
// italic strings, and last the two margins and the line-number style.
void SendCreationMessages(const EditorPrefs& prefs, const ScintillaSend& send);

// The text of a code file as a viewer shows it: EF BB BF (UTF-8) and FF FE (UTF-16
// little-endian) make it UTF-8 text, any other start is 8-bit text taken byte for byte; the
// text ends at the first zero character. Nullopt for a missing, unreadable or empty file.
struct CodeFileText {
    TextMode mode = TextMode::EightBit;
    std::string utf8;
};
std::optional<CodeFileText> ReadCodeFileText(const std::string& ansiPath);

// A stretch of a viewer's text: its first character and its length, counted in characters.
struct TextRange {
    int start = 0;
    int length = 0;

    bool operator==(const TextRange&) const = default;
};

class CodeViewer : public QsciScintilla {
public:
    // A new viewer is empty, editable and in 8-bit mode, with the given colours and font for
    // its whole life; its styling calls the function of CurrentHighlighter() at each request.
    // Typed line breaks are CR LF, as in the library's files.
    explicit CodeViewer(const EditorPrefs& prefs, QWidget* parent = nullptr);

    // Replaces the text by ANSI text (Windows-1252 in either mode). Ignored while the viewer is
    // read-only, as Scintilla does.
    void setAnsiText(const std::string& ansiText);

    // Shows a file (path in ANSI text, relative to the current directory) by its byte-order
    // mark: EF BB BF and FF FE switch to UTF-8 mode and show every character as it is; any
    // other start is 8-bit text taken byte for byte. The text ends at the first zero character.
    // A missing, unreadable or empty file returns false and changes nothing.
    bool loadFile(const std::string& ansiPath);

    TextMode textMode() const { return m_mode; }

    // Length of the text as ANSI text: one byte per character.
    int ansiLength() const;
    // The text as ANSI text; a character Windows-1252 cannot hold becomes "?".
    std::string ansiText() const;
    // The text as a file holds it: in 8-bit mode the ANSI text, in UTF-8 mode the byte-order
    // mark EF BB BF followed by the text in UTF-8.
    std::string fileBytes() const;

    void setViewerReadOnly(bool on);
    void copySelection();
    void selectAllText();
    // Switches off Scintilla's own context menu.
    void disablePopup();
    // Called for the copy key while nothing is selected, where Scintilla would copy nothing.
    void setCopyWithoutSelectionHandler(std::function<void()> handler) {
        m_copyWithoutSelection = std::move(handler);
    }

    // The font of the editor's settings, as the viewer shows its text.
    const std::string& fontName() const { return m_fontName; }
    int fontSize() const { return m_fontSize; }

    // Marks every occurrence of `ansiSearchText` in the text, letter case ignored as the search
    // does it (the ANSI code page's lower case), with an indicator of its own that leaves the
    // syntax colours alone; the marks of an earlier call go. Occurrences do not overlap. The
    // caret goes to the first one, scrolled into view. Returns the number of marks.
    int markHits(const std::string& ansiSearchText);
    std::vector<TextRange> hits() const;
    // Selects the next mark after the selection (forward) or the one before it, going round at
    // the end, and scrolls it into view. Nothing without marks.
    void goToHit(bool forward);

protected:
    // Keeps the colours of the editor's settings when the enabled state or the palette changes;
    // QsciScintilla would reset the default style and style 0 from the palette.
    void changeEvent(QEvent* event) override;
    // Typed, composed, pasted and dropped text: the ways a user inserts text. The copy key
    // without a selection goes to its handler.
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QByteArray fromMimeData(const QMimeData* source, bool& rectangular) const override;

private:
    // Scintilla's own bytes: the text in UTF-8.
    std::string rawText() const;
    // A text the user inserts as the viewer holds it: in 8-bit mode as Windows-1252 has it.
    QString asHeld(const QString& text) const;
    // The marks in Scintilla's byte positions: start and end.
    std::vector<std::pair<long, long>> hitPositions() const;
    void showRange(long start, long end);

    TextMode m_mode = TextMode::EightBit;
    std::string m_fontName;
    int m_fontSize;
    std::function<void()> m_copyWithoutSelection;
};

}  // namespace viewer
