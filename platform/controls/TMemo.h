/*
 * Declares the scroll-bar styles and a memo that wraps a plain-text editor. Lines splits the text
 * at each newline, so an empty text gives one empty line and a trailing newline adds an empty last
 * line.
 */
#pragma once
// A multi-line text; read-only text can still be selected and copied.

#include "TControl.h"

#include <QPlainTextEdit>
#include <QStringList>
#include <functional>

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TMemo : public TControl<QPlainTextEdit> {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent = nullptr);

    void SetText(const QString& text) { setPlainText(text); }
    QString Text() const { return toPlainText(); }
    QStringList Lines() const { return toPlainText().split(QLatin1Char('\n')); }
    void SetReadOnly(bool on);
    bool ReadOnly() const { return isReadOnly(); }
    void SetScrollBars(TScrollStyle style);
    void SetWordWrap(bool on) { setLineWrapMode(on ? WidgetWidth : NoWrap); }

    std::function<void(QObject* sender)> OnChange;
};

// Shared by the memo controls.
void ApplyScrollBars(QAbstractScrollArea* area, TScrollStyle style);
