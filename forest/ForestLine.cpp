#include "ForestLine.h"

#include "CN_CommonDateFunctions.h"
#include "CN_CommonFunctions.h"
#include "CN_CommonMathFunctions.h"

#include <algorithm>

using namespace w58::common;
using namespace w58::store;

using namespace Qt::StringLiterals;
using CN_CommonMathFunctions::NumberToText2;
using CN_CommonMathFunctions::TextToNumber;

namespace w58::forest {

namespace {

constexpr long double Vat = 1.27L;

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Digits with at most one decimal separator and at least one digit: what the quantity field takes.
bool IsPlainDecimal(QStringView text)
{
    int separators = 0;
    int digits = 0;
    for (const QChar c : text) {
        if (IsAsciiDigit(c))
            ++digits;
        else if (c == u',' || c == u'.')
            ++separators;
        else
            return false;
    }
    return digits > 0 && separators <= 1;
}

long double QuantityValue(const QString& typed)
{
    const std::optional<QString> stored = StoredQuantity(typed);
    return stored ? TextToNumber(*stored) : 0.0L;
}

} // namespace

QString WrongArticleMessage()
{
    return u"Hibás cikkszám!"_s;
}

QString MissingQuantityMessage()
{
    return u"Nincs megadva mennyiség!"_s;
}

std::optional<Ttable_w58_r_forest_arucikkek> FindActiveArticle(const QString& typed)
{
    const QString number = typed.trimmed();
    if (number.isEmpty())
        return std::nullopt;
    auto rows = IFACE_BASE_W58_FOREST::List<Ttable_w58_r_forest_arucikkek>(u"active=1 and cikkszam=?"_s,
                                                                           u"forest_arucikk_id"_s, {number});
    if (IFACE_BASE_W58_FOREST::High(rows) >= 1)
        return rows.at(1);
    // The catalogue writes its numbers with leading zeros up to 11 digits; the carpenter reads them
    // off a leaflet or a box without. A number of zeros only ("0000", the preset) stays no article.
    QStringView digits(number);
    while (digits.startsWith(u'0'))
        digits = digits.mid(1);
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), IsAsciiDigit))
        return std::nullopt;
    rows = IFACE_BASE_W58_FOREST::List<Ttable_w58_r_forest_arucikkek>(
        u"active=1 and ltrim(cikkszam, '0')=?"_s, u"forest_arucikk_id"_s, {digits.toString()});
    if (IFACE_BASE_W58_FOREST::High(rows) < 1)
        return std::nullopt;
    return rows.at(1);
}

long double UnitPrice(const Ttable_w58_r_forest_arucikkek& article, double multiplier)
{
    const long double own = article.sajat_ar.trimmed().isEmpty() ? 0.0L : TextToNumber(article.sajat_ar);
    return own * static_cast<long double>(multiplier);
}

Lookup LookUp(const QString& typed, Mode mode, LookupFor trigger, double multiplier)
{
    Lookup r;
    if (typed.trimmed().isEmpty())
        return r;
    r.article = FindActiveArticle(typed);
    if (!r.article) {
        r.outcome = Lookup::Outcome::NotFound;
        r.emptyQuantity = trigger == LookupFor::Enter;
        return r;
    }
    r.outcome = Lookup::Outcome::Found;
    r.unitPriceText = NumberToText2(UnitPrice(*r.article, multiplier));
    // A modified line keeps its stored quantity; the save never touches the field.
    r.emptyQuantity = trigger == LookupFor::Enter && mode == Mode::New;
    return r;
}

std::optional<QString> StoredQuantity(const QString& typed)
{
    QString text = typed.trimmed();
    if (!IsPlainDecimal(text))
        return std::nullopt;
    text = CN_CommonMathFunctions::CommaToPoint(text);
    if (text.startsWith(u'.'))
        text.prepend(u'0');
    if (text.endsWith(u'.'))
        text.chop(1);
    if (TextToNumber(text) == 0.0L)
        return std::nullopt;
    return text;
}

QString QuantityOnLeave(const QString& typed)
{
    return typed.trimmed().isEmpty() ? u"0"_s : typed;
}

QString LineGrossText(const QString& typedQuantity, long double unitPrice)
{
    return CN_CommonFunctions::CurrencyText(QuantityValue(typedQuantity) * Vat * unitPrice);
}

Ttable_w58_b_basic_forest_termekek ComputeLine(const Ttable_w58_r_forest_arucikkek& article,
                                               const LineInput& in)
{
    const long double q = TextToNumber(in.quantity);
    const long double u = UnitPrice(article, in.multiplier);
    const long double own = article.sajat_ar.trimmed().isEmpty() ? 0.0L : TextToNumber(article.sajat_ar);
    Ttable_w58_b_basic_forest_termekek line;
    line.forest_arucikk_id = article.forest_arucikk_id;
    line.cikkszam = article.cikkszam;
    line.mennyiseg = in.quantity;
    line.arajanlat_id = QString();
    line.rogzitette = in.userId;
    line.rogzites_ideje = in.stamp;
    line.basic_munka_id = in.jobId;
    line.netto_eladasi_egysegar = NumberToText2(u);
    line.brutto_eladasi_ar = NumberToText2(q * u * Vat);
    line.netto_beszerzesi_ar = NumberToText2(q * own);
    line.csoport = article.csoport;
    line.tipus = article.tipus;
    line.meret = article.meret;
    line.szin = article.szin;
    line.meegys = article.meegys;
    line.netto_eladasi_ar = NumberToText2(q * u);
    return line;
}

std::optional<StoredLine> LoadLine(const QString& lineId)
{
    const auto line = IFACE_BASE_w58::Get<Ttable_w58_b_basic_forest_termekek>(lineId);
    if (!line)
        return std::nullopt;
    return StoredLine{line->cikkszam, line->mennyiseg};
}

QString SaveRefusalMessage(SaveRefusal refusal)
{
    switch (refusal) {
    case SaveRefusal::WrongArticle:
        return WrongArticleMessage();
    case SaveRefusal::MissingQuantity:
        return MissingQuantityMessage();
    case SaveRefusal::None:
    case SaveRefusal::NotWritten:
        break;
    }
    return QString();
}

SaveResult SaveLine(const Save& save)
{
    SaveResult r;
    const std::optional<Ttable_w58_r_forest_arucikkek> article = FindActiveArticle(save.articleNumber);
    if (!article) {
        r.refusal = SaveRefusal::WrongArticle;
        return r;
    }
    const std::optional<QString> quantity = StoredQuantity(save.quantity);
    if (!quantity) {
        r.refusal = SaveRefusal::MissingQuantity;
        return r;
    }
    const QString stamp = save.stamp.isEmpty() ? CN_CommonDateFunctions::TimeStamp() : save.stamp;
    Ttable_w58_b_basic_forest_termekek line =
        ComputeLine(*article, {save.jobId, save.userId, stamp, *quantity, save.multiplier});
    if (save.mode == Mode::New) {
        r.lineId = IFACE_BASE_w58::Insert(line);
    } else if (!save.lineId.isEmpty() &&
               IFACE_BASE_w58::Get<Ttable_w58_b_basic_forest_termekek>(save.lineId) &&
               IFACE_BASE_w58::Update(save.lineId, line)) {
        // An update of a line deleted meanwhile would touch no row and still succeed.
        r.lineId = save.lineId;
    }
    if (r.lineId.isEmpty())
        r.refusal = SaveRefusal::NotWritten;
    return r;
}

} // namespace w58::forest
