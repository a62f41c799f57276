/*
 * Builds the guess window's controls and turns each user action into a signal, holding no state
 * beyond the widgets. Everything it displays comes in through show(Shown): the source radios and
 * their texts, the roads box, the accuracy and proposal labels, and which review buttons are
 * enabled. The constructor ends with show(Shown{}), so the window starts with the hand-set source
 * chosen, the style radio disabled and no proposal to review. Closing by any route hides the
 * window and emits closedToMainWindow.
 */
#include "windows/guess_window.h"

#include "windows/escape_key.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

namespace hq {

namespace {

// Works for any control constructed from a text and a parent; it sets the given object name and
// tool tip on the control.
template <typename Control>
Control* make(QWidget* parent, const char* name, const QString& text, const QString& tip) {
    auto* control = new Control(text, parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setToolTip(tip);
    return control;
}

} // namespace

GuessWindow::GuessWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("frmGuess"));
    setWindowTitle(QStringLiteral("Guess Terrain"));

    auto* learnFrom = new QGroupBox(QStringLiteral("Learn from"), this);
    // Its text is left empty here; show fills it in with the count of hexes set by hand.
    handSet_ = make<QRadioButton>(learnFrom, "optHandSet", {},
                                  QStringLiteral("The hexes you have painted, filled, assigned, "
                                                 "given roads or fixed since the map was opened"));
    wholeMap_ =
        make<QRadioButton>(learnFrom, "optWholeMap", QStringLiteral("Every hex of this map"),
                           QStringLiteral("A finished map: to save its style, or to "
                                          "see where the picture disagrees with it"));
    style_ = make<QRadioButton>(learnFrom, "optStyle", QStringLiteral("A style"),
                                QStringLiteral("A style saved from a map painted the same way, "
                                               "and the hexes set by hand"));
    // show never disables Load Style, so a style can be loaded at any time.
    auto* loadStyle = make<QPushButton>(learnFrom, "cmdLoadStyle", QStringLiteral("Load Style..."),
                                        QStringLiteral("Choose a style file"));
    auto* sources = new QGridLayout(learnFrom);
    // The first two radios span both columns; the style radio shares its row with Load Style.
    sources->addWidget(handSet_, 0, 0, 1, 2);
    sources->addWidget(wholeMap_, 1, 0, 1, 2);
    sources->addWidget(style_, 2, 0);
    sources->addWidget(loadStyle, 2, 1);

    roads_ = make<QCheckBox>(this, "chkRoads", QStringLiteral("Roads too"),
                             QStringLiteral("Also guess which hex sides a painted road crosses"));
    auto* guess = make<QPushButton>(this, "cmdGuess", QStringLiteral("Guess"),
                                    QStringLiteral("Guess every other hex from the picture; the "
                                                   "map does not change until you accept"));
    accuracy_ = new QLabel(this);
    accuracy_->setObjectName(QStringLiteral("lblAccuracy"));
    accuracy_->setWordWrap(true);
    proposed_ = new QLabel(this);
    proposed_->setObjectName(QStringLiteral("lblProposed"));

    nextUnsure_ = make<QPushButton>(this, "cmdNextUnsure", QStringLiteral("&Next Unsure"),
                                    QStringLiteral("Go to the least sure guess not yet seen (N)"));
    accept_ = make<QPushButton>(this, "cmdAccept", QStringLiteral("Accept"),
                                QStringLiteral("Accept the guess of the hex under review (Enter)"));
    acceptAll_ = make<QPushButton>(this, "cmdAcceptAll", QStringLiteral("Accept All"),
                                   QStringLiteral("Accept every guess, as one step to undo"));
    acceptAbove_ = make<QPushButton>(this, "cmdAcceptAbove", QStringLiteral("Accept Above"),
                                     QStringLiteral("Accept the guesses at least this sure"));
    above_ = new QSpinBox(this);
    above_->setObjectName(QStringLiteral("spnAbove"));
    // Accept Above takes a whole percentage from 0 to 100, starting at 90.
    above_->setRange(0, 100);
    above_->setValue(90);
    above_->setSuffix(QStringLiteral(" %"));
    saveStyle_ = make<QPushButton>(this, "cmdSaveStyle", QStringLiteral("Save Style..."),
                                   QStringLiteral("Save what is learned, to guess other maps "
                                                  "painted the same way"));
    discard_ = make<QPushButton>(this, "cmdDiscard", QStringLiteral("Discard"),
                                 QStringLiteral("Take the proposal away; the map stays as it is"));
    auto* close = make<QPushButton>(this, "cmdClose", QStringLiteral("Close"), {});

