/*
 * Turns a layout made of bands and the tables bound to it into finished pages. Report holds the
 * layout, the tables and the result; load comes first, then setDataSet for the tables the bands
 * name, then prepare. prepare hands all of it to an Engine, where runDataBand walks the rows and
 * calls itself for detail bands, place decides on page breaks and print turns a band's objects
 * into page items at the running height m_y. Problems with a table end the run with an exception.
 */
#include "reports/engine/Report.h"

#include "reports/engine/Layout.h"
#include "reports/engine/TextLayout.h"

#include "data/DBUnit.h"
#include "data/dataset/FieldFormat.h"
#include "data/dataset/Table.h"

#include <QHash>
#include <QPointer>
#include <QRegularExpression>

#include <map>
#include <stdexcept>

namespace report {

namespace {

// Ends the whole preparation. Being marked as not returning, it lets table() use its checks as
// plain guards.
[[noreturn]] void fail(const QString &text) { throw std::runtime_error(text.toStdString()); }

// Tolerance for summed heights: a band ending 0.003 below the limit through rounding still fits.
constexpr double kEps = 0.005;

/// Simple text tags mark up a text; they are not printed.
QString withoutTextTags(const QString &text)
{
    static const QRegularExpression tags(QStringLiteral("</?(b|i|u|s|sub|sup|nowrap)>|<font( [^<>]*)?>|</font>"),
                                         QRegularExpression::CaseInsensitiveOption);
    // Most texts have no tags, so the expression is tried only when there is a bracket at all.
    if (!text.contains(QLatin1Char('<')))
        return text;
    return QString(text).remove(tags);
}

/// Walks the bands over the data and fills the prepared pages.
class Engine {
public:
    // Keeps references to everything it is given, so these must outlive the engine. If a layout
    // has several page headers or footers, the last one counts.
    Engine(Layout &layout, const std::map<QString, QPointer<TTable>> &dataSets,
           const std::function<void(LayoutObject &)> &hook, PreparedReport &out)
        : m_layout(layout), m_sets(dataSets), m_hook(hook), m_out(out)
    {
        for (LayoutBand &b : m_layout.bands) {
            if (b.type == BandType::PageHeader)
                m_pageHeader = &b;
            else if (b.type == BandType::PageFooter)
                m_pageFooter = &b;
        }
        // Data bands may go down to here; the footer's height is taken off in advance, and
        // finishPage prints the footer at this same height.
        m_bottom = m_layout.pageSize.height() - m_layout.margin - (m_pageFooter ? m_pageFooter->height : 0.0);
    }

    // The first page is opened before any row is read, so a report without data still gives one
    // page with header and footer. Only master bands without a master of their own start here; the
    // others are reached through them.
    void run()
    {
        newPage();
        for (LayoutBand &b : m_layout.bands)
            if (b.type == BandType::MasterData && b.master.isEmpty())
                runDataBand(b, 0);
        finishPage();
    }

private:
    // Checked at each use, since a QPointer turns null when its table is destroyed. A band without
    // a bound, open table stops the report instead of printing nothing.
    TTable *table(const QString &name) const
    {
        const auto it = m_sets.find(name);
        if (it == m_sets.end() || !it->second)
            fail(QStringLiteral("The report's data set \"%1\" is not bound to a table").arg(name));
        if (!it->second->active())
            fail(QStringLiteral("The report's data set \"%1\" is not open").arg(name));
        return it->second;
    }

    std::vector<LayoutBand *> children(const LayoutBand &b, BandType type) const
    {
        std::vector<LayoutBand *> out;
        for (LayoutBand &c : m_layout.bands)
            if (c.master == b.name && c.type == type)
                out.push_back(&c);
        return out;
    }

    std::vector<LayoutBand *> detailBands(const LayoutBand &b) const
    {
        std::vector<LayoutBand *> out;
        for (LayoutBand &c : m_layout.bands)
            if (c.master == b.name && (c.type == BandType::DetailData || c.type == BandType::SubdetailData))
                out.push_back(&c);
        return out;
    }

