/*
 * Builds the About dialog from the application-info constants each time one is made. It shows an
 * icon, an enlarged bold title, the version, the description and the notices, with an OK button
 * and a System Info button. The dialog deletes itself once closed. System Info asks the platform
 * services to start the system information tool and shows a message only when that start fails.
 */
#include "windows/about_window.h"

#include "assets/program_icon.h"
#include "common/app_info.h"
#include "platform/platform_services.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace hq {

namespace {

// Each label gets the object name of its form control, so it can be found by name, and it gets
// word wrap, so long notices break into lines.
QLabel* namedLabel(const char* name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    return label;
}

} // namespace

AboutWindow::AboutWindow(PlatformServices& platform, QWidget* parent)
    : QDialog(parent), platform_(platform) {
    setObjectName(QStringLiteral("frmAbout"));
    // The dialog is freed when it closes, so a pointer to it must not be used after that, and each
    // showing needs a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    const QString title = QString::fromLatin1(app::productName);
    setWindowTitle(QStringLiteral("About ") + title);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("picIcon"));
    icon->setPixmap(programIcon().pixmap(48, 48));

    auto* titleLabel = namedLabel(
        "lblTitle",
        title + QStringLiteral(" from ") + QString::fromLatin1(app::companyName).trimmed(), this);
    QFont bigger = titleLabel->font();
    // The title is 1.4 times the label's default point size.
    bigger.setPointSizeF(bigger.pointSizeF() * 1.4);
    bigger.setBold(true);
    titleLabel->setFont(bigger);
    auto* version = namedLabel("lblVersion",
                               QStringLiteral("Version %1.%2.%3")
                                   .arg(app::versionMajor)
                                   .arg(app::versionMinor)
                                   .arg(app::versionRevision),
                               this);
    auto* description = namedLabel("lblDescription", QString::fromLatin1(app::comments), this);
    auto* disclaimer = namedLabel("lblDisclaimer",
                                  QString::fromLatin1(app::legalNotice) + u'\n' +
                                      QString::fromLatin1(app::contactLine) + u'\n' +
                                      QString::fromLatin1(app::closingLine),
                                  this);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true); // Enter; Escape rejects the dialog, the same as OK here
    auto* sysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    sysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(sysInfo, &QPushButton::clicked, this, &AboutWindow::startSysInfo);

    auto* layout = new QGridLayout(this);
    // The icon spans rows 0 to 2 beside the title, version and description. The separator in row 3
    // and the bottom row in row 4 span both columns.
    layout->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);
    layout->addWidget(titleLabel, 0, 1);
    layout->addWidget(version, 1, 1);
    layout->addWidget(description, 2, 1);
    layout->addWidget(line, 3, 0, 1, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(disclaimer, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(sysInfo);
    // The stretch keeps OK and System Info at the top of their column when the disclaimer is
    // taller than they are.
    buttons->addStretch();
    bottom->addLayout(buttons);
    layout->addLayout(bottom, 4, 0, 1, 2);
    setMinimumWidth(520);
}

void AboutWindow::startSysInfo() {
    // A false return from startSystemInformation is the only case in which the user sees a
    // message.
    if (!platform_.startSystemInformation())
        platform_.showMessage(this,
                              QStringLiteral("System Information Is Unavailable At This Time"));
}

} // namespace hq
