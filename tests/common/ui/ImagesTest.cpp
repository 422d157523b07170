// Images from ICO and PNG files, image controls and the banner caption.

#include "UiFixture.h"
#include "common/ui/Controls.h"
#include "common/ui/Images.h"
#include "common/ui/Windows.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QtEndian>

namespace uitest {
namespace {

// An ICO file whose entries are PNG pictures of the given square sizes.
QByteArray iconFile(const std::vector<int>& sizes) {
    // The 6-byte ICO header holds a zero reserved word, type 1 at offset 2 and the entry count at
    // offset 4, all little-endian.
    QByteArray header(6, '\0');
    qToLittleEndian<quint16>(1, header.data() + 2);
    qToLittleEndian<quint16>(static_cast<quint16>(sizes.size()), header.data() + 4);
    QByteArray directory;
    QByteArray pictures;
    // The pictures start after the header and one 16-byte directory entry per size; e.g. three
    // sizes give 6 + 48 = 54.
    const int dataStart = 6 + 16 * static_cast<int>(sizes.size());
    for (int size : sizes) {
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(QColor(0, 0, 255));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        QByteArray entry(16, '\0');
        // Width and height each take one byte, which is enough for the sizes used here.
        entry[0] = static_cast<char>(size);
        entry[1] = static_cast<char>(size);
        // Each entry records 1 plane, 32 bits per pixel, the PNG's byte size at offset 8 and the
        // picture's file offset at offset 12.
        qToLittleEndian<quint16>(1, entry.data() + 4);
        qToLittleEndian<quint16>(32, entry.data() + 6);
        qToLittleEndian<quint32>(static_cast<quint32>(png.size()), entry.data() + 8);
        // Each picture's offset is dataStart plus the bytes of the pictures before it; e.g. for
        // {16, 32, 48} the second one starts at 54 plus the size of the first PNG.
        qToLittleEndian<quint32>(static_cast<quint32>(dataStart + pictures.size()),
                                 entry.data() + 12);
        directory += entry;
        pictures += png;
    }
    return header + directory + pictures;
}

class ImagesTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(ui::OpenWindow(1, 500, 250, "Pfadeinstellung", ui::kWindowDefault));
    }