    /// Whether some row below the current one of b would print: a band left
    /// out when its details are empty needs to know before it prints.
    bool detailPrints(const LayoutBand &b)
    {
        const auto details = detailBands(b);
        if (details.empty())
            return true;
        for (LayoutBand *d : details) {
            TTable *t = table(d->dataSet);
            // This moves the detail tables and leaves them where the answer was found. runDataBand
            // starts each of them again from the first row, so nothing may depend on their
            // position in between.
            for (t->first(); !t->eof(); t->next())
                if (d->printIfDetailEmpty || detailPrints(*d))
                    return true;
        }
        return false;
    }

    // Prints a row and then all its details before going to the next row. line counts only the
    // rows that print and starts again at 1 for each call, so details are numbered anew under each
    // master row.
    void runDataBand(LayoutBand &band, int level)
    {
        TTable *t = table(band.dataSet);
        const auto headers = children(band, BandType::Header);
        bool headerDone = false;
        int line = 0;
        for (t->first(); !t->eof(); t->next()) {
            if (!band.printIfDetailEmpty && !detailPrints(band))
                continue;
            ++line;
            // The headers wait for the first row that prints, so a group with none shows no
            // header. They are not repeated after a page break.
            if (!headerDone) {
                for (LayoutBand *h : headers)
                    place(*h, 0);
                headerDone = true;
            }
            place(band, line);
            if (!band.outlineParts.empty())
                m_out.outline.push_back({withoutTextTags(evaluate(band.outlineParts, line, QString())), int(m_out.pages.size()) - 1,
                                         m_lastTop, level});
            for (LayoutBand *d : detailBands(band))
                runDataBand(*d, level + 1);
        }
    }

    void newPage()
    {
        m_out.pages.emplace_back();
        m_out.pages.back().size = m_layout.pageSize;
        m_y = m_layout.margin;
        if (m_pageHeader)
            print(*m_pageHeader, 0);
        // Marks where the content starts below the page header; place uses it to tell an empty
        // page from a used one.
        m_contentTop = m_y;
    }

    void finishPage()
    {
        if (!m_pageFooter)
            return;
        m_y = m_bottom;
        print(*m_pageFooter, 0);
    }

    /// A band that does not fit above the page footer starts the next page.
    void place(LayoutBand &band, int line)
    {
        // The second condition stops a band taller than the page from leaving an empty page
        // behind: on a fresh page it prints anyway. With the limit at 1000, a band 20 high at 990
        // moves to the next page.
        if (m_y + band.height > m_bottom + kEps && m_y > m_contentTop + kEps) {
            finishPage();
            newPage();
        }
        print(band, line);
    }

    void print(LayoutBand &band, int line)
    {
        m_lastTop = m_y;
        const QPointF origin(m_layout.margin, m_y);
        PreparedPage &page = m_out.pages.back();
        for (LayoutObject &o : band.objects) {
            // The hook gets the layout's own object just before it is converted, so its changes
            // show in this item and stay in force until something sets them back.
            if (m_hook)
                m_hook(o);
            page.items.push_back(item(band, o, origin, line));
        }
        m_y += band.height;
    }

    // An empty field gives no text, not a 0. For numbers the object's own format comes first, then
    // the field's display format, then the general form.
    QString fieldText(const ExprPart &p, const QString &numberFormat)
    {
        const TField *f = table(p.dataSet)->fieldByName(p.text);
        const QVariant v = f->value();
        if (!v.isValid() || v.isNull())
            return QString();
        switch (f->dataType()) {
        case FieldType::Integer:
        case FieldType::Float: {
            bool ok = false;
            const double d = v.toDouble(&ok);
            if (!ok)
                return v.toString();
            if (!numberFormat.isEmpty())
                return QString::asprintf(numberFormat.toLatin1().constData(), d)
                    .replace(QLatin1Char('.'), FieldFormat::decimalPoint());
            if (!f->displayFormat().isEmpty())
                return f->displayTextOf(v);
            return FieldFormat::general(d);
        }
        case FieldType::Blob:
            return QString();
        case FieldType::String:
            break;
        }
        return v.toString();
    }

