#pragma once
// A multi-line editor bound to a (long) text field; behaves as TDBEdit. Bound to
// a text field of declared width, it takes no more characters than the width
// from typing and pasting.

#include "TControl.h"
#include "TMemo.h"
#include "platform/db/TDataSource.h"

#include <QPlainTextEdit>
#include <functional>

class TDBMemo : public TControl<QPlainTextEdit> {
    Q_OBJECT
public:
    explicit TDBMemo(QWidget* parent = nullptr);
    ~TDBMemo() override;

    void SetDataSource(TDataSource* source) { link_.SetDataSource(source); }
    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataField(const QString& name) { link_.SetFieldName(name); }
    QString DataField() const { return link_.FieldName(); }
    TField* Field() const { return link_.Field(); }

    void SetReadOnly(bool on);
    bool ReadOnly() const { return isReadOnly(); }
    void SetScrollBars(TScrollStyle style) { ApplyScrollBars(this, style); }
    void SetWordWrap(bool on) { setLineWrapMode(on ? WidgetWidth : NoWrap); }

    void SetText(const QString& text) { setPlainText(text); }
    QString Text() const { return toPlainText(); }
    bool Modified() const { return link_.Modified(); }
    TFieldDataLink& DataLink() { return link_; }

    std::function<void(QObject* sender)> OnChange;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void ShowField();
    int Room() const;   // characters that can still be added in place of the selection; -1 for no limit
    TFieldDataLink link_;
    bool showing_ = false;
};
