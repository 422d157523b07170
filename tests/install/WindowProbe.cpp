// Preloaded into a Quellhort that runs as a program of its own, out of the test driver's reach:
// once the main window's status bar shows its text, writes that text and the categories of the
// tree to standard output and ends the program.

#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>
#include <QTreeView>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kLookEveryMs = 50;

QString statusText(const QWidget* window) {
    for (const QStatusBar* bar : window->findChildren<QStatusBar*>()) {
        for (const QLabel* field : bar->findChildren<QLabel*>()) {
            if (!field->text().isEmpty()) {
                return field->text();
            }
        }
    }
    return {};
}

// The report of the first window with a status text; empty while there is none.
QByteArray mainWindowReport() {
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        const QString status = statusText(window);
        if (status.isEmpty()) {
            continue;
        }
        QByteArray report = "Status: " + status.toUtf8() + '\n';
        for (const QTreeView* tree : window->findChildren<QTreeView*>()) {
            const QAbstractItemModel* items = tree->model();
            for (int i = 0; i < items->rowCount(); ++i) {
                report += "Kategorie: " + items->index(i, 0).data().toString().toUtf8() + '\n';
            }
        }
        return report;
    }
    return {};
}

void startLooking() {
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, [] {
        const QByteArray report = mainWindowReport();
        if (!report.isEmpty()) {
            std::fwrite(report.data(), 1, static_cast<std::size_t>(report.size()), stdout);
            std::fflush(stdout);
            std::_Exit(0);
        }
    });
    timer->start(kLookEveryMs);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(startLooking)