    QString evaluate(const std::vector<ExprPart> &parts, int line, const QString &numberFormat)
    {
        QString s;
        for (const ExprPart &p : parts) {
            switch (p.kind) {
            case ExprPart::Literal: s += p.text; break;
            case ExprPart::Line: s += QString::number(line); break;
            // The page being filled is already in the list, so its size is the current page number
            // counted from 1.
            case ExprPart::Page: s += QString::number(m_out.pages.size()); break;
            case ExprPart::Field: s += fieldText(p, numberFormat); break;
            }
        }
        return s;
    }

    /// Per text object: its font and the lines of each text it has set, since
    /// titles, notices and the articles of a catalogue repeat row after row.
    struct TextCache {
        QFont font;
        QFontMetricsF fm;
        QHash<QString, std::pair<QString, double>> set; // text -> lines, width
    };
    TextCache &textCache(const LayoutBand &band, const LayoutObject &o)
    {
        auto it = m_text.find(&o);
        if (it == m_text.end()) {
            // The object's font wins over the band's, and the default is used when neither has
            // one. It is settled once per object for the whole run.
            const QFont f = o.font ? *o.font : band.font ? *band.font : DefaultReportFont();
            it = m_text.emplace(&o, TextCache{f, QFontMetricsF(UnitFont(f)), {}}).first;
        }
        return it->second;
    }