    // Writes into the temporary directory; if the file cannot be opened, the test is marked failed
    // but the path is still returned.
    std::string write(const QString& name, const QByteArray& bytes) {
        QFile file(m_dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName().toStdString();
    }

    std::string writeImage(const QString& name, const QImage& image) {
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path.toStdString();
    }

    // Reads back the label's pixmap, which converts to a null image when the control shows none.
    static QImage shownImage(int control) {
        return static_cast<QLabel*>(ui::ControlWidget(control))->pixmap().toImage();
    }

    QTemporaryDir m_dir;
};

TEST_F(ImagesTest, IconKeepsEverySizeAndShowsItsStandardSize) {
    ASSERT_TRUE(ui::LoadImage(4, write("Kategorie_erstellen.ico", iconFile({16, 32, 48}))));
    EXPECT_TRUE(ui::ImageExists(4));
    // Of 16, 32 and 48, the image reports 32.
    EXPECT_EQ(ui::ImageWidth(4), 32);
    EXPECT_EQ(ui::ImageHeight(4), 32);

    ui::SetWindowIcon(1, 4);
    const QList<QSize> sizes = ui::ParentForControl(101)->window()->windowIcon().availableSizes();
    // The window icon keeps all three sizes, not only the one shown.
    EXPECT_EQ(sizes.size(), 3);

    // Natural size for an image control made with 0 x 0.
    ASSERT_TRUE(ui::CreateImage(102, 20, 30, 0, 0, 4));
    EXPECT_EQ(ui::ControlWidth(102), 32);
    EXPECT_EQ(ui::ControlHeight(102), 32);
}

TEST_F(ImagesTest, IconWithoutStandardSizeShowsItsLargest) {
    ASSERT_TRUE(ui::LoadImage(9, write("Aufklappen.ico", iconFile({16, 24}))));
    // Without a 32 pixel entry, the largest one, 24, is used.
    EXPECT_EQ(ui::ImageWidth(9), 24);
}

TEST_F(ImagesTest, IconPicturedAtAChosenSize) {
    // Status icons beside 20 px high labels show the small entry; the icon keeps every size.
    ASSERT_TRUE(ui::LoadImage(3, write("Erledigt.ico", iconFile({16, 24, 32, 48})), 16));
    EXPECT_EQ(ui::ImageWidth(3), 16);
    ASSERT_TRUE(ui::CreateImage(104, 10, 100, 0, 0, 3));
    EXPECT_EQ(ui::ControlWidth(104), 16);
    EXPECT_EQ(ui::ControlHeight(104), 16);
    ui::SetWindowIcon(1, 3);
    EXPECT_EQ(ui::ParentForControl(101)->window()->windowIcon().availableSizes().size(), 4);

    ASSERT_TRUE(ui::LoadImage(4, write("Fehler.ico", iconFile({24, 48})), 16));
    // The chosen size 16 is not among 24 and 48, so the largest, 48, is shown.
    EXPECT_EQ(ui::ImageWidth(4), 48);
}

TEST_F(ImagesTest, MissingOrBrokenFilesLoadNothing) {
    EXPECT_FALSE(ui::LoadImage(5, m_dir.filePath("fehlt.png").toStdString()));
    EXPECT_FALSE(ui::LoadImage(5, write("kaputt.png", "keine Grafik")));
    EXPECT_FALSE(ui::ImageExists(5));
    // A path that does not exist loads no program icon.
    EXPECT_FALSE(ui::LoadProgramIcon(15, m_dir.filePath("kein-programm").toStdString()));

    // An image control without image is empty and takes the size of a later one.
    ASSERT_TRUE(ui::CreateImage(104, 10, 100, 0, 0, 5));
    ASSERT_TRUE(ui::LoadImage(6, writeImage("Erledigt.png", QImage(16, 16, QImage::Format_RGB32))));
    ui::SetImageControl(104, 6);
    // The control made empty at 0 by 0 takes the 16 pixel width of the image set later.
    EXPECT_EQ(ui::ControlWidth(104), 16);
}

TEST_F(ImagesTest, ProgramIconOfAnImageFileIsThatImage) {
    ASSERT_TRUE(ui::LoadProgramIcon(15, write("purebasic.ico", iconFile({32}))));
    EXPECT_EQ(ui::ImageWidth(15), 32);
}

TEST_F(ImagesTest, BannerCaptionIsDrawnWhiteAndCentredOnACopy) {
    QImage banner(400, 50, QImage::Format_RGB32);
    banner.fill(QColor(20, 40, 120));
    ASSERT_TRUE(ui::LoadImage(14, writeImage("Banner.png", banner)));
    // Font 1 is loaded with an empty name at size 12; the test measures the caption in the
    // application font at that size.
    ASSERT_TRUE(ui::LoadFont(1, "", 12));
    ASSERT_TRUE(ui::CreateImage(101, 0, 0, 0, 0, 14));
    ASSERT_TRUE(ui::CreateImage(102, 0, 60, 0, 0, 14));

    const std::string caption = "Herzlich Willkommen";
    // The caption is drawn into control 101, using banner image 14 and font 1.
    ui::DrawBannerCaption(101, 14, caption, 1);

    const QImage drawn = shownImage(101);
    ASSERT_EQ(drawn.size(), banner.size());
    int left = drawn.width();
    int top = drawn.height();
    // The scan finds the leftmost column and the topmost row of pure white pixels, which the test
    // takes as the caption's edges.
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (drawn.pixel(x, y) == qRgb(255, 255, 255)) {
                left = std::min(left, x);
                top = std::min(top, y);
            }
        }
    }
    QFont font = QApplication::font();
    font.setPointSize(12);
    const int textWidth = QFontMetrics(font, &banner).horizontalAdvance(caption.c_str());
    ASSERT_LT(left, drawn.width()) << "no white pixel";
    // Centred means a left edge of (400 - textWidth) / 2, within 3 pixels; e.g. a 150 pixel
    // caption starts near 125.
    EXPECT_NEAR(left, (400 - textWidth) / 2, 3);
    // The top of the text lies between 15 and 15 plus one line height.
    EXPECT_GE(top, 15);
    EXPECT_LT(top, 15 + QFontMetrics(font, &banner).height());

    // The loaded banner stays as it was.
    const QImage original = shownImage(102);
    EXPECT_EQ(original.pixel(left, top), banner.pixel(left, top));
    // Control 102 shows image 14 unchanged, so the caption went onto a copy.
    EXPECT_EQ(original, banner.convertToFormat(original.format()));
}

TEST_F(ImagesTest, BannerCaptionWithoutBannerLeavesTheControlEmpty) {
    ASSERT_TRUE(ui::CreateImage(101, 0, 0, 0, 0, 14));
    ui::DrawBannerCaption(101, 14, "Quellhort aktualisieren", 1);
    // Image 14 is never loaded in this test, so the control keeps no pixmap.
    EXPECT_TRUE(shownImage(101).isNull());
}

}  // namespace
}  // namespace uitest
