#pragma once
#include <QWidget>
#include <array>

class QRadioButton;

namespace hq {

struct TerrainCatalogue;

// Form5: replaces one terrain type by another over the whole map. Two groups of
// seventeen option buttons, "from" on the left and "to" on the right, then
// "MassUpdate" and "Cancel". Made once and afterwards only hidden and shown, so
// the buttons chosen last stay chosen.
class MassUpdateWindow : public QWidget {
    Q_OBJECT
  public:
    explicit MassUpdateWindow(const TerrainCatalogue& terrain);

    // The chosen type of each group; a group with none chosen counts as type 0.
    int fromTerrain() const;
    int toTerrain() const;

  signals:
    void massUpdateChosen(int from, int to);
    // "Cancel", or the window closed by its frame.
    void cancelled();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    using Options = std::array<QRadioButton*, 17>;
    QWidget* makeGroup(const char* name, const char* optionName, Options& options,
                       const TerrainCatalogue& terrain);
    static int chosen(const Options& options);

    Options option1_{};
    Options option2_{};
};

} // namespace hq
