/*
 * Checks the picture type and its colour helpers. Pictures are made blank or from a decoded
 * QImage, read and written as 0x00RRGGBB words through RGBSurface, and drawn on through Graphics.
 * Copies of a PicturePtr share one picture, pixel access outside it writes nothing and reads 0,
 * RGB clamps each component, and HSV takes hue as a fraction of the circle. A picture made from an
 * image ends up 32-bit RGB with every alpha byte 0xFF, never sharing pixels with an image still
 * held elsewhere.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <utility>

#include "platform/core/color.h"
#include "platform/core/picture.h"

namespace qv {
namespace {

TEST(NewPictureTest, StartsWhiteAndRefusesEmptySizes) {
    // A zero or negative width or height gives a null pointer instead of a picture.
    PicturePtr p = NewPicture(3, 2, 32);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Width(), 3);
    EXPECT_EQ(p->Height(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(p->RGBSurface()->Pixel(x, y), 0xFFFFFFu) << x << "," << y;

    for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-1, 3}, {3, -7}, {0, 0}})
        EXPECT_FALSE(NewPicture(w, h, 32)) << w << "x" << h;
}

TEST(PictureTest, WriteThroughOneReferenceIsSeenThroughAnother) {
    PicturePtr a = NewPicture(4, 4);
    // Copying the PicturePtr aliases one picture, so a pixel write and a Graphics fill through
    // alias both show through a.
    PicturePtr alias = a;
    alias->RGBSurface()->SetPixel(2, 1, RGB(10, 20, 30));
    alias->Graphics().ForeColor = RGB(1, 2, 3);
    alias->Graphics().FillRect(0, 3, 1, 1);
    // RGB(10, 20, 30) packs its components as bytes: 10 = 0x0A, 20 = 0x14, 30 = 0x1E.
    EXPECT_EQ(a->RGBSurface()->Pixel(2, 1), 0x0A141Eu);
    EXPECT_EQ(a->RGBSurface()->Pixel(0, 3), 0x010203u);
    // the alpha byte of the underlying image never shows in a read
    EXPECT_EQ(a->Image().pixel(2, 1) & 0xFF000000u, 0xFF000000u);
}

TEST(PictureTest, PixelAccessOutsideThePictureIsHarmless) {
    PicturePtr p = NewPicture(2, 2);
    // A coordinate of -1, or equal to the width or height, falls outside the 2x2 picture, so the
    // write changes nothing.
    p->RGBSurface()->SetPixel(-1, 0, 0);
    p->RGBSurface()->SetPixel(2, 1, 0);
    p->RGBSurface()->SetPixel(0, 2, 0);
    EXPECT_EQ(p->RGBSurface()->Pixel(5, 5), 0u);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_EQ(p->RGBSurface()->Pixel(x, y), 0xFFFFFFu);
}

TEST(ColorTest, ComponentsSaturateWithoutSpilling) {
    struct Case {
        long long r, g, b;
        Color expected;
    };
    // Each component clamps to 0..255 on its own: 300 gives red 0xFF, -4 gives 0, and nothing
    // carries into a neighbouring byte.
    for (const Case& c : {Case{300, 0, 0, 0xFF0000u}, Case{0, 256, 0, 0x00FF00u},
                          Case{0, 0, 1000, 0x0000FFu}, Case{255, 255, 255, 0xFFFFFFu},
                          Case{-4, 12, 0, 0x000C00u}, Case{1, 2, 3, 0x010203u}}) {
        EXPECT_EQ(RGB(c.r, c.g, c.b), c.expected) << c.r << "," << c.g << "," << c.b;
    }
}

TEST(ColorTest, HsvPrimaries) {
    // Hue 0 is red, 1/3 green and 2/3 blue; saturation 0 gives grey at the value (white here), and
    // value 0 gives black whatever the hue.
    EXPECT_EQ(HSV(0, 1, 1), 0xFF0000u);
    EXPECT_EQ(HSV(1.0 / 3, 1, 1), 0x00FF00u);
    EXPECT_EQ(HSV(2.0 / 3, 1, 1), 0x0000FFu);
    EXPECT_EQ(HSV(0.5, 0, 1), 0xFFFFFFu);
    EXPECT_EQ(HSV(0.5, 1, 0), 0x000000u);
}

TEST(PictureFromImageTest, ConvertsAndOwnsItsPixels) {
    QImage grey(2, 1, QImage::Format_Grayscale8);
    grey.fill(0);
    // The second grey byte, 128, must read as 0x808080 after conversion to RGB32.
    grey.scanLine(0)[1] = 128;
    PicturePtr p = PictureFromImage(grey);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Image().format(), QImage::Format_RGB32);
    EXPECT_EQ(p->RGBSurface()->Pixel(0, 0), 0u);
    EXPECT_EQ(p->RGBSurface()->Pixel(1, 0), 0x808080u);

    QImage rgb(1, 1, QImage::Format_RGB32);
    rgb.fill(0xFF112233u);
    PicturePtr q = PictureFromImage(rgb);
    q->RGBSurface()->SetPixel(0, 0, 0);
    EXPECT_EQ(rgb.pixel(0, 0), 0xFF112233u) << "the picture must not share the source's buffer";
    // A null QImage gives no picture.
    EXPECT_FALSE(PictureFromImage(QImage()));
}

// A decoded image handed over becomes the picture: of 32-bit RGB it keeps its
// pixels where they are (a read holds one picture, not two), of another
// format it is converted. An image still held elsewhere is copied, so a write
// to the one never reaches the other. Either way every pixel reads as
// 0x00RRGGBB, its transparency dropped, with the alpha byte the picture keeps
// at 0xFF.
TEST(PictureFromImageTest, TakesOverAnImageNothingElseHolds) {
    struct Case {
        const char* what;
        QImage::Format format;
        QRgb first, second;  // the two pixels as stored
        Color shown[2];
    };
    const Case cases[] = {
        {"32-bit RGB", QImage::Format_RGB32, 0xFF112233u, 0xFFFFFFFFu, {0x112233u, 0xFFFFFFu}},
        // As a decoder may leave it: pixels its data never reached are 0.
        {"32-bit RGB of alpha bytes not 0xFF", QImage::Format_RGB32, 0x00112233u, 0x7FFFFFFFu,
         {0x112233u, 0xFFFFFFu}},
        {"with alpha", QImage::Format_ARGB32, 0x80112233u, 0x00445566u, {0x112233u, 0x445566u}},
        {"premultiplied", QImage::Format_ARGB32_Premultiplied, 0xFF112233u, 0x00000000u,
         {0x112233u, 0u}},
        {"grey", QImage::Format_Grayscale8, 0, 128, {0u, 0x808080u}},
        // Made from ARGB32, as a decoder of 16-bit pixels or floating point gives them.
        {"16-bit with alpha", QImage::Format_RGBA64, 0x80112233u, 0x00445566u,
         {0x112233u, 0x445566u}},
        {"floating point with alpha", QImage::Format_RGBA16FPx4, 0x80112233u, 0xFF445566u,
         {0x112233u, 0x445566u}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QImage image(2, 1, c.format);
        // The 16-bit and floating-point images are converted from an ARGB32 image, so their pixels
        // start from the same words as the other cases.
        if (c.format == QImage::Format_RGBA64 || c.format == QImage::Format_RGBA16FPx4) {
            QImage argb(2, 1, QImage::Format_ARGB32);
            argb.setPixel(0, 0, c.first);
            argb.setPixel(1, 0, c.second);
            image = argb.convertToFormat(c.format);
        } else if (c.format == QImage::Format_Grayscale8) {
            image.scanLine(0)[0] = static_cast<uchar>(c.first);
            image.scanLine(0)[1] = static_cast<uchar>(c.second);
        } else {
            // The words go straight into the scan line, so alpha bytes such as 0x00 and 0x7F stay
            // in the RGB32 image as given.
            reinterpret_cast<QRgb*>(image.scanLine(0))[0] = c.first;
            reinterpret_cast<QRgb*>(image.scanLine(0))[1] = c.second;
        }
        // kept is the reference each round copies from and the held case compares against.
        const QImage kept = image.copy();
        for (const bool held : {true, false}) {
            SCOPED_TRACE(held ? "still held" : "handed over");
            // A fresh copy gives source a buffer no other image shares, so moving it hands over
            // the only reference; pixels is taken before the move to compare addresses afterwards.
            QImage source = kept.copy();
            const uchar* pixels = source.constBits();
            const PicturePtr p =
                held ? PictureFromImage(source) : PictureFromImage(std::move(source));
            ASSERT_TRUE(p);
            EXPECT_EQ(p->Image().format(), QImage::Format_RGB32);
            for (int x = 0; x < 2; ++x) {
                EXPECT_EQ(p->RGBSurface()->Pixel(x, 0), c.shown[x]) << x;
                // The raw word's top byte is the alpha, which must be 0xFF even where the source's
                // was 0x00 or 0x7F.
                EXPECT_EQ(reinterpret_cast<const QRgb*>(p->Image().constScanLine(0))[x] >> 24,
                          0xFFu)
                    << x;
            }
            if (!held) {
                if (c.format == QImage::Format_RGB32) {
                    EXPECT_EQ(p->Image().constBits(), pixels) << "taken over, not copied";
                }
                continue;
            }
            // A held image is copied, so the buffers differ, and a write on either side must leave
            // the other as it was.
            EXPECT_NE(p->Image().constBits(), source.constBits());
            p->RGBSurface()->SetPixel(0, 0, 0x0A0B0Cu);
            EXPECT_EQ(source.pixel(0, 0), kept.pixel(0, 0)) << "the image kept is not written";
            source.setPixel(1, 0, c.format == QImage::Format_Grayscale8 ? 7 : 0xFF070707u);
            EXPECT_EQ(p->RGBSurface()->Pixel(1, 0), c.shown[1]) << "the picture is not written";
        }
    }
}

}  // namespace
}  // namespace qv
