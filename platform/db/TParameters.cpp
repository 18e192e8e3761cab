/*
 * Holds a query's named parameters in marker order and turns ":name" markers into positional "?"
 * placeholders. ParseSql walks the text once and copies quoted literals untouched. SetFromSql
 * rebuilds the list from the names found, so a name used twice becomes two entries, and FindParam
 * returns only the first of them.
 */
#include "TParameters.h"

#include "platform/Exceptions.h"

TParameter& TParameters::Items(int index)
{
    // The index is checked first, so a negative or too large index raises EListError instead of
    // reading past the vector.
    if (index < 0 || index >= Count())
        throw EListError(index);
    return items_[static_cast<std::size_t>(index)];
}

const TParameter& TParameters::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(index);
    return items_[static_cast<std::size_t>(index)];
}

TParameter* TParameters::FindParam(const QString& name)
{
    for (TParameter& item : items_) {
        if (item.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &item;
    }
    return nullptr;
}

static bool IsNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

QString TParameters::ParseSql(const QString& sql, std::vector<QString>* names)
{
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        // An unterminated literal is copied to the end of the text and ends the scan.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A quoted literal, copied as it stands; a doubled quote stays inside it.
            out += c;
            ++i;
            while (i < n) {
                out += sql[i];
                if (sql[i] == c) {
                    if (i + 1 < n && sql[i + 1] == c) {
                        out += sql[i + 1];
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            continue;
        }
        if (c == QLatin1Char(':')) {
            // The pair is emitted as one colon, so "a::int" becomes "a:int".
            if (i + 1 < n && sql[i + 1] == QLatin1Char(':')) {
                out += QLatin1Char(':');
                i += 2;
                continue;
            }
            qsizetype end = i + 1;
            while (end < n && IsNameChar(sql[end]))
                ++end;
            // A colon followed by no name character, as in ": x" or at the end of the text, is
            // copied as is. A name runs over letters, digits and underscores, so ":id1_x" yields
            // the name "id1_x".
            if (end > i + 1) {
                if (names)
                    names->push_back(sql.mid(i + 1, end - i - 1));
                out += QLatin1Char('?');
                i = end;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

QString TParameters::SetFromSql(const QString& sql)
{
    std::vector<QString> names;
    const QString parsed = ParseSql(sql, &names);
    Clear();
    for (const QString& name : names)
        Add(name);
    return parsed;
}
