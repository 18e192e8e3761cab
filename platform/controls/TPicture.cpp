#include "TPicture.h"

#include "platform/Exceptions.h"

#include <QFileInfo>
#include <QImageReader>
#include <QDir>

void TPicture::LoadFromFile(const QString& fileName)
{
    const QString shown = QDir::toNativeSeparators(fileName);
    const QString extension = QFileInfo(fileName).suffix().toLower();
    QByteArray format;
    if (extension == QLatin1String("bmp"))
        format = "bmp";
    else if (extension == QLatin1String("ico"))
        format = "ico";
    else if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg"))
        format = "jpeg";
    else
        throw EInOutError(QStringLiteral("Formato immagine non riconosciuto (estensione \"%1\"): %2")
                              .arg(extension.isEmpty() ? QString() : QLatin1Char('.') + extension, shown));

    const QFileInfo info(fileName);
    if (!info.exists() || !info.isFile())
        throw EInOutError(QStringLiteral("Impossibile aprire il file immagine: %1 (file non trovato)").arg(shown));

    QImageReader reader(fileName, format);
    reader.setDecideFormatFromContent(false);
    QImage image = reader.read();
    if (image.isNull())
        throw EInOutError(QStringLiteral("Impossibile leggere il file immagine: %1 (immagine danneggiata o non valida)").arg(shown));
    image_ = std::move(image);
    Changed();
}

void TPicture::Assign(const QImage& image)
{
    image_ = image;
    Changed();
}

void TPicture::Clear()
{
    image_ = QImage();
    Changed();
}

void TPicture::Changed()
{
    if (OnChange)
        OnChange();
}
