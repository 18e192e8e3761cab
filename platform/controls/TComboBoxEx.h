/*
 * Each item keeps its index in the image list as its data, so SetImages can give the items new
 * icons from another list. OnChange runs only when the user activates an item.
 */
#pragma once
// A combo box whose items carry an image from a TImageList.

#include "TCustomComboBox.h"

#include <QComboBox>
#include <QPointer>
#include <functional>

class TImageList;

enum class TComboBoxExStyle { csExDropDown, csExDropDownList };

class TComboBoxEx : public TCustomComboBox {
    Q_OBJECT
public:
    explicit TComboBoxEx(QWidget* parent = nullptr);

    void SetStyle(TComboBoxExStyle style) { setEditable(style == TComboBoxExStyle::csExDropDown); }
    void SetImages(TImageList* images);
    TImageList* Images() const { return images_; }
    void AddItem(const QString& caption, int imageIndex);
    int ItemCount() const { return count(); }
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int index) { setCurrentIndex(index); }
    QString Text() const { return currentText(); }

    std::function<void(QObject* sender)> OnChange;

private:
    void RefreshIcons();
    // Becomes null once the image list is destroyed, and RefreshIcons then gives empty icons.
    QPointer<TImageList> images_;
};
