#include "CodeViewer.h"

#include "Highlighter.h"

#include "common/files/WholeFile.h"
#include "common/text/AnsiText.h"

#include <QEvent>
#include <QFrame>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace viewer {
namespace {

constexpr int kKeywordKind = 1;
constexpr int kStringKind = 4;
constexpr int kStyleMask = 31;
constexpr int kLineNumberMarginWidth = 40;
constexpr int kSymbolMarginWidth = 5;

// The marks of the search: the first indicator Scintilla leaves to its users, a yellow box drawn
// under the letters, so that the syntax colours stay.
constexpr int kHitIndicator = 8;
constexpr long kHitColor = 0x00D8FF;  // red 255, green 216, blue 0
constexpr int kHitAlpha = 110;
constexpr int kHitOutlineAlpha = 220;

// The styling pass in progress. Passes run synchronously inside the control's style request on
// the GUI thread and never overlap, so one serves every viewer.
//
// The tokens' styles are gathered into runs and each run is set with one message: a message per
// token would make Scintilla report every one of them as a change of the document. The styles
// come out as they would token by token: a token that does not continue the run ends it, and
// one that lies outside the text passed is set on its own, as the library reported it.
class StylingPass {
public:
    void begin(QsciScintillaBase* control, long start, const char* text, std::size_t length) {
        m_control = control;
        m_start = start;
        m_text = text;
        m_length = length;
    }

    void addToken(const char* tokenStart, int tokenLength, int kind) {
        const std::ptrdiff_t offset = tokenStart - m_text;
        const bool inText =
            tokenLength >= 0 && offset >= 0 && static_cast<std::size_t>(offset) <= m_length &&
            static_cast<std::size_t>(tokenLength) <= m_length - static_cast<std::size_t>(offset);
        const long position = m_start + offset;
        if (!inText) {
            finish();
            m_control->SendScintilla(QsciScintillaBase::SCI_STARTSTYLING, position, kStyleMask);
            m_control->SendScintilla(QsciScintillaBase::SCI_SETSTYLING, tokenLength,
                                     kind & kStyleMask);
            return;
        }
        if (m_runStart < 0 || m_runStart + static_cast<long>(m_styles.size()) != position) {
            finish();
            m_runStart = position;
        }
        m_styles.append(static_cast<std::size_t>(tokenLength),
                        static_cast<char>(kind & kStyleMask));
    }

    // Sets the run gathered last; the pass ends where it ends.
    void finish() {
        if (m_runStart < 0) {
            return;
        }
        m_control->SendScintilla(QsciScintillaBase::SCI_STARTSTYLING, m_runStart, kStyleMask);
        if (!m_styles.empty()) {
            m_control->SendScintilla(QsciScintillaBase::SCI_SETSTYLINGEX, m_styles.size(),
                                     m_styles.data());
        }
        m_styles.clear();
        m_runStart = -1;
    }

private:
    QsciScintillaBase* m_control = nullptr;
    long m_start = 0;
    const char* m_text = nullptr;
    std::size_t m_length = 0;
    long m_runStart = -1;  // the position of the run's first style, -1 for no run
    std::string m_styles;  // kept from pass to pass, so that its room is reused
};

StylingPass g_stylingPass;

int TokenCallback(const char* tokenStart, int tokenLength, int kind) {
    g_stylingPass.addToken(tokenStart, tokenLength, kind);
    return 0;
}

void StyleNeededHandler(QsciScintillaBase* control, int position) {
    const SyntaxHighlightFunction highlight = CurrentHighlighter();
    if (highlight == nullptr) {
        return;
    }
    // Styling restarts at the start of the line that holds the first unstyled character.
    const long endStyled = control->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED);
    const long line = control->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, endStyled);
    const long start = control->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    const long end = position;
    if (end < start) {
        return;
    }
    const auto length = static_cast<std::size_t>(end - start);
    std::vector<char> buffer(length + 1, '\0');
    control->SendScintilla(QsciScintillaBase::SCI_GETTEXTRANGE, start, end, buffer.data());
    g_stylingPass.begin(control, start, buffer.data(), length);
    highlight(buffer.data(), static_cast<int>(length), TokenCallback, 0);
    g_stylingPass.finish();
}