    auto* review = new QGridLayout;
    review->addWidget(nextUnsure_, 0, 0);
    review->addWidget(accept_, 0, 1);
    review->addWidget(acceptAll_, 1, 0);
    auto* above = new QHBoxLayout;
    above->addWidget(acceptAbove_);
    above->addWidget(above_);
    review->addLayout(above, 1, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(saveStyle_);
    bottom->addWidget(discard_);
    bottom->addStretch();
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(learnFrom);
    layout->addWidget(roads_);
    layout->addWidget(guess);
    layout->addWidget(accuracy_);
    layout->addWidget(proposed_);
    layout->addLayout(review);
    layout->addLayout(bottom);

    // Each radio emits sourceChosen with its own source. clicked comes only from the user, not
    // from setChecked in show, so showing a state echoes nothing back. The init capture copies the
    // source, because a structured binding cannot be captured by name before C++20.
    for (const auto& [button, source] :
         {std::pair{handSet_, GuessSource::HexesSetByHand},
          std::pair{wholeMap_, GuessSource::WholeMap}, std::pair{style_, GuessSource::Style}})
        connect(button, &QRadioButton::clicked, this,
                [this, source = source] { emit sourceChosen(source); });
    // clicked carries the box's new checked state.
    connect(roads_, &QCheckBox::clicked, this, &GuessWindow::roadsChosen);
    connect(loadStyle, &QPushButton::clicked, this, &GuessWindow::loadStyleChosen);
    connect(guess, &QPushButton::clicked, this, &GuessWindow::guessChosen);
    connect(nextUnsure_, &QPushButton::clicked, this, &GuessWindow::nextUnsureChosen);
    connect(accept_, &QPushButton::clicked, this, &GuessWindow::acceptChosen);
    connect(acceptAll_, &QPushButton::clicked, this, &GuessWindow::acceptAllChosen);
    // The percentage is read when the button is pressed, not when the spin box changes.
    connect(acceptAbove_, &QPushButton::clicked, this,
            [this] { emit acceptAboveChosen(above_->value()); });
    connect(saveStyle_, &QPushButton::clicked, this, &GuessWindow::saveStyleChosen);
    connect(discard_, &QPushButton::clicked, this, &GuessWindow::discardChosen);
    // QWidget::close goes through closeEvent, so Close also emits closedToMainWindow.
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // N and Enter anywhere in the window, as the buttons say.
    auto* next = new QShortcut(QKeySequence(Qt::Key_N), this);
    // click() does nothing on a disabled button, so N and Enter follow the buttons' enabled state.
    connect(next, &QShortcut::activated, nextUnsure_, &QPushButton::click);
    // Both the main Return key and the keypad Enter key accept.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), this);
        connect(enter, &QShortcut::activated, accept_, &QPushButton::click);
    }
    // Escape takes the same route as Close.
    cancelOnEscape(this, [this] { QWidget::close(); });
    show(Shown{});
}

void GuessWindow::show(const Shown& shown) {
    // The count is rewritten on each show, giving for example "The hexes set by hand (12)".
    handSet_->setText(QStringLiteral("The hexes set by hand (%1)").arg(shown.hexesSetByHand));
    handSet_->setChecked(shown.source == GuessSource::HexesSetByHand);
    wholeMap_->setChecked(shown.source == GuessSource::WholeMap);
    // Exactly one radio ends up checked for the given source.
    style_->setChecked(shown.source == GuessSource::Style);
    // Without a loaded style file, the style radio cannot be chosen and keeps its generic caption.
    style_->setEnabled(!shown.styleFile.isEmpty());
    style_->setText(shown.styleFile.isEmpty()
                        ? QStringLiteral("A style")
                        : QStringLiteral("The style %1").arg(shown.styleFile));
    roads_->setChecked(shown.roads);
    accuracy_->setText(shown.accuracy);
    // The proposal line stays blank until a guess is shown.
    proposed_->setText(shown.guessShown
                           ? QStringLiteral("Hexes the guess would change: %1").arg(shown.proposed)
                           : QString());
    // Review needs a shown guess that changes at least one hex. With a guess shown and 0 hexes
    // proposed, only Discard stays enabled.
    const bool proposal = shown.guessShown && shown.proposed > 0;
    for (QPushButton* button : {nextUnsure_, acceptAll_, acceptAbove_})
        button->setEnabled(proposal);
    above_->setEnabled(proposal);
    // Accepting one hex also needs a hex under review, whose coordinates then join the caption, as
    // in "Accept 12,7".
    accept_->setEnabled(proposal && !shown.reviewedHex.isEmpty());
    accept_->setText(shown.reviewedHex.isEmpty()
                         ? QStringLiteral("Accept")
                         : QStringLiteral("Accept %1").arg(shown.reviewedHex));
    // Discard needs only a shown guess, even one that changes nothing.
    discard_->setEnabled(shown.guessShown);
}

void GuessWindow::closeEvent(QCloseEvent* event) {
    // Kept for the next use; the main window takes the focus again.
    QWidget::closeEvent(event);
    // Emitted after the base handler has accepted the close, which hides the window.
    emit closedToMainWindow();
}

} // namespace hq
