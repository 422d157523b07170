// Images, fonts, image controls and the banner caption.

#include "common/ui/Images.h"
#include "ControlCreation.h"
#include "GuiThread.h"
#include "Registry.h"
#include "common/text/AnsiText.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImageReader>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace ui {
namespace {

using detail::ControlKind;
using detail::ImageEntry;
using detail::runOnGui;

// Program icons are pictured at 32 x 32, the size Windows gives an icon by default.
constexpr int kIconPictureSize = 32;

// An image control made with a width or height of 0 follows the size of its image.
constexpr const char* kNaturalSizeProperty = "qh_natural_size";

// The picture of an icon file is its pictureSize x pictureSize entry; without one, the largest.
bool readImageFile(const QString& path, int pictureSize, ImageEntry& entry) {
    QImageReader reader(path);
    // A reader that reports no count still gets one read, so a single-image file loads.
    const int count = std::max(1, reader.imageCount());
    QImage picture;
    for (int i = 0; i < count; ++i) {
        // The first image is read from the start, and later ones need a jump; a failed jump or
        // read ends the scan and keeps what was found.
        if (i > 0 && !reader.jumpToImage(i)) {
            break;
        }
        const QImage image = reader.read();
        if (image.isNull()) {
            break;
        }
        // Every frame that reads goes into the icon, but only one becomes the pixmap.
        entry.icon.addPixmap(QPixmap::fromImage(image));
        const bool preferred = image.width() == pictureSize && image.height() == pictureSize;
        const bool pictureIsPreferred =
            picture.width() == pictureSize && picture.height() == pictureSize;
        // For example, with pictureSize 32 and frames 16x16, 48x48, 32x32, 64x64: 16x16 is taken
        // first, 48x48 replaces it as larger, 32x32 replaces it as preferred, and 64x64 is not
        // taken because the picture is already preferred.
        if (picture.isNull() || preferred ||
            (!pictureIsPreferred &&
             image.width() * image.height() > picture.width() * picture.height())) {
            picture = image;
        }
    }
    // No frame could be read, so callers store nothing and the image number keeps what it had.
    if (picture.isNull()) {
        return false;
    }
    entry.pixmap = QPixmap::fromImage(picture);
    return true;
}

bool readThemeIcon(const QString& name, ImageEntry& entry) {
    entry.icon = QIcon::fromTheme(name);
    if (entry.icon.isNull()) {
        return false;
    }
    // A theme icon has no file sizes to choose from, so its picture is rendered at the icon size.
    entry.pixmap = entry.icon.pixmap(kIconPictureSize, kIconPictureSize);
    return true;
}

QLabel* imageControlOf(int control) {
    return detail::controlAs<QLabel>(control, ControlKind::Image);
}

void showPicture(QLabel* label, const QPixmap& pixmap) {
    label->setPixmap(pixmap);
    // A null pixmap has size 0x0, so clearing the picture of a natural-size control shrinks it to
    // nothing.
    if (label->property(kNaturalSizeProperty).toBool()) {
        label->resize(pixmap.size());
    }
}

}  // namespace

// The slot is replaced only on success, so a failed load leaves an image loaded earlier under the
// same number in place.
bool LoadImage(int image, const std::string& path, int pictureSize) {
    return runOnGui([&] {
        ImageEntry entry;
        if (!readImageFile(text::DiskPath(path), pictureSize, entry)) {
            return false;
        }
        detail::storeImage(image, std::move(entry));
        return true;
    });
}

bool LoadProgramIcon(int image, const std::string& programPath) {
    return runOnGui([&] {
        const QString path = text::DiskPath(programPath);
        ImageEntry entry;
        // A program on this platform has no icon inside; its theme icon is named after it.
        const bool loaded = !QImageReader::imageFormat(path).isEmpty()
                                ? readImageFile(path, kIconPictureSize, entry)
                                : readThemeIcon(QFileInfo(path).completeBaseName(), entry);
        if (!loaded) {
            return false;
        }
        detail::storeImage(image, std::move(entry));
        return true;
    });
}

