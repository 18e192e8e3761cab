/*
 * Each item's data holds its image index, and RefreshIcons rebuilds every item's icon from the
 * image list whenever the list or the items change. OnChange runs on activation.
 */
#include "TComboBoxEx.h"

#include "TImageList.h"
#include "platform/app/Events.h"

TComboBoxEx::TComboBoxEx(QWidget* parent) : TCustomComboBox(parent)
{
    connect(this, &QComboBox::activated, this, [this] {
        if (OnChange)
            InvokeHandler([this] { OnChange(this); });
    });
}

void TComboBoxEx::SetImages(TImageList* images)
{
    images_ = images;
    if (images)
        setIconSize(QSize(images->Width(), images->Height()));
    RefreshIcons();
}

void TComboBoxEx::AddItem(const QString& caption, int imageIndex)
{
    // Adding to an empty box makes the new item current. Restoring keep, for example -1, leaves no
    // item chosen.
    const int keep = currentIndex();
    addItem(caption, imageIndex);
    setCurrentIndex(keep);
    RefreshIcons();
}

void TComboBoxEx::RefreshIcons()
{
    for (int i = 0; i < count(); ++i)
        setItemIcon(i, images_ ? images_->Icon(itemData(i).toInt()) : QIcon());
}
