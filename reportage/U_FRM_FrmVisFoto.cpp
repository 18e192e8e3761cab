#include "reportage/U_FRM_FrmVisFoto.h"

#include "platform/controls/FormBuilders.h"
#include "platform/controls/Graphics.h"
#include "platform/controls/TImage.h"
#include "platform/controls/TPictureLoader.h"

#include <QVBoxLayout>

TFrmVisFoto* FrmVisFoto = nullptr;

TFrmVisFoto::TFrmVisFoto(QWidget* parent) : TForm(parent)
{
    Layout();
}

void TFrmVisFoto::Layout()
{
    SetName(QStringLiteral("FrmVisFoto"));
    SetCaption(QStringLiteral("VISUALIZZAZIONE FOTOGRAFIA"));
    SetBorderStyle(TFormBorderStyle::bsSizeable);
    SetBorderIcons(biSystemMenu | biMinimize | biMaximize);
    SetColor(clBtnFace());
    SetFont(WindowFont());
    // An outer size of 800 x 600 leaves this client area inside the frame.
    SetClientSize(792, 573);

    // The picture fills the client area and follows it when the window is resized.
    Image1 = new TImage(this);
    Image1->SetName(QStringLiteral("Image1"));
    Image1->SetCenter(true);
    Image1->SetProportional(true);
    Image1->SetStretch(false);
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->setSpacing(0);
    fill->addWidget(Image1);
    Image1->resize(792, 573);
    reader_ = new TPictureLoader(Image1);
}

void TFrmVisFoto::LoadPhoto(const QString& path)
{
    if (path.isEmpty())
        return;
    reader_->LoadAndWait(path);
}
