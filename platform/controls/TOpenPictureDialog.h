#pragma once
// The open dialog for pictures, run through the dialog service. A typed name
// is accepted whether or not the file exists. OnCanClose runs only when the
// user confirms a name, with FileName already set to it; leaving canClose
// true closes the dialog.

#include <QObject>
#include <QString>
#include <functional>

class TOpenPictureDialog : public QObject {
    Q_OBJECT
public:
    explicit TOpenPictureDialog(QObject* owner = nullptr);

    QString Filter;       // "Bitmaps (*.bmp)|*.bmp"
    QString DefaultExt;   // "bmp"
    QString FileName;     // the name chosen
    QString InitialDir;
    QString Title;

    // Runs the dialog; true when a name was confirmed (FileName holds it).
    bool Execute();

    std::function<void(QObject* sender, bool& canClose)> OnCanClose;

protected:
    TOpenPictureDialog(QObject* owner, bool save);

private:
    bool save_ = false;
};
