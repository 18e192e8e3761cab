#pragma once
// The two queries most dataset tests open on the tables of DbFixture.h.

#include <QString>

inline const QString kUscite = QStringLiteral("SELECT * FROM TUscita ORDER BY Id_uscita");
inline const QString kPrede =
    QStringLiteral("SELECT Id_preda, Nm_uscita, Data, Peso, Ds_tipo FROM TPreda ORDER BY Id_preda");