const QByteArray kUtf32LeMark("\xFF\xFE\0\0", 4);

// Length of a byte-order mark that leaves the text 8-bit: UTF-32 of either order, UTF-16
// big-endian; 0 for none.
qsizetype otherMarkLength(const QByteArray& bytes) {
    if (bytes.startsWith(kUtf32LeMark) || bytes.startsWith(QByteArray("\0\0\xFE\xFF", 4))) {
        return 4;
    }
    return bytes.startsWith("\xFE\xFF") ? 2 : 0;
}

// The text up to the first zero character; a trailing odd byte is dropped.
QString decodeUtf16Le(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size() / 2);
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        const char16_t unit = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                    static_cast<unsigned char>(bytes[i + 1]) << 8);
        if (unit == 0) {
            break;
        }
        text.append(QChar(unit));
    }
    return text;
}

QByteArray upToZero(const QByteArray& bytes) {
    const qsizetype zero = bytes.indexOf('\0');
    return zero < 0 ? bytes : bytes.left(zero);
}

// The byte position of each character of UTF-8 text, and at the end its length.
std::vector<long> characterStarts(const std::string& utf8) {
    std::vector<long> starts;
    starts.reserve(utf8.size() + 1);
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
            starts.push_back(static_cast<long>(i));
        }
    }
    starts.push_back(static_cast<long>(utf8.size()));
    return starts;
}

}  // namespace

void SendCreationMessages(const EditorPrefs& prefs, const ScintillaSend& send) {
    using Sci = QsciScintillaBase;
    const std::string fontName = text::AnsiToUtf8(prefs.fontName);
    send(Sci::SCI_SETCODEPAGE, Sci::SC_CP_UTF8, 0);
    send(Sci::SCI_SETLEXER, Sci::SCLEX_CONTAINER, 0);
    send(Sci::SCI_STYLESETFORE, Sci::STYLE_DEFAULT, 0);
    send(Sci::SCI_STYLESETBACK, Sci::STYLE_DEFAULT, prefs.backgroundColor);
    send(Sci::SCI_STYLESETFONT, Sci::STYLE_DEFAULT, reinterpret_cast<long>(fontName.c_str()));
    send(Sci::SCI_STYLESETSIZE, Sci::STYLE_DEFAULT, prefs.fontSize);
    send(Sci::SCI_SETSELFORE, 1, prefs.selectionFrontColor);
    send(Sci::SCI_SETSELBACK, 1, prefs.selectionColor);
    send(Sci::SCI_STYLECLEARALL, 0, 0);
    for (int kind = 0; kind < kColouredKinds; ++kind) {
        send(Sci::SCI_STYLESETFORE, kind, prefs.kindColors[kind]);
        if (kind == kKeywordKind) {
            send(Sci::SCI_STYLESETBOLD, kind, 1);
        } else if (kind == kStringKind) {
            send(Sci::SCI_STYLESETITALIC, kind, 1);
        }
    }
    send(Sci::SCI_SETMARGINTYPEN, 0, Sci::SC_MARGIN_NUMBER);
    send(Sci::SCI_SETMARGINWIDTHN, 0, kLineNumberMarginWidth);
    send(Sci::SCI_STYLESETBACK, Sci::STYLE_LINENUMBER, prefs.lineNumberBackColor);
    send(Sci::SCI_STYLESETFORE, Sci::STYLE_LINENUMBER, prefs.lineNumberColor);
    send(Sci::SCI_SETMARGINWIDTHN, 1, kSymbolMarginWidth);
}

CodeViewer::CodeViewer(const EditorPrefs& prefs, QWidget* parent)
    : QsciScintilla(parent), m_fontName(prefs.fontName), m_fontSize(prefs.fontSize) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    connect(this, &QsciScintillaBase::SCN_STYLENEEDED, this,
            [this](int position) { StyleNeededHandler(this, position); });
    SendCreationMessages(prefs, [this](unsigned int message, unsigned long wParam, long lParam) {
        SendScintilla(message, wParam, lParam);
    });
    // Scintilla's default on Windows; a typed or pasted code then has the form of a code file.
    SendScintilla(SCI_SETEOLMODE, SC_EOL_CRLF);
    SendScintilla(SCI_INDICSETSTYLE, kHitIndicator, INDIC_ROUNDBOX);
    SendScintilla(SCI_INDICSETFORE, kHitIndicator, kHitColor);
    SendScintilla(SCI_INDICSETALPHA, kHitIndicator, kHitAlpha);
    SendScintilla(SCI_INDICSETOUTLINEALPHA, kHitIndicator, kHitOutlineAlpha);
    SendScintilla(SCI_INDICSETUNDER, kHitIndicator, 1);
}

