/*
 * Gives the system colours from the application palette, installs the font substitutes once and
 * makes every font through them. It also cuts a button glyph into a normal and a disabled icon
 * image.
 */
#include "Graphics.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QStyleFactory>

#include <algorithm>

QColor clBtnFace()
{
    // Each call reads the palette anew, so the colour follows the palette the application has at
    // that moment.
    return QApplication::palette().color(QPalette::Button);
}
QColor clWindow()
{
    return QApplication::palette().color(QPalette::Base);
}
QColor clWindowText()
{
    return QApplication::palette().color(QPalette::WindowText);
}
QColor clHighlight()
{
    return QApplication::palette().color(QPalette::Highlight);
}

void InstallFontSubstitutes()
{
    // The flag keeps the substitutions from being added again on the later calls from MakeFont and
    // UseClassicLook.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans Narrow"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Monotype Corsiva"), QStringLiteral("Liberation Serif"));
}

void UseClassicLook()
{
    InstallFontSubstitutes();
    // When the Windows style cannot be created, the application keeps its current style.
    if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows")))
        QApplication::setStyle(classic);
}

QFont MakeFont(const QString& family, int pixelHeight, int styles)
{
    InstallFontSubstitutes();
    QFont font(family);
    font.setPixelSize(pixelHeight);
    font.setBold(styles & fsBold);
    // The calligraphic family has no installed twin; its stand-in is drawn italic.
    font.setItalic((styles & fsItalic) || family.compare(QLatin1String("Monotype Corsiva"), Qt::CaseInsensitive) == 0);
    font.setUnderline(styles & fsUnderline);
    return font;
}

#include <QBitmap>
#include <QIcon>
#include <QPixmap>

int GlyphCount(const QPixmap& glyph)
{
    // For example, 64x16 gives 4, and 80x16 gives 5, clamped to 4. A 50x16 glyph is no whole
    // multiple of its height and gives 1.
    if (glyph.isNull() || glyph.height() <= 0 || glyph.width() % glyph.height() != 0)
        return 1;
    return std::clamp(glyph.width() / glyph.height(), 1, 4);
}

static QPixmap Transparent(QPixmap image)
{
    if (image.isNull() || image.hasAlphaChannel())
        return image;
    const QImage source = image.toImage();
    // The bottom-left pixel's colour is masked out wherever it appears in the image.
    const QColor corner = source.pixelColor(0, source.height() - 1);
    image.setMask(image.createMaskFromColor(corner, Qt::MaskInColor));
    return image;
}

QIcon MakeGlyphIcon(const QPixmap& glyph, int numGlyphs)
{
    QIcon icon;
    if (glyph.isNull())
        return icon;
    const int count = numGlyphs > 0 ? numGlyphs : GlyphCount(glyph);
    // A 32x16 glyph of 2 images gives slices 16 wide: the first is the normal look, the second the
    // disabled one. Images past the second are not used.
    const int w = glyph.width() / count;
    icon.addPixmap(Transparent(glyph.copy(0, 0, w, glyph.height())), QIcon::Normal);
    if (count >= 2)
        icon.addPixmap(Transparent(glyph.copy(w, 0, w, glyph.height())), QIcon::Disabled);
    return icon;
}
