#pragma once
// The message of the error that loading a picture file raises; fails the test
// when loading raises nothing.

#include "platform/Exceptions.h"
#include "platform/controls/TPicture.h"

#include <gtest/gtest.h>

#include <QString>

inline QString PictureErrorOf(TPicture& picture, const QString& path)
{
    try {
        picture.LoadFromFile(path);
    } catch (const EInOutError& e) {
        return e.Message();
    }
    ADD_FAILURE() << "no EInOutError for " << path.toStdString();
    return QString();
}
