#include "W58ReportRenderer.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace w58::report {

namespace {

// Room for rounding when a box or a line is compared with the space it must fit in.
constexpr qreal Slack = 0.01;

struct TextLine
{
    QString text;
    QPointF baseline; // points, from the band's top left corner
};

struct ArrangedField
{
    const Field* field = nullptr;
    QFont font;
    QList<TextLine> lines;
    QRectF box;        // the field's box, moved down under grown texts
    qreal descent = 0; // points under a line's baseline that its letters may reach
};

struct ArrangedRule
{
    QLineF line; // points, from the band's top left corner
    qreal width = 0.5;
};

// A band with its texts broken into lines and its final height.
struct ArrangedBand
{
    const Band* band = nullptr;
    const Values* row = nullptr;
    qreal height = 0;
    QList<ArrangedField> fields;
    QList<ArrangedRule> rules;
};

struct PlacedBand
{
    ArrangedBand arranged;
    qreal top = 0; // points, from the page's top edge
};

struct Page
{
    const Section* section = nullptr;
    QList<PlacedBand> bands;
};

// Fields whose text is known only when the page is painted; they keep to one line.
bool IsPageField(const Field& field)
{
    return field.source == Source::PageNumber || field.source == Source::PageCount ||
           field.source == Source::PrintedAt;
}

// Measures on the device the document is painted on, so that what fits in the layout fits
// in the painting too.
class Typesetter
{
public:
    explicit Typesetter(QPaintDevice* device)
        : m_device(device), m_perPoint(device->logicalDpiY() / 72.0), m_base(QFont(), device)
    {
        // No ligatures: a printed "fi" must read back, and be copied, as the two letters.
        m_base.setStyleStrategy(QFont::PreferNoShaping);
    }

    QFont FontOf(const Field& field) const
    {
        QFont font = m_base;
        font.setPointSizeF(field.pointSize);
        font.setBold(field.bold);
        return font;
    }

    // Height of one line of the font, in points.
    qreal LineHeight(const QFont& font) const
    {
        return QFontMetricsF(font, m_device).lineSpacing() / m_perPoint;
    }
    qreal Descent(const QFont& font) const { return QFontMetricsF(font, m_device).descent() / m_perPoint; }

    // The lines of the text in the field's box, at most maxLines of them, each placed by the
    // field's alignment.
    QList<TextLine> Break(const QString& text, const QFont& font, const Field& field,
                          qsizetype maxLines) const
    {
        const QFontMetricsF metrics(font, m_device);
        const qreal lineHeight = metrics.lineSpacing() / m_perPoint;
        const qreal ascent = metrics.ascent() / m_perPoint;
        const qreal width = field.box.width() * m_perPoint;

        QStringList pieces;
        QString flowing = text;
        flowing.replace(u'\n', QChar::LineSeparator);
        flowing.remove(u'\r');
        if (!flowing.contains(QChar::LineSeparator) && metrics.horizontalAdvance(flowing) <= width) {
            pieces << flowing;
        } else {
            QTextLayout layout(flowing, font, m_device);
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid() && pieces.size() < maxLines;
                 line = layout.createLine()) {
                line.setLineWidth(width);
                QString piece = flowing.mid(line.textStart(), line.textLength());
                piece.remove(QChar::LineSeparator);
                pieces << piece;
            }
            layout.endLayout();
        }

        QList<TextLine> lines;
        lines.reserve(pieces.size());
        for (qsizetype i = 0; i < pieces.size() && i < maxLines; ++i) {
            QString piece = pieces[i];
            while (!piece.isEmpty() && piece.back().isSpace())
                piece.chop(1);
            qreal x = field.box.left();
            if (field.align & (Qt::AlignRight | Qt::AlignHCenter)) {
                const qreal free = field.box.width() - metrics.horizontalAdvance(piece) / m_perPoint;
                x += (field.align & Qt::AlignRight) ? free : free / 2;
            }
            lines.append({piece, QPointF(x, field.box.top() + i * lineHeight + ascent)});
        }
        return lines;
    }

    qreal PerPoint() const { return m_perPoint; }

private:
    QPaintDevice* m_device;
    qreal m_perPoint;
    QFont m_base;
};

