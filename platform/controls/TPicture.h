#pragma once
// A picture loaded from a file. The decoder is chosen by the file's extension,
// without regard to case: bmp, ico, jpg, jpeg. Another extension, a missing
// file and a file that does not decode raise EInOutError naming the file; the
// picture held before stays until a new one has been read completely.

#include <QImage>
#include <QObject>
#include <QString>
#include <functional>

class TPicture : public QObject {
    Q_OBJECT
public:
    explicit TPicture(QObject* owner = nullptr) : QObject(owner) {}

    void LoadFromFile(const QString& fileName);
    void Assign(const QImage& image);
    void Clear();

    const QImage& Image() const { return image_; }
    bool Empty() const { return image_.isNull(); }
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }

    std::function<void()> OnChange;   // the picture was replaced or cleared

private:
    void Changed();
    QImage image_;
};
