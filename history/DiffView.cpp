/*
 * Shows a list of diff rows, or a note in their place, as read-only text with a gutter of line
 * numbers at its left. Both showRows and showNote replace the stored content and call render,
 * which writes the whole document anew. render starts one text block per row, and paintGutter
 * takes the block number as the index into m_rows, so the two must stay in step. A change of
 * palette or font renders again, because the colours are fixed in the text formats.
 */
#include "history/DiffView.h"

#include "platform/DesignControls.h"

#include <QPainter>
#include <QTextBlock>

// A surface beside the text that leaves its width and painting to the view, whose private methods
// it reaches as a friend. The view is its parent and so deletes it.
class DiffGutter : public QWidget
{
public:
    explicit DiffGutter(DiffView *view) : QWidget(view), m_view(view) {}
    QSize sizeHint() const override { return {m_view->gutterWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent *event) override { m_view->paintGutter(event); }

private:
    DiffView *m_view;
};

namespace {
bool isDark(const QPalette &palette)
{
    return palette.color(QPalette::Base).lightness() < 128;
}

// Mixes channel by channel: share 0 gives a, share 1 gives b. Black blended by 0.4 towards white
// gives 0.4 in each channel, a grey of 102.
QColor blend(const QColor &a, const QColor &b, double share)
{
    return QColor::fromRgbF(float(a.redF() * (1 - share) + b.redF() * share),
                            float(a.greenF() * (1 - share) + b.greenF() * share),
                            float(a.blueF() * (1 - share) + b.blueF() * share));
}
} // namespace

// The gutter is made before the body runs, because setFont can send a font change at once, which
// reaches render through changeEvent, and render uses the gutter.
DiffView::DiffView(QWidget *parent) : QPlainTextEdit(parent), m_gutter(new DiffGutter(this))
{
    setReadOnly(true);
    setFont(codeFont());
    setTabStopDistance(4 * fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // A scroll moves the gutter's pixels by the same dy; any other update repaints the gutter
    // beside the changed text. Without this the numbers would not follow the text.
    connect(this, &QPlainTextEdit::updateRequest, m_gutter, [this](const QRect &rect, int dy) {
        if (dy)
            m_gutter->scroll(0, dy);
        else
            m_gutter->update(0, rect.y(), m_gutter->width(), rect.height());
    });
}

// The values must stand in the order of the fields of Tints, since they are matched by position
// alone.
DiffView::Tints DiffView::tints() const
{
    const QPalette p = palette();
    const QColor base = p.color(QPalette::Base);
    const QColor text = p.color(QPalette::Text);
    if (isDark(p))
        return {QColor(0x4a, 0x22, 0x26), QColor(0x8c, 0x33, 0x3b), QColor(0x1f, 0x42, 0x2b), QColor(0x2f, 0x7a, 0x45),
                blend(base, QColor(0x5a, 0x7a, 0xb0), 0.22), blend(text, base, 0.35), blend(base, text, 0.06),
                blend(text, base, 0.5)};
    return {QColor(0xff, 0xeb, 0xe9), QColor(0xff, 0xb8, 0xb4), QColor(0xe6, 0xff, 0xec), QColor(0x9b, 0xeb, 0xaf),
            blend(base, QColor(0x54, 0xae, 0xff), 0.14), blend(text, base, 0.4), blend(base, text, 0.04),
            blend(text, base, 0.55)};
}

// Two number columns, each one digit wider than the largest number, and two digits for the sign.
// With 1200 as the largest number that is 2 * (4 + 1) + 2 = 12 digit widths. Without rows it is 0,
// so a note gets no margin.
int DiffView::gutterWidth() const
{
    int last = 1;
    for (const DiffRows::Row &r : m_rows)
        last = std::max({last, r.oldNumber, r.newNumber});
    const int digits = int(QString::number(last).size());
    const int digit = fontMetrics().horizontalAdvance(QLatin1Char('9'));
    return m_rows.empty() ? 0 : 2 * (digits * digit + digit) + 2 * digit;
}

void DiffView::showRows(std::vector<DiffRows::Row> rows)
{
    m_rows = std::move(rows);
    m_note.clear();
    render();
}

void DiffView::showNote(const QString &note)
{
    m_rows.clear();
    m_note = note;
    render();
}

void DiffView::render()
{
    const Tints t = tints();
    clear();
    setViewportMargins(gutterWidth(), 0, 0, 0);
    m_gutter->setVisible(!m_rows.empty());
    // The null event only places the gutter for its new width; the base class is not called.
    resizeEvent(nullptr);
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    if (!m_note.isEmpty()) {
        QTextCharFormat muted;
        muted.setForeground(t.foldText);
        QFont italic = font();
        italic.setItalic(true);
        muted.setFont(italic);
        cursor.insertText(m_note, muted);
    }
    bool first = true;
    for (const DiffRows::Row &row : m_rows) {
        QTextBlockFormat block;
        QTextCharFormat plain;
        QColor mark;
        switch (row.kind) {
        case DiffRows::Row::Kind::Same:
            break;
        case DiffRows::Row::Kind::Old:
            block.setBackground(t.oldLine);
            mark = t.oldMark;
            break;
        case DiffRows::Row::Kind::New:
            block.setBackground(t.newLine);
            mark = t.newMark;
            break;
        case DiffRows::Row::Kind::Fold:
            block.setBackground(t.fold);
            block.setAlignment(Qt::AlignHCenter);
            plain.setForeground(t.foldText);
            break;
        }
        // A cleared document still has one block, so the first row formats that one. Inserting a
        // block for it would shift the text by one against the gutter.
        if (first)
            cursor.setBlockFormat(block), cursor.setBlockCharFormat(plain);
        else
            cursor.insertBlock(block, plain);
        first = false;
        if (row.kind == DiffRows::Row::Kind::Fold) {
            cursor.insertText(row.folded == 1 ? tr("\u22EF 1 unchanged line \u22EF")
                                              : tr("\u22EF %1 unchanged lines \u22EF").arg(row.folded),
                              plain);
            continue;
        }
        QTextCharFormat marked = plain;
        marked.setBackground(mark);
        // Relies on marks in ascending order without overlap. For "int a = 1;" with a mark at 4 of
        // length 1, the loop writes "int " plain and "a" marked, and the rest, " = 1;", follows
        // plain.
        int at = 0;
        for (const DiffRows::Mark &m : row.marks) {
            cursor.insertText(row.text.mid(at, m.start - at), plain);
            cursor.insertText(row.text.mid(m.start, m.length), marked);
            at = m.start + m.length;
        }
        cursor.insertText(row.text.mid(at), plain);
    }
    cursor.endEditBlock();
    moveCursor(QTextCursor::Start);
    m_gutter->update();
}

void DiffView::resizeEvent(QResizeEvent *event)
{
    if (event)
        QPlainTextEdit::resizeEvent(event);
    const QRect r = contentsRect();
    m_gutter->setGeometry(r.left(), r.top(), gutterWidth(), r.height());
}

void DiffView::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
        render();
}

void DiffView::paintGutter(QPaintEvent *event)
{
    const Tints t = tints();
    QPainter painter(m_gutter);
    painter.fillRect(event->rect(), t.gutter);
    const int digit = fontMetrics().horizontalAdvance(QLatin1Char('9'));
    // Undoes the sum in gutterWidth: 12 digit widths less 2 for the sign, halved, give 5 for each
    // number column.
    const int numberWidth = (gutterWidth() - 2 * digit) / 2;
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && top <= event->rect().bottom()) {
        // A wrapped row is taller than one line of text: its tint fills the whole height, while
        // its numbers and sign stay beside the first line.
        const int height = qRound(blockBoundingRect(block).height());
        const size_t index = size_t(block.blockNumber());
        if (block.isVisible() && index < m_rows.size()) {
            const DiffRows::Row &row = m_rows[index];
            const int lineHeight = fontMetrics().height();
            QColor tint = row.kind == DiffRows::Row::Kind::Old   ? t.oldMark
                          : row.kind == DiffRows::Row::Kind::New ? t.newMark
                          : row.kind == DiffRows::Row::Kind::Fold ? t.fold
                                                                  : QColor();
            if (tint.isValid())
                painter.fillRect(0, top, m_gutter->width(), height, row.kind == DiffRows::Row::Kind::Fold ? tint
                                                                     : blend(tint, t.gutter, 0.35));
            painter.setPen(t.number);
            // A 0 means that the line is not on that side; a fold has 0 for both and so shows no
            // number.
            if (row.oldNumber)
                painter.drawText(0, top, numberWidth - digit / 2, lineHeight, Qt::AlignRight, QString::number(row.oldNumber));
            if (row.newNumber)
                painter.drawText(numberWidth, top, numberWidth - digit / 2, lineHeight, Qt::AlignRight,
                                 QString::number(row.newNumber));
            painter.setPen(palette().color(QPalette::Text));
            const QString sign = row.kind == DiffRows::Row::Kind::Old ? QStringLiteral("\u2212")
                                 : row.kind == DiffRows::Row::Kind::New ? QStringLiteral("+")
                                                                        : QString();
            painter.drawText(2 * numberWidth, top, 2 * digit, lineHeight, Qt::AlignHCenter, sign);
        }
        block = block.next();
        top += height;
    }
}
