#pragma once
// A window: a top-level widget with a fixed or sizeable border, a client area
// of given pixel size, caption, border icons, colour, font and icon. Centred on
// the screen at its first showing; later showings keep the place (and size)
// it had when hidden. Modal showing goes through the dialog service.

#include <QIcon>
#include <QWidget>
#include <functional>

class QMenuBar;

enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };
enum TBorderIcon : int { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };
enum class TCloseAction { caNone, caHide, caFree, caMinimize };

class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr);
    // No handler of the program runs while the window and its controls are destroyed.
    ~TForm() override;

    void SetName(const QString& name) { setObjectName(name); }
    QString Name() const { return objectName(); }

    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    QString Caption() const { return windowTitle(); }

    void SetBorderStyle(TFormBorderStyle style);
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderIcons(int icons);   // TBorderIcon values combined
    int BorderIcons() const { return borderIcons_; }

    // Client area in pixels (below the menu bar, if any). A fixed border keeps
    // the window at exactly this size.
    void SetClientSize(int width, int height);
    int ClientWidth() const { return width(); }
    int ClientHeight() const { return height() - ClientTop(); }
    int ClientTop() const;   // height of the menu bar, 0 without one

    void SetColor(const QColor& color);
    QColor Color() const;
    void SetFont(const QFont& font) { setFont(font); }
    void SetIcon(const QIcon& icon) { setWindowIcon(icon); }

    // Opacity 0..255, applied while AlphaBlend is on.
    void SetAlphaBlend(bool on);
    bool AlphaBlend() const { return alphaBlend_; }
    void SetAlphaBlendValue(int value);
    int AlphaBlendValue() const { return alphaBlendValue_; }

    // Puts a menu bar above the client area (the window keeps its client size;
    // children already placed move down with the client area).
    void SetMenuBar(QMenuBar* bar);
    QMenuBar* MenuBar() const { return menuBar_; }

    void Show();
    void Hide() { hide(); }
    void Close() { close(); }
    bool Visible() const { return isVisible(); }
    // Shows the window modally through DialogService().ShowModal and returns
    // the modal result (mrCancel when closed with the close box).
    int ShowModal();
    bool Modal() const { return modal_; }
    int ModalResult() const { return modalResult_; }
    // A non-zero result while modal closes the window and ends ShowModal.
    void SetModalResult(int result);

    // A component by name among all descendants; nullptr when none.
    QObject* FindComponent(const QString& name) const;

    // Runs OnCreate; TApplication::CreateForm calls it by name once the global
    // reference is set.
    Q_INVOKABLE void DoCreate();

    std::function<void(QObject* sender)> OnCreate;
    std::function<void(QObject* sender)> OnShow;
    std::function<void(QObject* sender)> OnHide;
    std::function<void(QObject* sender, bool& canClose)> OnCloseQuery;
    std::function<void(QObject* sender, TCloseAction& action)> OnClose;

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ApplyWindowFlags();
    void ApplySize(int clientWidth, int clientHeight);
    void CenterOnScreen();

    TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
    int borderIcons_ = biSystemMenu | biMinimize | biMaximize;
    bool placed_ = false;
    bool modal_ = false;
    int modalResult_ = 0;
    bool alphaBlend_ = false;
    int alphaBlendValue_ = 255;
    QColor color_;
    QMenuBar* menuBar_ = nullptr;
};