bool LoadThemeIcon(int image, const std::string& name) {
    return runOnGui([&] {
        ImageEntry entry;
        // An empty name is refused before any theme lookup.
        if (name.empty() || !readThemeIcon(text::ToQString(name), entry)) {
            return false;
        }
        detail::storeImage(image, std::move(entry));
        return true;
    });
}

bool ImageExists(int image) {
    return runOnGui([&] { return detail::findImage(image) != nullptr; });
}

// An unknown image reads as 0 wide, and ImageHeight likewise as 0 high.
int ImageWidth(int image) {
    return runOnGui([&] {
        const ImageEntry* entry = detail::findImage(image);
        return entry != nullptr ? entry->pixmap.width() : 0;
    });
}

int ImageHeight(int image) {
    return runOnGui([&] {
        const ImageEntry* entry = detail::findImage(image);
        return entry != nullptr ? entry->pixmap.height() : 0;
    });
}

void FreeImage(int image) {
    runOnGui([&] { detail::forgetImage(image); });
}

bool LoadFont(int font, const std::string& family, int points, bool bold) {
    return runOnGui([&] {
        // A point size of zero or less is refused, leaving the font number as it was.
        if (points <= 0) {
            return false;
        }
        // Starting from the application font keeps its other settings, and its family when none is
        // given.
        QFont value = QApplication::font();
        if (!family.empty()) {
            value.setFamily(text::ToQString(family));
        }
        value.setPointSize(points);
        value.setBold(bold);
        detail::storeFont(font, value);
        return true;
    });
}

bool CreateImage(int control, int x, int y, int w, int h, int image) {
    return detail::createControl(control, [&](QWidget* parent) {
        auto* label = new QLabel(parent);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Either dimension being 0 turns on natural size, so the size from placeControl gives way
        // to the picture's.
        label->setProperty(kNaturalSizeProperty, w == 0 || h == 0);
        detail::placeControl(control, label, ControlKind::Image, x, y, w, h);
        // An unknown image number leaves the control empty until SetImageControl.
        if (const ImageEntry* entry = detail::findImage(image)) {
            showPicture(label, entry->pixmap);
        }
    });
}

void SetImageControl(int control, int image) {
    runOnGui([&] {
        QLabel* label = imageControlOf(control);
        if (label == nullptr) {
            return;
        }
        const ImageEntry* entry = detail::findImage(image);
        // An unknown image clears the picture the control showed.
        showPicture(label, entry != nullptr ? entry->pixmap : QPixmap());
    });
}

void DrawBannerCaption(int control, int bannerImage, const std::string& caption, int font) {
    runOnGui([&] {
        QLabel* label = imageControlOf(control);
        const ImageEntry* banner = detail::findImage(bannerImage);
        if (label == nullptr || banner == nullptr) {
            return;
        }
        // A palette image cannot be painted on; the copy takes a format that can.
        QImage copy = banner->pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter painter;
        // If painting cannot start, the unmarked copy is still shown.
        if (painter.begin(&copy)) {
            const QFont* chosen = detail::findFont(font);
            painter.setFont(chosen != nullptr ? *chosen : QApplication::font());
            painter.setPen(QColor(255, 255, 255));
            painter.setBackgroundMode(Qt::TransparentMode);
            const QFontMetrics metrics = painter.fontMetrics();
            const QString shown = text::ToQString(caption);
            // Centred horizontally: on a 400 px banner a 120 px caption starts at x = (400 - 120)
            // / 2 = 140.
            const int x = (copy.width() - metrics.horizontalAdvance(shown)) / 2;
            // y is the baseline, so adding the ascent puts the top of the text 15 px below the top
            // edge.
            painter.drawText(x, 15 + metrics.ascent(), shown);
            painter.end();
        }
        // Only the label gets the captioned copy; the stored banner stays clean, so the next
        // caption does not draw over this one.
        showPicture(label, QPixmap::fromImage(copy));
    });
}

}  // namespace ui
