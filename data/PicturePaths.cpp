/*
 * Checks a picture path against the width of the field that will hold it. The width is 255 when
 * there is no field or the field has no size. A path that is too long brings a warning instead of
 * being cut.
 */
#include "PicturePaths.h"

#include "platform/app/Dialogs.h"
#include "platform/db/TField.h"

namespace {

// The widest path a picture field holds when the query does not declare one.
constexpr int kDefaultPathLength = 255;

}   // namespace

bool PicturePathFits(const QString& path, const TField* field)
{
    const int width = field && field->Size() > 0 ? field->Size() : kDefaultPathLength;
    // The width is counted in UTF-16 units of the QString: a 256-unit path fails a field of 255.
    if (path.size() <= width)
        return true;
    MessageDlg(QStringLiteral("Il percorso del file scelto è troppo lungo (%1 caratteri): ne sono ammessi "
                              "al massimo %2.\r\nSpostare l'immagine in una cartella con un percorso più "
                              "breve e sceglierla di nuovo.")
                   .arg(path.size())
                   .arg(width),
               TMsgDlgType::mtWarning, mbOK);
    return false;
}
