#pragma once
// A list of equally sized images addressed by index.

#include <QIcon>
#include <QObject>
#include <QPixmap>
#include <vector>

class TImageList : public QObject {
    Q_OBJECT
public:
    explicit TImageList(QObject* owner = nullptr) : QObject(owner) {}

    void SetSize(int width, int height)
    {
        width_ = width;
        height_ = height;
    }
    int Width() const { return width_; }
    int Height() const { return height_; }

    int Add(const QPixmap& image);   // returns its index
    int Count() const { return static_cast<int>(images_.size()); }
    QPixmap Image(int index) const;   // raises EListError outside 0..Count-1
    QIcon Icon(int index) const;      // empty icon outside the list
    void Clear() { images_.clear(); }

private:
    int width_ = 16;
    int height_ = 16;
    std::vector<QPixmap> images_;
};
