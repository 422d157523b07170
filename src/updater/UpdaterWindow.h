#pragma once
// The updater's one window: a banner, the welcome text, six steps with a status icon each and
// the progress area. Its numbers of window, controls, images and font are the updater's own.
// Any thread (through the UI layer).

namespace updater {

constexpr int kWindow = 0;
constexpr int kWindowWidth = 500;
constexpr int kWindowHeight = 370;

// Controls of kWindow.
constexpr int kBannerImage = 1;
constexpr int kInformationImage = 2;
constexpr int kWelcomeText = 3;
// Step n, 1 to kStepCount, has its status icon at StepIconControl(n) and its label at the
// number after it.
constexpr int kStepCount = 6;
constexpr int kProgressFrame = 16;
constexpr int kFileLabel = 17;
constexpr int kSizeLabel = 18;
constexpr int kRemainingLabel = 19;
constexpr int kProgressBar = 20;
constexpr int kPercentLabel = 21;
constexpr int kCancelButton = 22;

// Images and the banner font.
constexpr int kImageDone = 1;
constexpr int kImageFailed = 2;
constexpr int kImageInProgress = 3;
constexpr int kImageInformation = 4;
constexpr int kImageBanner = 5;
constexpr int kBannerFont = 1;

constexpr int StepIconControl(int step) {
    return 2 + 2 * step;
}

enum class StepState { InProgress, Done, Failed };

// Opens kWindow, empty; false when it cannot be opened.
bool OpenUpdaterWindow();
// Loads the status icons (pictured at 16 pixels), the information picture and the banner; a
// missing file leaves its image out, silently.
void LoadUpdaterImages();
void LoadBannerFont();
// Makes the controls kBannerImage to kCancelButton in the order of their numbers, with their texts
// at start.
void MakeUpdaterControls();
// Shows a copy of the banner with the caption "Quellhort aktualisieren" in kBannerImage.
void DrawUpdaterBanner();
// Shows the status icon of step 1 to 6.
void SetStepState(int step, StepState state);

}  // namespace updater
