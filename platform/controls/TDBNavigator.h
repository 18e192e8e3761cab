#pragma once
// Buttons that move a dataset: first, prior, next, last (VisibleButtons).
// First and prior are enabled unless at the beginning, next and last unless at
// the end; all are disabled while the dataset is closed. OnClick(button) runs
// after the button has acted (not when the move failed).

#include "TControl.h"
#include "platform/db/TDataSource.h"

#include <QToolButton>
#include <QWidget>
#include <array>
#include <functional>

enum class TNavigateBtn { nbFirst, nbPrior, nbNext, nbLast };
enum TNavigateBtnSet : int { nbsFirst = 1, nbsPrior = 2, nbsNext = 4, nbsLast = 8, nbsAll = 15 };

class TDBNavigator : public TControl<QWidget> {
    Q_OBJECT
public:
    explicit TDBNavigator(QWidget* parent = nullptr);
    ~TDBNavigator() override;

    void SetDataSource(TDataSource* source);
    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetVisibleButtons(int buttons);   // TNavigateBtnSet values combined
    int VisibleButtons() const { return visible_; }
    void SetFlat(bool flat);
    bool Flat() const { return flat_; }

    // Acts as a click on the button.
    void BtnClick(TNavigateBtn button);
    QToolButton* Button(TNavigateBtn button) const { return buttons_[static_cast<int>(button)]; }
    bool ButtonEnabled(TNavigateBtn button) const { return Button(button)->isEnabled(); }

    std::function<void(QObject* sender, TNavigateBtn button)> OnClick;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    class Link : public TDataLink {
    public:
        explicit Link(TDBNavigator* navigator) : navigator_(navigator) {}

    protected:
        void ActiveChanged() override { navigator_->UpdateButtons(); }
        void DataSetChanged() override { navigator_->UpdateButtons(); }
        void DataSetScrolled() override { navigator_->UpdateButtons(); }
        void RecordChanged(TField*) override {}
        void EditingChanged() override { navigator_->UpdateButtons(); }

    private:
        TDBNavigator* navigator_;
    };

    void UpdateButtons();
    void LayoutButtons();

    Link link_;
    std::array<QToolButton*, 4> buttons_{};
    int visible_ = nbsAll;
    bool flat_ = false;
};
