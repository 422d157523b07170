// The application object, its German translations, and the reset of the whole layer.

#include "common/ui/Application.h"
#include "ControlLook.h"
#include "EventQueue.h"
#include "GuiThread.h"
#include "InputBlocker.h"
#include "Registry.h"
#include "common/text/AnsiText.h"

#include <QApplication>
#include <QClipboard>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {
namespace {

const QString kQtTranslationsFolder = QStringLiteral("/usr/share/qt6/translations");

// Installs the catalogue `name` from the first folder that holds it.
void installTranslation(const QString& name, const QStringList& folders) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    for (const QString& folder : folders) {
        if (translator->load(name, folder)) {
            QCoreApplication::installTranslator(translator);
            return;
        }
    }
    delete translator;
}

}  // namespace

Application::Application(int argc, char** argv)
    : m_argc(argc > 0 ? 1 : 0), m_application(std::make_unique<QApplication>(m_argc, argv)) {
    detail::prepareGuiCalls();
    detail::InstallInputBlocker();
    detail::setDialogFont();
    const QLocale german(QLocale::German, QLocale::Germany);
    QLocale::setDefault(german);
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    installTranslation(QStringLiteral("qtbase_de"), {qtFolder});
    installTranslation(QStringLiteral("qt_de"), {qtFolder});
    installTranslation(QStringLiteral("qscintilla_de"), {qtFolder, kQtTranslationsFolder});
}

// The layer's widgets go while the application they belong to still lives.
Application::~Application() {
    ResetAll();
}

void ResetAll() {
    detail::runOnGui([] {
        detail::dropLatestCalls();
        detail::clearRegistry();
        detail::clearEventQueue();
    });
}

std::string ClipboardText() {
    return detail::runOnGui([] {
        if (QCoreApplication::instance() == nullptr) {
            return std::string();
        }
        return text::FromQString(QApplication::clipboard()->text());
    });
}

}  // namespace ui
