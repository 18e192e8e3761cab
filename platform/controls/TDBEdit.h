#pragma once
// A one-line editor bound to a field. It shows the field of the current row;
// typing into it starts editing (auto-edit); its text goes into the row when
// the dataset asks (before a post or a move); leaving it writes a number, or a
// date text that is a date, at once. OnChange runs whenever its text changes,
// the dataset's moves included.

#include "TControl.h"
#include "platform/db/TDataSource.h"

#include <QLineEdit>
#include <functional>

class TDBEdit : public TControl<QLineEdit> {
    Q_OBJECT
public:
    explicit TDBEdit(QWidget* parent = nullptr);
    ~TDBEdit() override;

    void SetDataSource(TDataSource* source) { link_.SetDataSource(source); }
    TDataSource* DataSource() const { return link_.DataSource(); }
    // Binds the field by name (any letter case); on an open dataset without
    // such a field the name is kept and EDatabaseError is raised.
    void SetDataField(const QString& name);
    QString DataField() const { return link_.FieldName(); }
    TField* Field() const { return link_.Field(); }

    // The most characters the user can type or paste; 0 takes the declared width of
    // a text field (none for other fields).
    void SetMaxLength(int length);
    int MaxLength() const { return maxLength_; }
    int TypingLimit() const;   // MaxLength, or the field's width when it is 0; 0 for none
    void SetReadOnly(bool on) { setReadOnly(on); }
    bool ReadOnly() const { return isReadOnly(); }

    // Text as if typed: marks the control changed; it reaches the row at the
    // next write-back. The text is not cut to the typing limit.
    void SetText(const QString& text);
    QString Text() const { return text(); }
    bool Modified() const { return link_.Modified(); }
    TFieldDataLink& DataLink() { return link_; }

    std::function<void(QObject* sender)> OnChange;
    // key: the key code (13 Enter, ...); setting it to 0 swallows the key.
    std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers shift)> OnKeyDown;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ShowField();
    void ShowFromFirstCharacter();
    TFieldDataLink link_;
    bool showing_ = false;
    unsigned shownOpenings_ = 0;   // the dataset's opening last shown
    bool leaving_ = false;
    int maxLength_ = 0;
};
