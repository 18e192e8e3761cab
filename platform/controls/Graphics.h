#pragma once
// Colours and fonts by the names the window layouts use.

#include <QColor>
#include <QFont>
#include <QString>

// Fixed colours.
inline const QColor clBlack{0, 0, 0};
inline const QColor clWhite{255, 255, 255};
inline const QColor clNavy{0, 0, 128};
inline const QColor clMaroon{128, 0, 0};
inline const QColor clPurple{128, 0, 128};
inline const QColor clGreen{0, 128, 0};
inline const QColor clRed{255, 0, 0};
inline const QColor clSilver{192, 192, 192};
inline const QColor clGray{128, 128, 128};
// The pale green background of the angler list and the groundbait and catch grids.
inline const QColor clListGreen{213, 255, 208};

// System colours, read from the application palette.
QColor clBtnFace();   // button face
QColor clWindow();    // editor and list background
QColor clWindowText();
QColor clHighlight();

enum TFontStyle : int { fsBold = 1, fsItalic = 2, fsUnderline = 4 };

// Maps the layouts' font families to installed ones with close metrics:
// "MS Sans Serif" to Liberation Sans Narrow (its dates and numbers fit the
// widths the layouts give them, as the narrow system face did), "Arial" to
// Liberation Sans, "Monotype Corsiva" to Liberation Serif (shown italic).
// Safe to call more than once.
void InstallFontSubstitutes();

// The program's look: the fonts above and the classic desktop style the window
// layouts were drawn for (captions on the group frames, sunken edits).
void UseClassicLook();

// A font of the given family, character height in pixels and styles.
QFont MakeFont(const QString& family, int pixelHeight, int styles = 0);

class QIcon;
class QPixmap;

// Number of images side by side in a glyph: width / height when the width is a
// whole multiple of the height (1 to 4), else 1.
int GlyphCount(const QPixmap& glyph);
// A button icon from a glyph: the first image is the normal look, the second
// (when present) the disabled look. A glyph without alpha channel takes the
// colour of its bottom-left pixel as transparent.
QIcon MakeGlyphIcon(const QPixmap& glyph, int numGlyphs = 0);
