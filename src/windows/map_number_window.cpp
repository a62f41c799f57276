/*
 * Builds the map-number dialog: a label, a line edit that starts at a selected "0", and Convert
 * BMP and Cancel buttons. Every edit is checked by checkNumber through mapNumberText; text it
 * rejects brings a message and empties the box. convert refuses an empty box and otherwise emits
 * convertChosen with the text mapNumberText returns. Cancel and Escape only hide the window.
 */
#include "windows/map_number_window.h"

#include "graphics/tile_conversion.h"
#include "platform/platform_services.h"
#include "windows/escape_key.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace hq {

MapNumberWindow::MapNumberWindow(PlatformServices& platform, QWidget* parent)
    : QWidget(parent, Qt::Window), platform_(platform) {
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Hexquill, Set Mapnumber."));

    auto* label = new QLabel(
        QStringLiteral("Write the shp-link number (mapnumber) in the textbox below.\r\n"
                       "The graphics will be named\r\n"
                       "'MAPnnnXY.SHP' \r\n"
                       "where 'nnn' is the number you write and XY is the needed numbers for "
                       "the SHP's. \r\n"
                       "Make sure you pick a number that is NOT used allready, check Orlenfeld "
                       "first."),
        this);
    label->setObjectName(QStringLiteral("Label1"));

    text1_ = new QLineEdit(QStringLiteral("0"), this);
    text1_->setObjectName(QStringLiteral("Text1"));
    // Selected so that the first keystroke replaces the 0.
    text1_->selectAll();
    connect(text1_, &QLineEdit::textChanged, this, &MapNumberWindow::checkNumber);

    auto* convertButton = new QPushButton(QStringLiteral("Convert BMP"), this);
    convertButton->setObjectName(QStringLiteral("Command1"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    connect(convertButton, &QPushButton::clicked, this, &MapNumberWindow::convert);
    connect(cancel, &QPushButton::clicked, this, &QWidget::hide);
    cancelOnEscape(this, [this] { hide(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(convertButton);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(text1_);
    layout->addLayout(buttons);
}

void MapNumberWindow::checkNumber(const QString& text) {
    // Accepted text is left as typed; anything mapNumberText rejects falls through to the message.
    if (mapNumberText(text.toStdString())) return;
    platform_.showMessage(this, QStringLiteral("The mapnumber MUST be numeric, try again."));
    // Emptied quietly: the empty box asks for a number, not for a second message.
    const QSignalBlocker quiet(text1_);
    text1_->clear();
}

void MapNumberWindow::convert() {
    if (text1_->text().isEmpty()) {
        platform_.showMessage(this, QStringLiteral("You have to give me a mapnumber."));
        return;
    }
    // Non-empty text that mapNumberText rejects emits nothing and brings no message here.
    if (const auto number = mapNumberText(text1_->text().toStdString()))
        emit convertChosen(QString::fromStdString(*number));
}

} // namespace hq