void CodeViewer::setAnsiText(const std::string& ansiText) {
    const std::string utf8 = text::AnsiToUtf8(ansiText);
    SendScintilla(SCI_SETTEXT, utf8.c_str());
}

std::optional<CodeFileText> ReadCodeFileText(const std::string& ansiPath) {
    const std::optional<std::string> content = files::ReadWholeFile(text::DiskPath(ansiPath));
    if (!content || content->empty()) {
        return std::nullopt;
    }
    const QByteArray bytes =
        QByteArray::fromRawData(content->data(), static_cast<qsizetype>(content->size()));
    CodeFileText file;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        file.mode = TextMode::Utf8;
        file.utf8 = QString::fromUtf8(upToZero(bytes.mid(3))).toStdString();
    } else if (bytes.startsWith("\xFF\xFE") && !bytes.startsWith(kUtf32LeMark)) {
        file.mode = TextMode::Utf8;
        file.utf8 = decodeUtf16Le(bytes.mid(2)).toStdString();
    } else {
        // The other marks (UTF-32, UTF-16 big-endian) are passed over; the rest is 8-bit text.
        const QByteArray ansi = upToZero(bytes.mid(otherMarkLength(bytes)));
        file.utf8 = text::AnsiToUtf8(std::string_view(ansi.constData(), ansi.size()));
    }
    return file;
}

bool CodeViewer::loadFile(const std::string& ansiPath) {
    std::optional<CodeFileText> file = ReadCodeFileText(ansiPath);
    if (!file) {
        return false;
    }
    m_mode = file->mode;
    SendScintilla(SCI_SETTEXT, file->utf8.c_str());
    return true;
}

int CodeViewer::ansiLength() const {
    return static_cast<int>(SendScintilla(SCI_COUNTCHARACTERS, 0, SendScintilla(SCI_GETLENGTH)));
}

std::string CodeViewer::ansiText() const {
    return text::Utf8ToAnsi(rawText());
}

std::string CodeViewer::fileBytes() const {
    if (m_mode == TextMode::Utf8) {
        return "\xEF\xBB\xBF" + rawText();
    }
    return ansiText();
}

std::string CodeViewer::rawText() const {
    const long length = SendScintilla(SCI_GETLENGTH);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    SendScintilla(SCI_GETTEXT, static_cast<unsigned long>(length + 1), text.data());
    text.resize(static_cast<std::size_t>(length));
    return text;
}

QString CodeViewer::asHeld(const QString& text) const {
    if (m_mode != TextMode::EightBit) {
        return text;
    }
    return text::ToQString(text::FromQString(text));
}

void CodeViewer::keyPressEvent(QKeyEvent* event) {
    if (m_copyWithoutSelection && event->matches(QKeySequence::Copy) && !hasSelectedText()) {
        m_copyWithoutSelection();
        event->accept();
        return;
    }
    const QString typed = asHeld(event->text());
    if (typed == event->text()) {
        QsciScintilla::keyPressEvent(event);
        return;
    }
    QKeyEvent held(event->type(), event->key(), event->modifiers(), typed, event->isAutoRepeat(),
                   static_cast<quint16>(event->count()));
    QsciScintilla::keyPressEvent(&held);
    event->setAccepted(held.isAccepted());
}

