#pragma once

#include <QDateTime>
#include <QHash>
#include <QLineF>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QString>

// A printed document as plain data: a chain of sections, each made of its values, its rows and
// the bands that show them. The _core folders fill these without widgets; report/ lays them out
// on A4 portrait pages and paints them. Every length is in points (1/72 inch).
namespace w58::report {

// A section's or a row's values by name, as texts (store texts or prepared ones).
using Values = QHash<QString, QString>;

enum class Source {
    Caption,    // the field's text itself
    Value,      // the value of that name: the row's first, then the section's
    PageNumber, // the page's number in the whole document, from 1
    PageCount,  // the number of pages of the whole document
    PrintedAt,  // the document's printing time as a time stamp ("2009.03.05. 14:07")
};

enum class Format {
    AsStored,  // the text as it is
    Money,     // the currency text of the amount (no decimals)
    GroupedFt, // the "#,##Ft" mask: thousands grouped, no decimals, "Ft" right after
    Number,    // a length, metres or a quantity without a tail of zeros ("3,6", not "3.60000")
};

// What a text does that is longer than its box. Both break at word boundaries (a word wider
// than the box at a character) and never print outside the box: Clip leaves out the lines the
// box cannot hold; Wrap makes the box, and its band, as tall as the text needs.
enum class Fit { Clip, Wrap };

// One text of a band. Built by the functions below and the modifiers, which return a changed
// copy:  Value(u"ar"_s, {400, 0, 120, 12}).As(Format::Money).Aligned(Qt::AlignRight)
struct Field
{
    Source source = Source::Caption;
    QString text; // the caption, or the name of the value
    QRectF box;   // from the band's top left corner
    Qt::Alignment align = Qt::AlignLeft;
    qreal pointSize = 9;
    bool bold = false;
    Format format = Format::AsStored;
    Fit fit = Fit::Clip;
    QString showIf; // when set, printed only if the value of this name is not empty

    Field Aligned(Qt::Alignment alignment) const;
    Field Bold() const;
    Field Size(qreal points) const;
    Field As(Format valueFormat) const;
    Field Wrapped() const;
    Field ShownIf(const QString& name) const;
};

Field Caption(const QString& text, const QRectF& box);
Field Value(const QString& name, const QRectF& box);
Field PageNumber(const QRectF& box);
Field PageCount(const QRectF& box);
Field PrintedAt(const QRectF& box);

// A straight line in a band. With fromBottom its y coordinates count upwards from the band's
// bottom edge, so a separator stays under a row whatever height the row takes.
struct Rule
{
    QLineF line;
    qreal width = 0.5;
    bool fromBottom = false;
    QString showIf;

    Rule FromBottom() const;
    Rule ShownIf(const QString& name) const;
};

Rule Line(const QLineF& line, qreal width = 0.5);

enum class BandKind {
    Title,        // once, where the section starts
    PageHeader,   // at the top of each of the section's pages (the first one: see firstPageHeader)
    ColumnHeader, // under the page header on each of the section's pages
    Detail,       // once per row; a row's detail bands stay together on one page
    Summary,      // once, after the last row
    PageFooter,   // at the bottom of each of the section's pages (the last one: see lastPageFooter)
};

struct Band
{
    BandKind kind = BandKind::Detail;
    qreal height = 0;
    QList<Field> fields;
    QList<Rule> rules;
    QString heightFrom; // when set and that value is a number, the band takes it as its height
    QString showIf;     // when set, the band is printed only if that value is not empty
};

Band MakeBand(BandKind kind, qreal height, const QList<Field>& fields, const QList<Rule>& rules = {});

struct Section
{
    QString name; // for messages only
    QList<Band> bands;
    Values values;
    QList<Values> rows;
    bool firstPageHeader = true; // the page header is printed on the section's first page too
    bool lastPageFooter = true;  // the page footer is printed on the section's last page too
};

struct Document
{
    QString title; // the PDF's document title
    QList<Section> sections;
    QDateTime printedAt; // PrintedAt fields show this; the renderer sets it to now when unset
    QMarginsF margins{36, 28, 36, 28};
};

// Page size of every document: A4 portrait.
inline constexpr qreal PageWidth = 595.276;
inline constexpr qreal PageHeight = 841.89;

// The value of that name: the row's when it has one, else the section's, else empty.
QString LookUp(const QString& name, const Values* row, const Values& section);

// The value written as the format asks. A text that is no number (the empty one too) is
// printed as it is under every format: a missing price must not stop the print.
QString Formatted(const QString& text, Format format);

// Whether an element with that showIf is printed for this row and section.
bool Shown(const QString& showIf, const Values* row, const Values& section);

// Where the field's text comes from on a given page.
struct PagePlace
{
    int number = 1;
    int count = 1;
    QDateTime printedAt;
};

// The text a field prints.
QString FieldText(const Field& field, const Values* row, const Values& section, const PagePlace& page);

// The band's height for this row and section (heightFrom when it names a number, else height).
qreal BandHeight(const Band& band, const Values* row, const Values& section);

} // namespace w58::report
