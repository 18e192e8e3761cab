#pragma once
// Rows and photographs for a test's own database, written outside the program's
// layer as another program would leave them. Each Add... returns the key of the
// row it adds; a field not given gets the value most tests want.

#include <QColor>
#include <QImage>
#include <QString>
#include <QVariant>
#include <optional>

class TestDatabase;

struct SessionRow {
    QString dataDa = QStringLiteral("2024-05-01");
    QString dataA;          // empty: the day of dataDa
    QVariant season;        // Nm_Stagione, NULL when not given
    QVariant lake;          // Nm_lago, NULL when not given
    QVariant temperature;   // Nm_temp, NULL when not given
};

// A catch of the kind "Regina".
struct CatchRow {
    int session = 0;
    QString date = QStringLiteral("2024-05-02");
    double weight = 8.5;
    std::optional<QString> photo;   // Foto, NULL when not given
};

struct GroundbaitRow {
    int session = 0;
    int day = 1;             // giorno
    double quantity = 1.5;   // q_pastura1
};

struct ReportageRow {
    int session = 0;
    QString comment;   // Ds_commento
    QString path;      // Ds_percorso
};

class TestData {
public:
    explicit TestData(const TestDatabase& db) : db_(db) {}

    // Runs an INSERT and returns the key of the newest row of its table.
    int Insert(const char* table, const QString& sql) const;
    // The first column of the first row as a number (a count, a key).
    int Count(const QString& sql) const;

    int AddSession(const SessionRow& row = {}) const;
    int AddSession(const QString& dataDa) const { return AddSession(SessionRow{.dataDa = dataDa}); }
    int AddAngler(const QString& name) const;
    int AddCatch(const CatchRow& row) const;
    int AddGroundbait(const GroundbaitRow& row) const;
    int AddReportage(const ReportageRow& row) const;

    // A JPEG of one colour in the database's folder; returns its path.
    QString Jpeg(const QString& name, int width, int height, QColor colour = Qt::darkGreen) const;

private:
    const TestDatabase& db_;
};

// Saves a picture as a JPEG file (quality -1: the writer's default); returns the path.
QString SaveJpeg(const QImage& picture, const QString& path, int quality = -1);
// A picture of one colour.
QImage Plain(int width, int height, QColor colour);
