#pragma once
#include <QColor>
#include <QWidget>

namespace hq {

// One ring of the terrain legend: a circle with a 3-pixel border in the
// terrain's colour.
class LegendSwatch : public QWidget {
    Q_OBJECT
  public:
    explicit LegendSwatch(QWidget* parent = nullptr) : QWidget(parent) {}

    void setColour(const QColor& colour) {
        colour_ = colour;
        update();
    }
    QColor colour() const { return colour_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor colour_ = Qt::black;
};

} // namespace hq
