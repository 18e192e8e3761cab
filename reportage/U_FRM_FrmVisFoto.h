#pragma once
// The photo viewer: one photograph enlarged in a sizeable window of its own.
// The picture fills the client area and follows its size; a picture larger than
// the area is shrunk to fit with its proportions kept, a smaller one keeps its
// own size, either centred. It keeps the last picture loaded between showings.
// A picture is read off the window's thread, and LoadPhoto returns once it has
// been read, so that the viewer is shown only with the picture asked for.

#include "platform/app/TForm.h"

#include <QString>

class TImage;
class TPictureLoader;

class TFrmVisFoto : public TForm {
    Q_OBJECT
public:
    explicit TFrmVisFoto(QWidget* parent = nullptr);

    TImage* Image1 = nullptr;

    // Loads the picture file of the full path into Image1; an empty path leaves the
    // picture shown before. A file that cannot be read raises, and the picture
    // shown before stays. The event loop runs while the picture is read.
    void LoadPhoto(const QString& path);

private:
    void Layout();

    TPictureLoader* reader_ = nullptr;
};

extern TFrmVisFoto* FrmVisFoto;
