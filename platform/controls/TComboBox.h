#pragma once
// A combo box; in drop-down list style only its items can be chosen.
// OnChange runs when the user chooses an item (or edits the text).

#include "TCustomComboBox.h"

#include <QComboBox>
#include <QStringList>
#include <functional>

enum class TComboBoxStyle { csDropDown, csDropDownList };

class TComboBox : public TCustomComboBox {
    Q_OBJECT
public:
    explicit TComboBox(QWidget* parent = nullptr);

    void SetStyle(TComboBoxStyle style);
    TComboBoxStyle Style() const { return isEditable() ? TComboBoxStyle::csDropDown : TComboBoxStyle::csDropDownList; }
    void SetItems(const QStringList& items);
    QStringList Items() const;
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int index) { setCurrentIndex(index); }
    QString Text() const { return currentText(); }
    void SetDropDownCount(int rows) { setMaxVisibleItems(rows); }

    std::function<void(QObject* sender)> OnChange;
};
