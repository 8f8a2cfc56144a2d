/*
 * Keeps text measuring and drawing on the same Qt font metrics and flags. PgDisplayText normalises
 * line breaks before both PgTextBoxHeight and PgDrawTextBox, and PgTextBoxFlags builds the flags a
 * box is drawn with. PgDrawTextBox also counts the boxes whose text overflowed, in a file-level
 * counter that PgTextBoxesClipped reads.
 */
#include "pgtext.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRect>

QString PgDisplayText(const QString &text)
{
    QString result = text;
    // CR LF is replaced first, so the pair becomes one "\n" rather than two; any lone CR left is
    // replaced next. For example, "a\r\nb\rc" becomes "a\nb\nc".
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

qint64 PgTextWidth(const QFont &font, const QString &text)
{
    return QFontMetrics(font).horizontalAdvance(text);
}

qint64 PgTextHeight(const QFont &font)
{
    const QFontMetrics metrics(font);
    return metrics.ascent() + metrics.descent();
}

int PgTextBoxFlags(TPgAlignment alignment, TPgVertAlignment vertAlignment, bool wordWrap, bool noClip)
{
    // Tabs always expand. The horizontal default covers left alignment and any other value.
    int flags = Qt::TextExpandTabs;
    switch (alignment) {
    case taRightJustify: flags |= Qt::AlignRight; break;
    case taCenter: flags |= Qt::AlignHCenter; break;
    default: flags |= Qt::AlignLeft; break;
    }
    switch (vertAlignment) {
    // Centre and bottom boxes are single-line, which also stops the word wrap below from being
    // added.
    case vaCenter: flags |= Qt::AlignVCenter | Qt::TextSingleLine; break;
    case vaBottom: flags |= Qt::AlignBottom | Qt::TextSingleLine; break;
    default: flags |= Qt::AlignTop; break;
    }
    if (wordWrap && !(flags & Qt::TextSingleLine))
        flags |= Qt::TextWordWrap;
    if (noClip)
        flags |= Qt::TextDontClip;
    return flags;
}

qint64 PgTextBoxHeight(const QFont &font, qint64 width, const QString &text)
{
    // The width is bounded to 0..1<<24 before it is narrowed to int, so a negative or huge qint64
    // cannot overflow the QRect.
    const int w = int(PgBound(0, width, 1 << 24));
    // A zero-height rect lets boundingRect grow downward as far as the wrapped lines need.
    const QRect bounds = QFontMetrics(font).boundingRect(
        QRect(0, 0, w, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs,
        PgDisplayText(text));
    return bounds.height();
}

void PgDrawTextAt(QPainter &painter, qint64 x, qint64 y, const QString &text)
{
    const QFontMetrics metrics(painter.font());
    // drawText at a point places the baseline, so y is moved down by the ascent to make y the top
    // of the line.
    painter.drawText(QPointF(qreal(x), qreal(y + metrics.ascent())), text);
}

namespace {

int textBoxesClipped = 0;

} // namespace

void PgDrawTextBox(QPainter &painter, const QRect &rect, int flags, const QString &text)
{
    const QString shown = PgDisplayText(text);
    QRect drawn;
    painter.drawText(rect, flags, shown, &drawn);
    // drawn receives the area the text actually took. The area is only examined further when
    // clipping is on and the text spilled outside rect.
    if ((flags & Qt::TextDontClip) || rect.contains(drawn))
        return;
    // Blank lines at the end lose nothing; half a line of slack, since a box measured at
    // another resolution may be a little shorter than its lines' height here.
    const QFontMetrics metrics = painter.fontMetrics();
    QString visible = shown;
    while (!visible.isEmpty() && visible.back().isSpace())
        visible.chop(1);
    const QRect needed = metrics.boundingRect(rect, flags, visible);
    // One pixel of slack is allowed in width. For example, a 20-pixel box with a font height of 14
    // counts as clipped only when the trimmed text needs more than 27.
    if (needed.width() > rect.width() + 1 || needed.height() > rect.height() + metrics.height() / 2)
        ++textBoxesClipped;
}

int PgTextBoxesClipped()
{
    return textBoxesClipped;
}
