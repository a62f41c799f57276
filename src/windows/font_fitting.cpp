/*
 * Shrinks fonts in half-point steps, never below 5 points and never above their starting size.
 * Shrinking stops once the widget, measured in the tried font, fits. The list, the labels and the
 * button each supply their own measure to the shared loop.
 */
#include "windows/font_fitting.h"

#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

namespace hq {

namespace {

constexpr qreal smallestPointSize = 5.0;
constexpr qreal pointSizeStep = 0.5;
constexpr int buttonTextRoom = 8; // both sides, frame included

// Shrinks a copy of `font` until `fits` accepts it, or the smallest size is reached.
template <typename Fits> QFont shrunkUntil(QFont font, Fits fits) {
    // From 8.25 pt the steps go 7.75, 7.25 and on to 5.25, then stop, since 4.75 is below the
    // limit. A font sized in pixels reports a point size of -1, so it is returned unchanged.
    while (!fits(font) && font.pointSizeF() - pointSizeStep >= smallestPointSize)
        font.setPointSizeF(font.pointSizeF() - pointSizeStep);
    return font;
}

int widestText(const QFontMetrics& metrics, const QStringList& texts) {
    int widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    return widest;
}

} // namespace

void fitListFont(QListWidget* list) {
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Uniform sizes let the first row's height stand for every row, and with no horizontal scroll
    // bar nothing takes room from the height.
    list->setUniformItemSizes(true);
    const int frame = 2 * list->frameWidth();
    const QSize room(list->width() - frame, list->height() - frame);
    // The list measures its rows itself, margins included, in the font tried.
    list->setFont(shrunkUntil(list->font(), [&](const QFont& font) {
        // The measure sets each tried font on the list so the size hints use it; the outer setFont
        // then applies the font accepted.
        list->setFont(font);
        return list->count() * list->sizeHintForRow(0) <= room.height() &&
               list->sizeHintForColumn(0) <= room.width();
    }));
}

void fitLabelFonts(const QList<QLabel*>& labels) {
    if (labels.isEmpty()) return;
    QStringList texts;
    for (const QLabel* label : labels)
        texts << label->text();
    // The first label's contents rectangle stands for all the labels, and every label gets the
    // same font.
    const QLabel* first = labels.first();
    const QFont font = shrunkUntil(first->font(), [&](const QFont& candidate) {
        const QFontMetrics metrics(candidate);
        return widestText(metrics, texts) <= first->contentsRect().width() &&
               metrics.height() <= first->contentsRect().height();
    });
    for (QLabel* label : labels)
        label->setFont(font);
}

void fitButtonFont(QPushButton* button) {
    button->setFont(shrunkUntil(button->font(), [&](const QFont& font) {
        // The caption's width plus 8 pixels of room must not exceed the button's width.
        return QFontMetrics(font).horizontalAdvance(button->text()) + buttonTextRoom <=
               button->width();
    }));
}

} // namespace hq
