#include "statistics/UDM_Statistiche.h"

#include "platform/Exceptions.h"
#include "platform/app/ComponentBinding.h"
#include "platform/db/TADOConnection.h"
#include "platform/db/TADOQuery.h"
#include "platform/db/TDataSource.h"

TDM_Statistiche* DM_Statistiche = nullptr;

namespace {

// By attribute index, the database field that is counted and grouped by; empty
// until the data module's creation handler fills it.
std::array<QString, StatisticsAttributeCount> GroupFields;

// One row of the attribute table: the group field, the label field and, for
// the attributes with a lookup table, the join that brings in the label.
struct Attribute {
    const char* groupField;
    const char* labelField;
    const char* lookupJoin;   // nullptr: the basic join
};

// Indexes 0 to 4 are fields of the session, 5 to 13 fields of the catch. Each
// lookup join nests the basic join inside the lookup table's join.
const Attribute Attributes[StatisticsAttributeCount] = {
    {"Nm_TipoUscita", "Ds_TipoSessione",
     " FROM TTipoSessione INNER JOIN (TUscita INNER JOIN TPreda ON TUscita.Id_uscita = TPreda.Nm_uscita)"
     " ON TTipoSessione.Id_TipoSessione = TUscita.Nm_TipoUscita"},
    {"Nm_Stagione", "Ds_stagione",
     " FROM TStagioni INNER JOIN (TUscita INNER JOIN TPreda ON TUscita.Id_uscita = TPreda.Nm_uscita)"
     " ON TStagioni.Id_stagione = TUscita.Nm_stagione"},
    {"Nm_luna", "Ds_luna",
     " FROM TLuna INNER JOIN (TUscita INNER JOIN TPreda ON TUscita.Id_uscita = TPreda.Nm_uscita)"
     " ON TLuna.Id_luna = TUscita.Nm_luna"},
    {"Nm_Temp", "Nm_Temp", nullptr},
    {"Nm_TempAcqua", "Nm_TempAcqua", nullptr},
    {"Nm_Ora", "Ds_orario",
     " FROM TOrario INNER JOIN (TUscita INNER JOIN TPreda ON TUscita.Id_uscita = TPreda.Nm_uscita)"
     " ON TOrario.Id_Orario = TPreda.Nm_Ora"},
    {"Peso", "Peso", nullptr},
    {"Nm_Esca", "Ds_Esca",
     " FROM TEsca INNER JOIN (TUscita INNER JOIN TPreda ON TUscita.Id_uscita = TPreda.Nm_uscita)"
     " ON TEsca.Id_esca = TPreda.Nm_esca"},
    {"Nm_Innesco", "Ds_Innesco",
     " FROM TInnesco INNER JOIN (TUscita INNER JOIN TPreda ON TUscita.Id_uscita = TPreda.Nm_uscita)"
     " ON TInnesco.Id_Innesco = TPreda.Nm_Innesco"},
    {"Nm_Montatura", "Ds_Montatura",
     " FROM TMontatura INNER JOIN (TUscita INNER JOIN TPreda ON TUscita.Id_uscita = TPreda.Nm_uscita)"
     " ON TMontatura.Id_montatura = TPreda.Nm_montatura"},
    {"Profondita", "Profondita", nullptr},
    {"Nm_CondMeteo", "Ds_CondMeteo",
     " FROM TTipoCondMeteo INNER JOIN (TUscita INNER JOIN TPreda ON TUscita.Id_uscita = TPreda.Nm_uscita)"
     " ON TTipoCondMeteo.Id_CondMeteo = TPreda.Nm_CondMeteo"},
    {"Nm_Vento_direz", "Ds_tipovento",
     " FROM TTipovento INNER JOIN (TUscita INNER JOIN TPreda ON TUscita.Id_uscita = TPreda.Nm_uscita)"
     " ON TTipovento.Id_tipovento = TPreda.Nm_Vento_direz"},
    {"Ds_Vento_intens", "Ds_Vento_intens", nullptr},
};

const char* const BasicJoin = " FROM TUscita INNER JOIN TPreda ON TUscita.Id_uscita = TPreda.Nm_uscita";

}   // namespace

TDM_Statistiche::TDM_Statistiche(QObject* owner) : TDataModule(owner)
{
    setObjectName(QStringLiteral("DM_Statistiche"));
    CreateComponents();
    OnCreate = [this](QObject* sender) { DataModuleCreate(sender); };
}

// The module's layout: the statistics query on DM_Conn's connection, closed and
// without SQL until the first run, and its data source.
void TDM_Statistiche::CreateComponents()
{
    ADOQ_Statistiche = new TADOQuery(this);
    ADOQ_Statistiche->setObjectName(QStringLiteral("ADOQ_Statistiche"));
    ADOQ_Statistiche->CursorType = TCursorType::ctDynamic;
    BindComponent<TADOConnection>(ADOQ_Statistiche, QStringLiteral("DM_Conn.ADOConnection1"),
                                  &TADOQuery::SetConnection);
    DS_Statistiche = new TDataSource(this);
    DS_Statistiche->setObjectName(QStringLiteral("DS_Statistiche"));
    DS_Statistiche->SetDataSet(ADOQ_Statistiche);
}

void TDM_Statistiche::DataModuleCreate(QObject* /*sender*/)
{
    for (int index = 0; index < StatisticsAttributeCount; ++index) {
        GroupFields[std::size_t(index)] = QString::fromLatin1(Attributes[index].groupField);
        LabelFields[std::size_t(index)] = QString::fromLatin1(Attributes[index].labelField);
    }
}

void TDM_Statistiche::BuildStatisticsSql(int lake, int index)
{
    const QString& group = GroupFields[std::size_t(index)];
    const QString& label = LabelFields[std::size_t(index)];
    const char* lookupJoin = Attributes[index].lookupJoin;

    const QString lakeFilter = lake == AllLakes ? QString() : QStringLiteral(" AND Nm_Lago=") + QString::number(lake);
    StatisticsSql = QStringLiteral("SELECT COUNT(") + group + QStringLiteral(") AS RESULT,") + group;
    if (lookupJoin)
        StatisticsSql += QLatin1Char(',') + label + QString::fromLatin1(lookupJoin);
    else
        StatisticsSql += QString::fromLatin1(BasicJoin);
    StatisticsSql += QStringLiteral(" WHERE 1=1") + lakeFilter;
    StatisticsSql += QStringLiteral(" GROUP BY ") + group;
    if (lookupJoin)
        StatisticsSql += QLatin1Char(',') + label;
    XValueField = group;
    YValueField = QStringLiteral("RESULT");
}

void TDM_Statistiche::RunStatistics()
{
    try {
        ADOQ_Statistiche->Close();
        ADOQ_Statistiche->SetSQL(StatisticsSql);
        ADOQ_Statistiche->Open();
    } catch (const Exception&) {
        // A statement that does not run shows nothing: the chart then has no points.
    }
}
