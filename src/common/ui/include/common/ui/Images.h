#pragma once
// The numbered images and fonts of the UI layer, the image controls that show them, and the
// banner caption drawn on a copy of an image.

#include <string>

namespace ui {

// Loads an ICO or PNG file (path in ANSI text, relative to the current directory). An icon
// keeps all its sizes for menus, toolbar and window icons; its picture (image controls,
// ImageWidth) is the pictureSize x pictureSize entry (by default 32, the size Windows gives an
// icon), or the largest when there is none.
bool LoadImage(int image, const std::string& path, int pictureSize = 32);
// Loads the icon of a program: an image file is loaded as it is; for a program file, the icon
// theme's icon named after the file's base name. False when there is none.
bool LoadProgramIcon(int image, const std::string& programPath);
// Loads the icon theme's icon of that name (as a desktop entry gives it). False when there is
// none.
bool LoadThemeIcon(int image, const std::string& name);
bool ImageExists(int image);
int ImageWidth(int image);
int ImageHeight(int image);
void FreeImage(int image);

// family "" = the system's default face.
bool LoadFont(int font, const std::string& family, int points, bool bold = false);

// An image control in window WindowOfControl(control) at x, y; w or h of 0 takes the image's
// natural size, also for images set later.
bool CreateImage(int control, int x, int y, int w, int h, int image);
void SetImageControl(int control, int image);

// Copies `bannerImage`, draws `caption` in white with font `font` centred at y = 15 on the copy
// and shows the copy in image control `control`.
void DrawBannerCaption(int control, int bannerImage, const std::string& caption, int font);

}  // namespace ui
