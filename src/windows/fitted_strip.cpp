/*
 * Draws a line edit's frame, then its own text into a rectangle cut off at the shown width.
 * shownText shortens the text to fit, keeping the kept end whole when there is room. Whenever the
 * text is shortened, the tool tip adds the whole text. The setters repaint only when the value
 * really changes.
 */
#include "windows/fitted_strip.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>
#include <algorithm>

namespace hq {

namespace {

// QLineEdit keeps this many pixels between its contents' edge and the text.
constexpr int textMargin = 2;

} // namespace

void FittedStrip::setShownWidth(int pixels) {
    if (pixels == shownWidth_) return;
    shownWidth_ = pixels;
    update();
}

QRect FittedStrip::textRect() const {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    QRect rect = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    rect.adjust(textMargin, 0, -textMargin, 0);
    // The style's contents area is inset by the margin on both sides and clamped to the shown
    // width: with a shown width of 200 the text ends at x 197 at most. The width can reach zero or
    // less, which shownText treats as no room.
    if (shownWidth_ >= 0) rect.setRight(std::min(rect.right(), shownWidth_ - 1 - textMargin));
    return rect;
}

void FittedStrip::setKeptEnd(int characters) {
    if (characters == keptEnd_) return;
    keptEnd_ = characters;
    update();
}

QString FittedStrip::shownText() const {
    const int room = std::max(0, textRect().width());
    const QFontMetrics metrics = fontMetrics();
    const QString whole = text();
    const QString end = whole.right(keptEnd_);
    const int headRoom = room - metrics.horizontalAdvance(end);
    // When the whole text fits, or there is no kept end, plain middle elision is used, which
    // returns the whole text when it fits.
    if (keptEnd_ <= 0 || metrics.horizontalAdvance(whole) <= room)
        return metrics.elidedText(whole, Qt::ElideMiddle, room);
    // When the head room is narrower than one letter and an ellipsis, only the end shows, cut from
    // its left.
    if (headRoom < metrics.horizontalAdvance(QStringLiteral("N\u2026")))
        return metrics.elidedText(end, Qt::ElideLeft, room);
    // Otherwise the head is shortened into whatever room the end leaves: with 150 px of room and
    // an 80 px end, the head gets 70 px.
    return metrics.elidedText(whole.left(whole.size() - end.size()), Qt::ElideMiddle, headRoom) +
           end;
}

void FittedStrip::paintEvent(QPaintEvent*) {
    // The frame as a line edit draws it, then the text, fitted; the strip is
    // read-only and shows no cursor or selection.
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    // A disabled strip takes the disabled text colour.
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(textRect(), Qt::AlignLeft | Qt::AlignVCenter, shownText());
}

bool FittedStrip::event(QEvent* event) {
    // Handled here only when the shown text differs from the whole text; otherwise the event goes
    // to the line edit as usual.
    if (event->type() == QEvent::ToolTip && shownText() != text()) {
        const QString tip = toolTip().isEmpty() ? text() : toolTip() + QLatin1Char('\n') + text();
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, this);
        // Returning true consumes the event, so the line edit shows no second tip.
        return true;
    }
    return QLineEdit::event(event);
}

} // namespace hq
