// The parameter-marker parser over any SQL text.
// Checks: every "?" of the result is one of the text or stands for one marker; a marker
// name is a run of letters, digits and "_" that follows a ":" of the text; the result is
// never longer than the text and equals it when the text has no ":"; the parameter list
// made from the text holds the markers in order, each findable by name and without a value,
// and refuses indexes outside it.

#include "FuzzCheck.h"
#include "platform/Exceptions.h"
#include "platform/db/TParameters.h"

#include <cstdint>

namespace {

bool IsMarkerName(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (QChar c : name) {
        if (!c.isLetterOrNumber() && c != u'_')
            return false;
    }
    return true;
}

void CheckRefused(TParameters& params, int index)
{
    try {
        params.Items(index);
    } catch (const EListError&) {
        return;
    }
    Fail("an index outside the list raises EListError", QString::number(index));
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString sql = InputText(data, size);
    std::vector<QString> names;
    const QString parsed = TParameters::ParseSql(sql, &names);

    if (parsed.count(u'?') != sql.count(u'?') + qsizetype(names.size()))
        Fail("each marker becomes one \"?\" and the text's own \"?\" stay", sql + QStringLiteral(" -> ") + parsed);
    if (parsed.size() > sql.size())
        Fail("the result is never longer than the text", sql + QStringLiteral(" -> ") + parsed);
    if (!sql.contains(u':') && parsed != sql)
        Fail("a text without \":\" stays as it is", sql + QStringLiteral(" -> ") + parsed);
    for (const QString& name : names) {
        if (!IsMarkerName(name) || !sql.contains(u':' + name))
            Fail("a marker name is a run of name characters after a \":\" of the text", name);
    }
    if (TParameters::ParseSql(sql, nullptr) != parsed)
        Fail("the result does not depend on asking for the names", sql);

    TParameters params;
    params.Add(QStringLiteral("vecchio"));
    if (params.SetFromSql(sql) != parsed)
        Fail("SetFromSql gives the parsed text", sql);
    if (params.Count() != int(names.size()))
        Fail("one parameter per marker", sql);
    for (int i = 0; i < params.Count(); ++i) {
        const TParameter& item = params.Items(i);
        if (item.Name != names[std::size_t(i)] || item.Value.isValid())
            Fail("parameters in marker order, without a value", item.Name);
        // Upper case where it is the same name to the comparison ("ß" turns into "SS", which is not).
        const QString upper = item.Name.toUpper();
        const TParameter* found =
            params.FindParam(upper.compare(item.Name, Qt::CaseInsensitive) == 0 ? upper : item.Name);
        if (!found || found->Name.compare(item.Name, Qt::CaseInsensitive) != 0)
            Fail("a parameter is found by its name in any letter case", item.Name);
    }
    CheckRefused(params, -1);
    CheckRefused(params, params.Count());
    return 0;
}
