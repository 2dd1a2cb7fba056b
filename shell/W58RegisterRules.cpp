#include "W58RegisterRules.h"

#include "DB_DatabaseFunctions.h"

using namespace Qt::StringLiterals;

namespace w58::shell {

QString QuoteListStatement(bool filtered)
{
    QString statement = uR"(select w58_arajanlat.arajanlat_id as arajanlat_id,
 w58_arajanlat.megrendelo_neve as megrendelo_neve,
 w58_arajanlat.megrendelo_telefonszama as megrendelo_telefonszama,
 w58_arajanlat.megrendelo_cime as megrendelo_cime,
 w58_users.user_name as user_name,
 w58_arajanlat.rogzites_ideje as rogzites_ideje,
 w58_arajanlat.arajanlat_tipus as arajanlat_tipus,
 w58_arajanlat.rendelesszam as rendelesszam,
 w58_arajanlat.statusza as statusza,
 case w58_arajanlat.arajanlat_tipus when 1 then 'ORLAPA BASIC konyharendszer'
  when 2 then 'Relka,Vira,Pavona,Lorn' when 3 then 'Egyéb bútor' end as arajanlat_besorolas,
 case w58_arajanlat.statusza when 0 then '' when 1 then 'megrendelve' end as mergendelve
from w58_arajanlat join w58_users on w58_arajanlat.rogzitette = w58_users.user_id
where w58_arajanlat.active=1)"_s;
    if (filtered)
        statement += u" and w58_arajanlat.megrendelo_neve like ? escape '\\'"_s;
    statement += u" order by w58_arajanlat.arajanlat_id desc;"_s;
    return statement;
}

QString RegisterFilterValue(const QString& typed)
{
    return DB_DatabaseFunctions::LikeEscaped(typed) + u'%';
}

QString NoteListStatement()
{
    return u"select feljegyzes_id, feljegyzes, active, rogzitette, rogzites_ideje from w58_feljegyzesek "
           "where active=1 order by feljegyzes_id desc;"_s;
}

bool MadeWithOlderCatalogue(const QString& recordedAt, const QString& materialsVersion,
                            const QString& forestVersion)
{
    const QString date = recordedAt.left(11);
    return date < materialsVersion || date < forestVersion;
}

} // namespace w58::shell
