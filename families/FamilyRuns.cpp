#include "FamilyRuns.h"

#include "DB_DatabaseFunctions.h"

using namespace w58::store;

using namespace Qt::StringLiterals;

namespace w58::families {

namespace {

// One sum over the quote's active element lines; nothing (or a failed statement) counts as 0.
double Sum(const QString& expression, const QString& condition, const QString& quoteId, int group,
           const QString& leaveOutLineId)
{
    QString where = u"active=1 and blokk=0 and arajanlat_id=? and "_s + condition;
    QStringList values{quoteId, QString::number(group)};
    const QStringList& bound = values; // the non-const list would pick the overload that fills it
    if (!leaveOutLineId.isEmpty()) {
        where += u" and arajanlat_tetel_relka_id<>?"_s;
        values << leaveOutLineId;
    }
    const QStringList result = DB_DatabaseFunctions::SelectValues(
        u"total("_s + expression + u")"_s, u"w58_arajanlat_tetel_relka"_s, where, QString(), bound);
    return result.isEmpty() ? 0.0 : result.front().toDouble();
}

} // namespace

double egybefuggo_munkalap_hossza(const QString& quoteId, int group, const QString& leaveOutLineId)
{
    // total() gives 0.0 over no rows; the divisions stay integer divisions of the stored whole numbers.
    return Sum(u"korpusz_szelesseg + tullogas_bal/10 + tullogas_jobb/10"_s,
               u"korpusz_szelesseg2=0 and munkalap_hogyan=?"_s, quoteId, group, leaveOutLineId) +
           Sum(u"korpusz_szelesseg + tullogas_bal/10"_s, u"korpusz_szelesseg2<>0 and munkalap_hogyan=?"_s,
               quoteId, group, leaveOutLineId) +
           Sum(u"korpusz_szelesseg2 + tullogas_jobb/10"_s, u"munkalap_hogyan2=?"_s, quoteId, group,
               leaveOutLineId);
}

double RunLimit(bool baseWorktop)
{
    return baseWorktop ? 255.0 : 400.0;
}

QString RunLengthText(double centimetres)
{
    return QString::number(centimetres, 'f', 2);
}

} // namespace w58::families
