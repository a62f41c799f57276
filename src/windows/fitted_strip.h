#pragma once
#include <QLineEdit>

namespace hq {

// A read-only strip whose right part other controls lie over. Its text shows
// only left of them, shortened in the middle when it is too long, and the tool
// tip then adds the whole text after the strip's own tip. text() stays whole.
class FittedStrip : public QLineEdit {
    Q_OBJECT
  public:
    using QLineEdit::QLineEdit;

    // The text shows left of this x, in the strip's pixels; -1: the whole strip.
    void setShownWidth(int pixels);
    // The last `characters` of the text are the part most needed: when the
    // text is shortened, the rest is shortened first.
    void setKeptEnd(int characters);

    // The text as it shows: the whole, or shortened in the middle to fit.
    QString shownText() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

  private:
    QRect textRect() const;

    int shownWidth_ = -1;
    int keptEnd_ = 0;
};

} // namespace hq
