/*
 * Builds the window that swaps one terrain type for another: two columns of radio buttons, one
 * button per named terrain type, plus two push buttons. Within a column the buttons are exclusive,
 * and each button's place in its array is its terrain index. "MassUpdate" reads the checked index
 * of both columns through chosen and sends them together. "Cancel", Escape and closing by the
 * frame all end in cancelled, and the frame close is refused, so the same widget keeps its checked
 * buttons for the next opening.
 */
#include "windows/mass_update_window.h"

#include "document/catalogues.h"
#include "windows/escape_key.h"
#include "windows/owned_window.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace hq {

MassUpdateWindow::MassUpdateWindow(const TerrainCatalogue& terrain) : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Massupdate Terraintypes"));

    auto* groups = new QHBoxLayout;
    groups->addWidget(makeGroup("Frame1", "Option1", option1_, terrain));
    groups->addWidget(makeGroup("Frame2", "Option2", option2_, terrain));

    auto* massUpdate = new QPushButton(QStringLiteral("MassUpdate"), this);
    massUpdate->setObjectName(QStringLiteral("Command1"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(massUpdate);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(buttons);

    // Both columns are read at the moment of the click, so the pair sent is whatever is checked
    // then.
    connect(massUpdate, &QPushButton::clicked, this,
            [this] { emit massUpdateChosen(fromTerrain(), toTerrain()); });
    connect(cancel, &QPushButton::clicked, this, &MassUpdateWindow::cancelled);
    cancelOnEscape(this, [this] { emit cancelled(); });
    // The minimum width comes from captionWidth, so the title shows whole in the frame.
    setMinimumWidth(captionWidth(this));
}

QWidget* MassUpdateWindow::makeGroup(const char* name, const char* optionName, Options& options,
                                     const TerrainCatalogue& terrain) {
    // The frames carry their design names as captions.
    auto* frame = new QGroupBox(QString::fromLatin1(name), this);
    frame->setObjectName(QString::fromLatin1(name));
    auto* column = new QVBoxLayout(frame);
    // The button group belongs to the frame and makes one column exclusive. Each button's id is
    // its terrain index k, and its object name is optionName, an underscore, then k; for example
    // Option2_4.
    auto* exclusive = new QButtonGroup(frame);
    for (int k = 0; k < namedTerrainCount; ++k) {
        auto* option = new QRadioButton(QString::fromStdString(terrain.terrainNames[k]), frame);
        option->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(optionName)).arg(k));
        exclusive->addButton(option, k);
        column->addWidget(option);
        // Stored at index k, so the position that chosen finds is the terrain type itself.
        options[static_cast<std::size_t>(k)] = option;
    }
    return frame;
}

// Returns the first checked index, and the exclusive group allows at most one. With none checked,
// as on a first opening, it returns 0, so MassUpdate sends type 0 for that column.
int MassUpdateWindow::chosen(const Options& options) {
    for (std::size_t k = 0; k < options.size(); ++k)
        if (options[k]->isChecked()) return static_cast<int>(k);
    return 0;
}

int MassUpdateWindow::fromTerrain() const {
    return chosen(option1_);
}

int MassUpdateWindow::toTerrain() const {
    return chosen(option2_);
}

void MassUpdateWindow::closeEvent(QCloseEvent* event) {
    // Closed by its frame: kept for the next use, and the main window comes back.
    event->ignore();
    // Closing by the frame is reported exactly as Cancel is.
    emit cancelled();
}

} // namespace hq
