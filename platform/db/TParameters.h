#pragma once
// Positional parameters of a query or command, made from ":name" markers.

#include <QString>
#include <QVariant>
#include <vector>

struct TParameter {
    QString Name;
    QVariant Value;   // invalid QVariant = no value (bound as NULL)
};

class TParameters {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    // Raises EListError for an index outside 0..Count-1.
    TParameter& Items(int index);
    const TParameter& Items(int index) const;
    TParameter* FindParam(const QString& name);   // case-insensitive; nullptr when none
    void Clear() { items_.clear(); }
    void Add(const QString& name) { items_.push_back({name, QVariant()}); }

    // Turns SQL with ":name" markers into SQL with "?" placeholders and the list of
    // names in order. "::" is a literal colon; markers inside '...' and "..." do not count.
    static QString ParseSql(const QString& sql, std::vector<QString>* names);
    // Makes the list the markers of sql, in order, each without a value, and returns
    // the SQL with "?" placeholders.
    QString SetFromSql(const QString& sql);

private:
    std::vector<TParameter> items_;
};