// Breaks the band's texts for this row, grows the band for wrapping texts (moving what lies
// under a grown text down with it) and drops whatever would still reach beyond the band's
// bottom or beyond maxHeight.
ArrangedBand Arrange(const Typesetter& setter, const Band& band, const Values* row, const Section& section,
                     qreal maxHeight)
{
    ArrangedBand arranged;
    arranged.band = &band;
    arranged.row = row;
    const qreal designed = BandHeight(band, row, section.values);

    // Fields top to bottom, so a grown text pushes the ones under it.
    QList<const Field*> fields;
    for (const Field& field : band.fields) {
        if (Shown(field.showIf, row, section.values))
            fields << &field;
    }
    std::stable_sort(fields.begin(), fields.end(),
                     [](const Field* a, const Field* b) { return a->box.top() < b->box.top(); });

    struct Growth
    {
        qreal bottom; // the designed bottom of the grown box
        qreal by;     // how far what lies under it moves: its own move plus its growth
    };
    QList<Growth> growths;
    const auto shiftAt = [&growths](qreal y) {
        qreal shift = 0;
        for (const Growth& g : growths) {
            if (g.bottom <= y + Slack)
                shift = std::max(shift, g.by);
        }
        return shift;
    };

    qreal grownBy = 0;
    const PagePlace noPage;
    for (const Field* field : fields) {
        ArrangedField out;
        out.field = field;
        out.font = setter.FontOf(*field);
        const qreal shift = shiftAt(field->box.top());
        Field moved = *field;
        moved.box.translate(0, shift);
        out.box = moved.box;
        out.descent = setter.Descent(out.font);
        if (!IsPageField(*field)) {
            const QString text = FieldText(*field, row, section.values, noPage);
            const qreal lineHeight = setter.LineHeight(out.font);
            if (field->fit == Fit::Clip) {
                // As many whole lines as the box holds, one at least.
                const auto fits =
                    qsizetype(std::max(1.0, std::floor((field->box.height() + Slack) / lineHeight)));
                out.lines = setter.Break(text, out.font, moved, fits);
            } else {
                out.lines = setter.Break(text, out.font, moved, std::numeric_limits<qsizetype>::max());
                const qreal growth = std::max<qreal>(0, out.lines.size() * lineHeight - field->box.height());
                if (growth > 0) {
                    growths.append({field->box.bottom(), shift + growth});
                    grownBy = std::max(grownBy, shift + growth);
                }
            }
        }
        arranged.fields.append(out);
    }
    arranged.height = std::min(designed + grownBy, maxHeight);

    // Nothing is painted below the band's bottom: a line that would reach beyond it is left out.
    for (ArrangedField& field : arranged.fields) {
        qsizetype keep = 0;
        while (keep < field.lines.size() &&
               field.lines[keep].baseline.y() + field.descent <= arranged.height + Slack)
            ++keep;
        field.lines.resize(keep);
    }

    for (const Rule& rule : band.rules) {
        if (!Shown(rule.showIf, row, section.values))
            continue;
        QLineF line = rule.line;
        if (rule.fromBottom) {
            line = QLineF(line.x1(), arranged.height - line.y1(), line.x2(), arranged.height - line.y2());
        } else {
            line.translate(0, shiftAt(std::min(line.y1(), line.y2())));
        }
        if (std::max(line.y1(), line.y2()) <= arranged.height + Slack &&
            std::min(line.y1(), line.y2()) >= -Slack)
            arranged.rules.append({line, rule.width});
    }
    return arranged;
}

QList<const Band*> BandsOf(const Section& section, BandKind kind)
{
    QList<const Band*> bands;
    for (const Band& band : section.bands) {
        if (band.kind == kind)
            bands << &band;
    }
    return bands;
}

// Flows every section onto pages.
class Paginator
{
public:
    Paginator(const Document& document, const Typesetter& setter) : m_document(document), m_setter(setter) {}

    QList<Page> Run()
    {
        for (const Section& section : m_document.sections)
            Flow(section);
        return std::move(m_pages);
    }

private:
    qreal Top() const { return m_document.margins.top(); }
    qreal Bottom() const { return PageHeight - m_document.margins.bottom(); }

    QList<ArrangedBand> ArrangeAll(const QList<const Band*>& bands, const Values* row, const Section& section,
                                   qreal maxHeight) const
    {
        QList<ArrangedBand> out;
        for (const Band* band : bands) {
            if (Shown(band->showIf, row, section.values))
                out << Arrange(m_setter, *band, row, section, maxHeight);
        }
        return out;
    }

    static qreal HeightOf(const QList<ArrangedBand>& bands)
    {
        qreal height = 0;
        for (const ArrangedBand& band : bands)
            height += band.height;
        return height;
    }

    void Place(const ArrangedBand& band)
    {
        m_pages.back().bands.append({band, m_y});
        m_y += band.height;
    }

    void StartPage(const Section& section, bool first)
    {
        m_pages.append(Page{&section, {}});
        m_y = Top();
        if (!first || section.firstPageHeader) {
            for (const ArrangedBand& band : m_headers)
                Place(band);
        }
        if (first) {
            for (const ArrangedBand& band :
                 ArrangeAll(BandsOf(section, BandKind::Title), nullptr, section, Room()))
                Place(band);
        }
        for (const ArrangedBand& band : m_columnHeaders)
            Place(band);
        m_pageStart = m_y;
    }

    void EndPage(bool last, const Section& section)
    {
        if (last && !section.lastPageFooter)
            return;
        qreal y = Bottom() - HeightOf(m_footers);
        for (const ArrangedBand& band : m_footers) {
            m_pages.back().bands.append({band, y});
            y += band.height;
        }
    }

