/*
 * Builds the fields, rules and bands of a report by value, then works out what they mean for a
 * given row: the text, whether it is printed and how tall the band is. The renderer asks Shown,
 * BandHeight and FieldText while it arranges a band. Names are resolved through LookUp throughout,
 * so a row's value takes precedence over the section's in texts, conditions and heights alike.
 */
#include "W58Report.h"

#include "CN_CommonDateFunctions.h"
#include "CN_CommonFunctions.h"
#include "CN_CommonMathFunctions.h"

#include <cmath>

using namespace w58::common;

namespace w58::report {

Field Field::Aligned(Qt::Alignment alignment) const
{
    Field f = *this;
    f.align = alignment;
    return f;
}

Field Field::Bold() const
{
    Field f = *this;
    f.bold = true;
    return f;
}

Field Field::Size(qreal points) const
{
    Field f = *this;
    f.pointSize = points;
    return f;
}

Field Field::As(Format valueFormat) const
{
    Field f = *this;
    f.format = valueFormat;
    return f;
}

Field Field::Wrapped() const
{
    Field f = *this;
    // This matters for captions and values only: the renderer keeps page numbers, page counts and
    // printing times to one line, and they never grow their band.
    f.fit = Fit::Wrap;
    return f;
}

Field Field::ShownIf(const QString& name) const
{
    Field f = *this;
    f.showIf = name;
    return f;
}

namespace {

Field Make(Source source, const QString& text, const QRectF& box)
{
    Field f;
    f.source = source;
    f.text = text;
    f.box = box;
    return f;
}

} // namespace

Field Caption(const QString& text, const QRectF& box)
{
    return Make(Source::Caption, text, box);
}

Field Value(const QString& name, const QRectF& box)
{
    return Make(Source::Value, name, box);
}

Field PageNumber(const QRectF& box)
{
    return Make(Source::PageNumber, {}, box);
}

Field PageCount(const QRectF& box)
{
    return Make(Source::PageCount, {}, box);
}

Field PrintedAt(const QRectF& box)
{
    return Make(Source::PrintedAt, {}, box);
}

Rule Rule::FromBottom() const
{
    Rule r = *this;
    // The renderer replaces y by the band's final height minus y, once the texts have grown: y 2
    // in a band grown from 12 to 24 lands at 22.
    r.fromBottom = true;
    return r;
}

Rule Rule::ShownIf(const QString& name) const
{
    Rule r = *this;
    r.showIf = name;
    return r;
}

Rule Line(const QLineF& line, qreal width)
{
    Rule r;
    r.line = line;
    r.width = width;
    return r;
}

Band MakeBand(BandKind kind, qreal height, const QList<Field>& fields, const QList<Rule>& rules)
{
    Band band;
    band.kind = kind;
    band.height = height;
    band.fields = fields;
    band.rules = rules;
    return band;
}

QString LookUp(const QString& name, const Values* row, const Values& section)
{
    if (row) {
        // A name the row holds with an empty text still counts as found, so it hides the section's
        // value and makes a showIf on that name fail.
        if (const auto it = row->constFind(name); it != row->cend())
            return *it;
    }
    return section.value(name);
}

QString Formatted(const QString& text, Format format)
{
    if (format == Format::AsStored)
        return text;
    if (format == Format::Number)
        return CN_CommonFunctions::PlainNumberText(text);
    try {
        const long double value = CN_CommonMathFunctions::TextToNumber(text);
        return format == Format::Money ? CN_CommonFunctions::CurrencyText(value)
                                       : CN_CommonFunctions::GroupedFtText(value);
    } catch (const CN_CommonMathFunctions::ConversionError&) {
        return text;
    }
}

bool Shown(const QString& showIf, const Values* row, const Values& section)
{
    // Only emptiness is tested: a value of "0" still shows the element.
    return showIf.isEmpty() || !LookUp(showIf, row, section).isEmpty();
}

QString FieldText(const Field& field, const Values* row, const Values& section, const PagePlace& page)
{
    switch (field.source) {
    case Source::Caption:
        // Captions are formatted too, so a numeric caption can carry Money; the page sources below
        // ignore the format.
        return Formatted(field.text, field.format);
    case Source::Value:
        return Formatted(LookUp(field.text, row, section), field.format);
    case Source::PageNumber:
        return QString::number(page.number);
    case Source::PageCount:
        return QString::number(page.count);
    case Source::PrintedAt:
        return CN_CommonDateFunctions::TimeStamp(page.printedAt);
    }
    return {};
}

qreal BandHeight(const Band& band, const Values* row, const Values& section)
{
    if (!band.heightFrom.isEmpty()) {
        try {
            const long double height =
                CN_CommonMathFunctions::TextToNumber(LookUp(band.heightFrom, row, section));
            // Tested after narrowing to double, so a number too large for it turns infinite and
            // the fixed height is used, as for a negative one; 0 is accepted.
            if (std::isfinite(double(height)) && height >= 0)
                return qreal(height);
        } catch (const CN_CommonMathFunctions::ConversionError&) {
        }
    }
    return band.height;
}

} // namespace w58::report
