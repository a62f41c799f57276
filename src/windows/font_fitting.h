#pragma once
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

namespace hq {

// The designed places of the terrain list and the legend are small; these make
// their fonts just small enough that every terrain name shows in full, never
// larger than the window's own font.

// All items of the list fit its viewport: no name is cut and nothing scrolls.
void fitListFont(QListWidget* list);

// Every label shows its whole text in its own width and height.
void fitLabelFonts(const QList<QLabel*>& labels);

// The button's caption shows whole, with a little room on either side.
void fitButtonFont(QPushButton* button);

} // namespace hq
