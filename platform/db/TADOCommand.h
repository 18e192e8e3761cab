#pragma once
// A stored SQL command with positional ":name" parameters; returns no rows.

#include "TParameters.h"

#include <QObject>
#include <QPointer>

class TADOConnection;

class TADOCommand : public QObject {
    Q_OBJECT
public:
    explicit TADOCommand(QObject* owner = nullptr);

    void SetConnection(TADOConnection* connection) { connection_ = connection; }
    TADOConnection* Connection() const { return connection_; }

    // Setting a different text rebuilds the parameter list from its markers (without
    // values); setting the same text keeps the list and its values.
    void SetCommandText(const QString& text);
    const QString& CommandText() const { return text_; }
    TParameters& Parameters() { return params_; }

    // Runs the command once. Raises EDatabaseError on failure.
    void Execute();

private:
    QPointer<TADOConnection> connection_;
    QString text_;
    QString parsedSql_;
    TParameters params_;
};
