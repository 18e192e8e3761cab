/*
 * Builds pixmaps from the program's compiled-in resources under :/pictures/, where glyphs are
 * named glyph_<name>.png, and hands seven icon sizes to DeferredIcon.
 */
#include "ProgramPictures.h"

#include "platform/controls/Graphics.h"

QPixmap ProgramPicture(const QString& name)
{
    return QPixmap(QStringLiteral(":/pictures/") + name);
}

QPixmap ProgramGlyph(const char* name)
{
    return ProgramPicture(QStringLiteral("glyph_%1.png").arg(QLatin1String(name)));
}

QIcon ProgramIcon()
{
    std::vector<TIconFile> files;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        files.push_back({QStringLiteral(":/pictures/vorlenta-%1.png").arg(size), size});
    return DeferredIcon(std::move(files));
}