    QImage fieldPicture(const LayoutObject &o)
    {
        const TField *f = table(o.dataSet)->fieldByName(o.field);
        const QByteArray bytes = f->asBytes();
        if (bytes.isEmpty())
            return QImage();
        // Keyed by the raw bytes, so a picture that repeats row after row is decoded and scaled
        // only once.
        auto it = m_pictures.find(bytes);
        if (it == m_pictures.end()) {
            QImage img = QImage::fromData(bytes);
            // far larger than its box at print resolution: keep what printing can use
            const QSize most = (o.rect.size() * 6).toSize();
            if (!img.isNull() && (img.width() > most.width() || img.height() > most.height()))
                img = img.scaled(most, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            it = m_pictures.insert(bytes, img);
        }
        return *it;
    }

    PreparedItem item(const LayoutBand &band, const LayoutObject &o, const QPointF &origin, int line)
    {
        PreparedItem it;
        it.kind = o.kind;
        it.objectName = o.name;
        it.rect = o.rect.translated(origin);
        it.fill = o.fill;
        it.frame = o.frame;
        it.link = o.link;
        it.handCursor = o.handCursor;
        switch (o.kind) {
        case ItemKind::Text: {
            TextCache &tc = textCache(band, o);
            it.font = tc.font;
            it.color = o.color;
            it.alignment = o.alignment;
            it.wordWrap = o.wordWrap;
            QString text = evaluate(o.parts, line, o.numberFormat);
            if (o.htmlTags)
                text = withoutTextTags(text);
            // Breaking lines is the costly part, so the finished lines and their width are kept
            // under the text after evaluation.
            auto done = tc.set.find(text);
            if (done == tc.set.end()) {
                // lines beyond the box's height still print: a long article
                // number continues under its narrow cell
                const QStringList lines = BreakLines(text, tc.fm, o.rect.width(), o.wordWrap);
                done = tc.set.insert(text, {lines.join(QLatin1Char('\n')), o.autoWidth ? TextWidth(lines, tc.fm) : 0.0});
            }
            it.text = done->first;
            // Only the width follows the text; the left edge stays where the layout put it.
            if (o.autoWidth)
                it.rect.setWidth(done->second);
            break;
        }
        case ItemKind::Picture:
            it.image = o.dataSet.isEmpty() ? o.image : fieldPicture(o);
            it.keepAspect = !o.natural;
            it.centered = o.centered;
            it.transparentWhite = o.transparentWhite;
            break;
        case ItemKind::Rect:
            break;
        case ItemKind::Line:
            it.rect = QRectF(it.rect.topLeft(), QPointF(it.rect.left() + o.rect.width(), it.rect.top() + o.rect.height()));
            it.lineColor = o.lineColor;
            it.lineWidth = o.lineWidth;
            break;
        }
        return it;
    }

    Layout &m_layout;
    const std::map<QString, QPointer<TTable>> &m_sets;
    const std::function<void(LayoutObject &)> &m_hook;
    PreparedReport &m_out;
    LayoutBand *m_pageHeader = nullptr, *m_pageFooter = nullptr;
    double m_y = 0, m_bottom = 0, m_contentTop = 0, m_lastTop = 0;
    std::map<const LayoutObject *, TextCache> m_text;
    QHash<QByteArray, QImage> m_pictures;
};

/// View notifications stay off while the engine moves through the tables.
class ControlsOff {
public:
    explicit ControlsOff(const std::map<QString, QPointer<TTable>> &sets)
    {
        for (const auto &[name, t] : sets)
            if (t) {
                // Only the tables switched off here are remembered, so the destructor switches on
                // exactly those. It also runs when the engine throws, and the QPointer covers a
                // table destroyed meanwhile.
                t->disableControls();
                m_tables.push_back(t);
            }
    }
    ~ControlsOff()
    {
        for (const QPointer<TTable> &t : m_tables)
            if (t)
                t->enableControls();
    }
    // A copy would switch the same tables on a second time.
    ControlsOff(const ControlsOff &) = delete;
    ControlsOff &operator=(const ControlsOff &) = delete;

private:
    std::vector<QPointer<TTable>> m_tables;
};

} // namespace

struct Report::Impl {
    Layout layout;
    std::map<QString, QPointer<TTable>> dataSets;
    PreparedReport prepared;
};

Report::Report() : d(std::make_unique<Impl>()) {}
Report::~Report() = default;

void Report::load(const QString &layoutName)
{
    // Loaded into a local first, so a failure keeps the old layout. Pages from an earlier layout
    // are dropped, while the bound tables stay.
    Layout l = Layout::load(layoutName);
    d->layout = std::move(l);
    d->prepared = PreparedReport();
    d->prepared.name = d->layout.name;
    d->prepared.title = d->layout.title;
    d->prepared.author = d->layout.author;
}

// The table is not owned. A later call with the same name replaces it, and a null or destroyed
// table is reported only when a band needs it.
void Report::setDataSet(const QString &name, TTable *table) { d->dataSets[name] = table; }

// Fills a local report, so an exception leaves the earlier pages in place. The inner block ends
// first, which turns the view notifications back on before the result is stored.
void Report::prepare()
{
    PreparedReport out;
    out.name = d->layout.name;
    out.title = d->layout.title;
    out.author = d->layout.author;
    {
        ControlsOff off(d->dataSets);
        Engine(d->layout, d->dataSets, onBeforePrint, out).run();
    }
    d->prepared = std::move(out);
}

const PreparedReport &Report::prepared() const { return d->prepared; }

Layout &Report::layout() { return d->layout; }

LayoutObject *Report::findObject(const QString &name) { return d->layout.findObject(name); }

// Gives a hook for onBeforePrint that links two objects, picked by name, and leaves the links of
// others alone. The address is asked for at each print, so a changed setting counts from the next
// run on.
std::function<void(LayoutObject &)> HyperlinkRule(std::function<QString()> webAddress)
{
    return [web = std::move(webAddress)](LayoutObject &o) {
        if (o.name == QLatin1String("frxDBDataset1SKU") || o.name == QLatin1String("Picture1"))
            o.link = web().trimmed();
    };
}

std::function<void(LayoutObject &)> SettingsHyperlinkRule()
{
    // DM1 is looked at when the hook runs and not when it is made; without it the link is empty.
    return HyperlinkRule([] { return DM1 ? DM1->SettingsText(QStringLiteral("WEB")) : QString(); });
}

} // namespace report
