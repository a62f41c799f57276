/*
 * Builds the help window as two tabs: the first holds the help text in a plain-text box the user
 * may edit, and the second shows the README's how-to as rendered Markdown. The close button and
 * the Escape key both go through closeToMainWindow. That method hides the window rather than
 * destroying it, then signals the main window.
 */
#include "windows/help_window.h"

#include "platform/path_text.h"
#include "windows/escape_key.h"
#include "windows/help_text.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace hq {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("How to use Hexquill"));

    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("HelpPages"));
    auto* text = new QPlainTextEdit(pages);
    text->setObjectName(QStringLiteral("Text1"));
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setMinimumSize(801, 417);
    // Lines end in CR LF in the program; the box shows them as its own breaks.
    text->setPlainText(toQString(helpText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    pages->addTab(text, QStringLiteral("HowTo"));
    // Every command of Hexquill, as the README tells it.
    auto* howTo = new QTextBrowser(pages);
    howTo->setObjectName(QStringLiteral("Text2"));
    howTo->setMarkdown(toQString(readmeHowTo()));
    pages->addTab(howTo, QStringLiteral("Hexquill's how-to"));

    auto* close = new QPushButton(QStringLiteral("close"), this);
    close->setObjectName(QStringLiteral("Command1"));
    connect(close, &QPushButton::clicked, this, &HelpWindow::closeToMainWindow);
    // Escape takes the same path as the button, so both hide the window and emit the signal.
    cancelOnEscape(this, [this] { closeToMainWindow(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addWidget(close, 0, Qt::AlignLeft);
}

// The window is hidden, not closed or deleted, so whatever was typed into the first page is still
// there when the window is shown again.
void HelpWindow::closeToMainWindow() {
    hide();
    emit closedToMainWindow();
}

} // namespace hq
