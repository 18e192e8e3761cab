#pragma once
// The program's own pictures (resources/pictures, compiled in): window icons,
// menu pictures and button glyphs.

#include <QIcon>
#include <QPixmap>
#include <QString>

// A picture by its file name.
QPixmap ProgramPicture(const QString& name);
// A button glyph by its name: glyph_<name>.png, normal and disabled side by side.
QPixmap ProgramGlyph(const char* name);
// The program's window icon, in every size it is drawn in.
QIcon ProgramIcon();
