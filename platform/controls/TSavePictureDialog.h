#pragma once
// The save dialog for pictures: as the open one; an existing file is chosen
// without an overwrite question.

#include "TOpenPictureDialog.h"

class TSavePictureDialog : public TOpenPictureDialog {
    Q_OBJECT
public:
    explicit TSavePictureDialog(QObject* owner = nullptr) : TOpenPictureDialog(owner, true) {}
};
