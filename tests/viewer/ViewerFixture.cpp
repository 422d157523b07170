/*
 * Implements the viewer fixture. The fake module's bookkeeping functions are resolved by name
 * through one QLibrary opened from the executable's folder. Each test starts with that module
 * loaded as the highlighter and its recorded texts cleared. createViewer reads the prefs file when
 * called, so tests write prefs first, and TearDown destroys the viewer before the base fixture's
 * teardown.
 */
#include "ViewerFixture.h"

#include "EditorPrefs.h"
#include "Highlighter.h"

#include <QCoreApplication>
#include <QLibrary>

namespace viewertest {
namespace {

QLibrary& fakeModule() {
    static QLibrary library(QCoreApplication::applicationDirPath() + "/" + kFakeModule);
    return library;
}

template <typename Function>
Function fakeFunction(const char* name) {
    return reinterpret_cast<Function>(fakeModule().resolve(name));
}

}  // namespace

// Copies each text into a std::string because the returned pointers point into the module's own
// list, which later highlight calls can reallocate.
std::vector<std::string> FakeHighlighterTexts() {
    const auto count = fakeFunction<int (*)()>("FakeHighlighterCallCount");
    const auto text = fakeFunction<const char* (*)(int)>("FakeHighlighterText");
    std::vector<std::string> texts;
    for (int i = 0; i < count(); ++i) {
        texts.emplace_back(text(i));
    }
    return texts;
}

void ResetFakeHighlighter() {
    fakeFunction<void (*)()>("FakeHighlighterReset")();
}

void ViewerFixture::SetUp() {
    ProgramDirFixture::SetUp();
    ASSERT_TRUE(viewer::LoadHighlighter(kFakeModule));
    ResetFakeHighlighter();
}

void ViewerFixture::TearDown() {
    m_viewer.reset();
    ProgramDirFixture::TearDown();
}

void ViewerFixture::createViewer() {
    m_viewer = std::make_unique<viewer::CodeViewer>(viewer::ReadEditorPrefs());
    m_viewer->resize(400, 300);
}

long ViewerFixture::send(unsigned int message, unsigned long wParam, long lParam) const {
    return m_viewer->SendScintilla(message, wParam, lParam);
}

void ViewerFixture::styleAll() const {
    // Start 0 and end -1 ask Scintilla to style the whole document.
    send(QsciScintillaBase::SCI_COLOURISE, 0, -1);
}

std::string ViewerFixture::fontOf(int style) const {
    // Zero-filled so the name read back ends in a terminator.
    char name[128] = {};
    m_viewer->SendScintilla(QsciScintillaBase::SCI_STYLEGETFONT, style, static_cast<void*>(name));
    return name;
}

void ViewerFixture::writePrefs(const QByteArray& content) const {
    testsupport::WriteBytes(m_appData + "/PureBasic/PureBasic.prefs", content);
}

}  // namespace viewertest
