#pragma once
// The statistics data module: builds the statement that counts the catches by
// one attribute (of the catch or of its session), over all lakes or one lake,
// runs it, and names the result columns that carry a group's value, its label
// and its count.

#include "platform/app/TDataModule.h"

#include <QString>
#include <array>

class TADOQuery;
class TDataSource;

// The number of attributes the statistics count by (indexes 0 to 13).
inline constexpr int StatisticsAttributeCount = 14;
// The lake key that stands for all lakes.
inline constexpr int AllLakes = 999;

class TDM_Statistiche : public TDataModule {
    Q_OBJECT
public:
    explicit TDM_Statistiche(QObject* owner = nullptr);

    // Components, in creation order.
    TADOQuery* ADOQ_Statistiche = nullptr;
    TDataSource* DS_Statistiche = nullptr;

    // The statement of the last build, the column of the group value and the
    // column of the count ("RESULT").
    QString StatisticsSql;
    QString XValueField;
    QString YValueField;
    // By attribute index, the result column whose value labels a group.
    std::array<QString, StatisticsAttributeCount> LabelFields;

    // Creation handler: fills the attribute table.
    void DataModuleCreate(QObject* sender);

    // Builds the statement for a lake key (AllLakes: every lake) and an attribute index 0..13.
    void BuildStatisticsSql(int lake, int index);
    // Runs the statement of the last build on ADOQ_Statistiche; an error leaves the
    // query as the failing step left it, without a message.
    void RunStatistics();

private:
    void CreateComponents();
};

extern TDM_Statistiche* DM_Statistiche;
