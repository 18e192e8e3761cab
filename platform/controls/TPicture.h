#pragma once
// A picture loaded from a file. The decoder is chosen by the file's extension,
// without regard to case: bmp, ico, jpg, jpeg, and the metafiles wmf and emf
// (MetafilePicture). Another extension, a missing
// file, a file that does not decode and a picture too large to hold raise
// EInOutError naming the file; the picture held before stays until a new one
// has been read completely.
//
// Width and Height are the picture's own size. What is decoded may be smaller:
// the owner that shows the picture says, through DecodeSize, at which size it
// shows it, and a camera photograph is decoded at that size, never at full size
// to be shrunk afterwards. Decoded again from its file when shown larger.
// A metafile keeps its vector form and is drawn again at every new size shown.
// Loaded for an image on the window's thread (DrawsMetafiles off), it is not
// drawn here: the image draws it off the window's thread (TImage).

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <functional>

class TPicture : public QObject {
    Q_OBJECT
public:
    explicit TPicture(QObject* owner = nullptr) : QObject(owner) {}

    void LoadFromFile(const QString& fileName);
    void Assign(const QImage& image);
    // Takes the picture another TPicture has read, as it was read (no file is read).
    void Assign(const TPicture& source);
    void Clear();

    // The decoded image: the picture at its own size or at the size it is shown.
    const QImage& Image() const { return image_; }
    bool Empty() const { return image_.isNull() && vector_.isEmpty(); }
    // A metafile's checked SVG; empty for a raster picture.
    const QByteArray& Vector() const { return vector_; }
    // Takes the drawing of the metafile made for the size it is shown at.
    void SetDrawing(const QImage& image) { image_ = image; }
    int Width() const { return size_.width(); }
    int Height() const { return size_.height(); }
    const QString& FileName() const { return fileName_; }

    // Given the picture's own size, the size it is shown at (empty: its own size).
    std::function<QSize(QSize)> DecodeSize;
    // Whether loading a metafile draws it (see above).
    bool DrawsMetafiles = true;
    // Asked while a metafile is read: when it says the picture is no longer
    // wanted, its conversion and drawing stop and the reading fails.
    std::function<bool()> Abandoned;
    // Decodes the file again when the picture is now shown larger than decoded.
    // Nothing changes when the file can no longer be read, nor for a metafile.
    void EnsureDecoded(QSize shown);

    std::function<void()> OnChange;   // the picture was replaced or cleared

private:
    void Changed();
    QImage image_;
    QSize size_;
    QString fileName_;
    QByteArray format_;
    QByteArray vector_;   // a metafile's SVG; empty for a raster picture
};