    // What the body of a page offers a band: from under the headers to above the footer.
    qreal Room() const
    {
        return std::max<qreal>(1, Bottom() - HeightOf(m_footers) - Top() - HeightOf(m_headers) -
                                      HeightOf(m_columnHeaders));
    }

    // Places bands that belong together, on a new page when they do not fit under the last band
    // (unless the page has nothing but its headers yet, so a band taller than a page still goes).
    void Keep(const Section& section, const QList<ArrangedBand>& bands)
    {
        const qreal limit = Bottom() - HeightOf(m_footers);
        if (m_y + HeightOf(bands) > limit + Slack && m_y > m_pageStart + Slack) {
            EndPage(false, section);
            StartPage(section, false);
        }
        for (const ArrangedBand& band : bands) {
            if (m_y + band.height > limit + Slack && m_y > m_pageStart + Slack) {
                EndPage(false, section);
                StartPage(section, false);
            }
            Place(band);
        }
    }

    void Flow(const Section& section)
    {
        // Footers and headers are arranged once per section: no row is theirs.
        m_footers.clear();
        m_headers.clear();
        m_columnHeaders.clear();
        const qreal page = Bottom() - Top();
        m_footers = ArrangeAll(BandsOf(section, BandKind::PageFooter), nullptr, section, page / 3);
        m_headers = ArrangeAll(BandsOf(section, BandKind::PageHeader), nullptr, section, page / 3);
        m_columnHeaders = ArrangeAll(BandsOf(section, BandKind::ColumnHeader), nullptr, section, page / 3);

        StartPage(section, true);
        const QList<const Band*> details = BandsOf(section, BandKind::Detail);
        const qreal room = Room();
        for (const Values& row : section.rows)
            Keep(section, ArrangeAll(details, &row, section, room));
        Keep(section, ArrangeAll(BandsOf(section, BandKind::Summary), nullptr, section, room));
        EndPage(true, section);
    }

    const Document& m_document;
    const Typesetter& m_setter;
    QList<Page> m_pages;
    QList<ArrangedBand> m_footers;
    QList<ArrangedBand> m_headers;
    QList<ArrangedBand> m_columnHeaders;
    qreal m_y = 0;
    qreal m_pageStart = 0;
};

void Paint(QPainter& painter, const Typesetter& setter, const Page& page, qreal left, const PagePlace& place)
{
    const qreal k = setter.PerPoint();
    for (const PlacedBand& placed : page.bands) {
        const ArrangedBand& band = placed.arranged;
        const QPointF at(left, placed.top); // bands span the page inside its side margins
        for (const ArrangedField& field : band.fields) {
            QList<TextLine> lines = field.lines;
            if (IsPageField(*field.field)) {
                Field placedField = *field.field;
                placedField.box = field.box;
                lines = setter.Break(FieldText(placedField, band.row, page.section->values, place),
                                     field.font, placedField, 1);
                if (!lines.isEmpty() && lines.front().baseline.y() + field.descent > band.height + Slack)
                    lines.clear();
            }
            painter.setFont(field.font);
            for (const TextLine& line : lines) {
                if (!line.text.isEmpty())
                    painter.drawText((line.baseline + at) * k, line.text);
            }
        }
        for (const ArrangedRule& rule : band.rules) {
            QPen pen(Qt::black);
            pen.setWidthF(rule.width * k);
            painter.setPen(pen);
            painter.drawLine(QLineF((rule.line.p1() + at) * k, (rule.line.p2() + at) * k));
        }
        painter.setPen(Qt::black);
    }
}

} // namespace

int Render(const Document& document, QPagedPaintDevice* device)
{
    const QMarginsF& m = document.margins;
    device->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(m.left(), m.top(), m.right(), m.bottom()),
                                      QPageLayout::Point));
    // The painter's origin is the top left corner inside the margins; layout positions count
    // from the page's edges, so the margins are taken back off once here.
    QPainter painter;
    if (!painter.begin(device))
        return 0;
    painter.translate(-m.left() * device->logicalDpiX() / 72.0, -m.top() * device->logicalDpiY() / 72.0);

    const Typesetter setter(device);
    const QList<Page> pages = Paginator(document, setter).Run();
    PagePlace place;
    place.count = int(pages.size());
    place.printedAt = document.printedAt.isValid() ? document.printedAt : QDateTime::currentDateTime();
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0)
            device->newPage();
        place.number = int(i) + 1;
        Paint(painter, setter, pages[i], m.left(), place);
    }
    painter.end();
    return std::max(1, int(pages.size()));
}

bool WritePdf(const Document& document, const QString& path, QString* error)
{
    {
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            if (error)
                *error = u"A(z) %1 fájl nem írható: %2"_s.arg(path, probe.errorString());
            return false;
        }
    }
    QPdfWriter writer(path);
    writer.setTitle(document.title);
    writer.setCreator(u"W58_asztalos"_s);
    if (Render(document, &writer) == 0) {
        if (error)
            *error = u"A(z) %1 fájl nem írható."_s.arg(path);
        return false;
    }
    return true;
}

} // namespace w58::report
