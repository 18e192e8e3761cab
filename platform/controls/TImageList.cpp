/*
 * Stores pixmaps in the order they are added; Image throws on an index out of range, while Icon
 * returns an empty icon instead.
 */
#include "TImageList.h"

#include "Graphics.h"
#include "platform/Exceptions.h"

int TImageList::Add(const QPixmap& image)
{
    images_.push_back(image);
    return Count() - 1;
}

QPixmap TImageList::Image(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(index);
    return images_[index];
}

QIcon TImageList::Icon(int index) const
{
    if (index < 0 || index >= Count())
        return QIcon();
    return MakeGlyphIcon(images_[index], 1);
}
