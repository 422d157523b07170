#pragma once
// Quellhort started over a small library whose category and code names hold blanks and
// umlauts, with helpers for the editor's path and the path dialog.

#include "support/LibraryWindowFixture.h"

#include <QString>

#include <string>

namespace testsupport {

class IdeFixture : public LibraryWindowFixture {
protected:
    // Categories "Fenster und Dialoge" (codes "Größe ändern", "Zentrieren") and "Leer" (none).
    void writeLibrary();
    // Starts with the settings file holding `settings` (none at all when empty).
    void startWithSettings(const QByteArray& settings);
    // Starts with PBPfad set to the ANSI text idePath.
    void startWithIdePath(const std::string& idePath);
    // Ends the run as the program does (settings written) and starts again.
    void restart();
    void selectTreeItem(int item);

    // The tree items of writeLibrary().
    static constexpr int kCategoryItem = 0;
    static constexpr int kUmlautCodeItem = 1;
    // "Codes/Fenster und Dialoge/Größe ändern.pb" below the program directory.
    QString umlautCodeFile() const;

    // PBPfad in the settings file's form: as the running program holds it, and as the file holds
    // it after the program ended.
    static std::string idePath();
    std::string savedIdePath() const;
};

}  // namespace testsupport
