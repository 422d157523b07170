/*
 * Builds the updater's window through the UI layer. OpenUpdaterWindow comes first, then the images
 * and font, then MakeUpdaterControls, which places every control at fixed pixel positions.
 * DrawUpdaterBanner and SetStepState change only what existing controls show. The step rows, their
 * texts and their control numbers follow kStepCount and StepIconControl.
 */
#include "UpdaterWindow.h"

#include "common/text/AnsiText.h"
#include "common/ui/Controls.h"
#include "common/ui/Images.h"
#include "common/ui/Keys.h"
#include "common/ui/Windows.h"

#include <array>

namespace updater {
namespace {

// The status icons stand beside labels 20 pixels high.
constexpr int kStatusIconSize = 16;

// Indexed by step - 1, so step 1 is "Überprüfen der Software".
constexpr std::array<const char*, kStepCount> kStepTexts = {
    "Überprüfen der Software", "Überprüfen der Internetverbindung",
    "Überprüfen des Servers",  "Herunterladen der Index-Datei",
    "Überprüfen der Dateien",  "Herunterladen der Dateien",
};

}  // namespace

bool OpenUpdaterWindow() {
    return ui::OpenWindow(kWindow, kWindowWidth, kWindowHeight, "Vedezorevavaze",
                          ui::kWindowMinimize | ui::kWindowCentered);
}

void LoadUpdaterImages() {
    // The three status icons are loaded at 16 pixels, and the two PNG pictures keep their own
    // size.
    ui::LoadImage(kImageDone, "Grafiken\\Erledigt.ico", kStatusIconSize);
    ui::LoadImage(kImageFailed, "Grafiken\\Fehler.ico", kStatusIconSize);
    ui::LoadImage(kImageInProgress, "Grafiken\\Prozess.ico", kStatusIconSize);
    ui::LoadImage(kImageInformation, "Grafiken\\Information.png");
    ui::LoadImage(kImageBanner, "Grafiken\\Banner.png");
}

void LoadBannerFont() {
    ui::LoadFont(kBannerFont, "", 12);
}

void MakeUpdaterControls() {
    ui::CreateImage(kBannerImage, 0, 0, 0, 0, kImageBanner);
    ui::CreateImage(kInformationImage, 10, 60, 0, 0, kImageInformation);
    ui::CreateLabel(kWelcomeText, 50, 60, kWindowWidth - 60, 30,
                    text::Ansi("Vielen Dank, dass Sie diese Software weiterhin verwenden "
                               "möchten. Bitte warten Sie, bis die Software aktualisiert wurde. "
                               "Der Vorgang kann je nach Update-Größe einige Zeit dauern."),
                    ui::kWrap);
    // Rows are 20 pixels apart: step 1 at y 100 and step 6 at y 200, so the progress frame at 220
    // starts below the last one. Step 1 gets icon control 4 and label 5, and step 6 gets icon 14
    // and label 15, just before kProgressFrame at 16.
    for (int step = 1; step <= kStepCount; ++step) {
        const int y = 80 + 20 * step;
        // Made with image 0, so no status icon shows until SetStepState sets one.
        ui::CreateImage(StepIconControl(step), 10, y, 0, 0, 0);
        ui::CreateLabel(StepIconControl(step) + 1, 30, y, kWindowWidth - 40, 20,
                        text::Ansi(kStepTexts[static_cast<std::size_t>(step - 1)]));
    }
    constexpr int kFrameWidth = kWindowWidth - 20;
    ui::CreateFrame(kProgressFrame, 10, 220, kFrameWidth, 110, "Fortschritt");
    ui::CreateLabel(kFileLabel, 20, 240, kFrameWidth - 20, 20, "Datei:");
    ui::CreateLabel(kSizeLabel, 20, 260, kFrameWidth - 20, 20, text::Ansi("Größe:"));
    ui::CreateLabel(kRemainingLabel, 20, 280, kFrameWidth - 20, 20, "Verbleibende Dateien:");
    // A width of 420 from x 20 leaves x 450 to 480 for the percent label beside the bar.
    ui::CreateProgressBar(kProgressBar, 20, 300, kWindowWidth - 80, 20, 0, 0, ui::kSmooth);
    ui::CreateLabel(kPercentLabel, kWindowWidth - 50, 300, 30, 20, "0 %", ui::kRightAligned);
    ui::CreateButton(kCancelButton, kWindowWidth - 110, kWindowHeight - 30, 100, 20, "Abbrechen");
    // Escape then acts as "Abbrechen", whose control event the event loop takes as a close
    // request.
    ui::SetEscapeButton(kWindow, kCancelButton);
}

void DrawUpdaterBanner() {
    ui::DrawBannerCaption(kBannerImage, kImageBanner, "Quellhort aktualisieren", kBannerFont);
}

void SetStepState(int step, StepState state) {
    int image = kImageInProgress;
    if (state == StepState::Done) {
        image = kImageDone;
    } else if (state == StepState::Failed) {
        image = kImageFailed;
    }
    ui::SetImageControl(StepIconControl(step), image);
}

}  // namespace updater