void CodeViewer::inputMethodEvent(QInputMethodEvent* event) {
    const QString committed = asHeld(event->commitString());
    if (committed == event->commitString()) {
        QsciScintilla::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent held(event->preeditString(), event->attributes());
    held.setCommitString(committed, event->replacementStart(), event->replacementLength());
    QsciScintilla::inputMethodEvent(&held);
    event->setAccepted(held.isAccepted());
}

QByteArray CodeViewer::fromMimeData(const QMimeData* source, bool& rectangular) const {
    const QByteArray utf8 = QsciScintilla::fromMimeData(source, rectangular);
    return asHeld(QString::fromUtf8(utf8)).toUtf8();
}

void CodeViewer::setViewerReadOnly(bool on) {
    SendScintilla(SCI_SETREADONLY, on ? 1 : 0);
}

void CodeViewer::copySelection() {
    SendScintilla(SCI_COPY);
}

void CodeViewer::selectAllText() {
    SendScintilla(SCI_SETSEL, 0, -1);
}

void CodeViewer::disablePopup() {
    SendScintilla(SCI_USEPOPUP, 0);
}

int CodeViewer::markHits(const std::string& ansiSearchText) {
    SendScintilla(SCI_SETINDICATORCURRENT, kHitIndicator);
    SendScintilla(SCI_INDICATORCLEARRANGE, 0, SendScintilla(SCI_GETLENGTH));
    if (ansiSearchText.empty()) {
        return 0;
    }
    const std::string raw = rawText();
    const std::vector<long> starts = characterStarts(raw);
    // One ANSI character per character of the text, so that both count alike.
    const std::string text = text::LowerAnsi(text::Utf8ToAnsi(raw));
    const std::string wanted = text::LowerAnsi(ansiSearchText);
    int count = 0;
    for (std::size_t at = text.find(wanted); at != std::string::npos;
         at = text.find(wanted, at + wanted.size())) {
        // Neighbouring marks take turns in their value, so that each stays a range of its own.
        SendScintilla(SCI_SETINDICATORVALUE, count % 2 + 1);
        SendScintilla(SCI_INDICATORFILLRANGE, starts[at], starts[at + wanted.size()] - starts[at]);
        ++count;
    }
    if (count > 0) {
        const auto [start, end] = hitPositions().front();
        SendScintilla(SCI_GOTOPOS, start);
        showRange(start, end);
    }
    return count;
}

std::vector<std::pair<long, long>> CodeViewer::hitPositions() const {
    std::vector<std::pair<long, long>> positions;
    const long length = SendScintilla(SCI_GETLENGTH);
    for (long position = 0; position < length;) {
        const long end = SendScintilla(SCI_INDICATOREND, kHitIndicator, position);
        if (end <= position) {
            break;
        }
        if (SendScintilla(SCI_INDICATORVALUEAT, kHitIndicator, position) != 0) {
            positions.emplace_back(position, end);
        }
        position = end;
    }
    return positions;
}

std::vector<TextRange> CodeViewer::hits() const {
    std::vector<TextRange> ranges;
    for (const auto& [start, end] : hitPositions()) {
        ranges.push_back({static_cast<int>(SendScintilla(SCI_COUNTCHARACTERS, 0, start)),
                          static_cast<int>(SendScintilla(SCI_COUNTCHARACTERS, start, end))});
    }
    return ranges;
}

void CodeViewer::goToHit(bool forward) {
    const std::vector<std::pair<long, long>> positions = hitPositions();
    if (positions.empty()) {
        return;
    }
    const long selectionStart = SendScintilla(SCI_GETSELECTIONSTART);
    const long selectionEnd = SendScintilla(SCI_GETSELECTIONEND);
    std::pair<long, long> chosen;
    if (forward) {
        const auto next = std::find_if(positions.begin(), positions.end(),
                                       [&](const auto& hit) { return hit.first >= selectionEnd; });
        chosen = next != positions.end() ? *next : positions.front();
    } else {
        const auto previous =
            std::find_if(positions.rbegin(), positions.rend(),
                         [&](const auto& hit) { return hit.second <= selectionStart; });
        chosen = previous != positions.rend() ? *previous : positions.back();
    }
    SendScintilla(SCI_SETSEL, chosen.first, chosen.second);
    showRange(chosen.first, chosen.second);
}

void CodeViewer::showRange(long start, long end) {
    SendScintilla(SCI_SCROLLRANGE, end, start);
}

void CodeViewer::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange) {
        QsciScintillaBase::changeEvent(event);
        return;
    }
    QsciScintilla::changeEvent(event);
}

}  // namespace viewer
