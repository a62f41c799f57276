/*
 * Carries the editing layer's questions out on the desktop. PlatformQuestions turns each file
 * choice, question and message into a PlatformServices call over its parent widget, converting
 * text between std::string and QString. PlatformPictureQuestions reads picture files and shows the
 * modal remap preview, returning the remapping only when it is accepted.
 */
#include "shell/platform_questions.h"

#include "platform/busy_pointer.h"
#include "platform/dialog_filter.h"
#include "platform/platform_services.h"
#include "render/picture_file.h"
#include "windows/picture_preview_window.h"

namespace hq {

namespace {

// The braces follow FileDialogRequest's member order: initial folder, filter, title, proposed
// name. The filter first goes through dialogFilter.
FileDialogRequest dialogRequest(const FileQuestion& question) {
    return {QString::fromStdString(question.initialFolder),
            dialogFilter(QString::fromStdString(question.filter)),
            QString::fromStdString(question.title), QString::fromStdString(question.proposedName)};
}

} // namespace

PlatformQuestions::PlatformQuestions(PlatformServices& platform, QWidget* parent,
                                     std::function<void(const StateChange&)> show)
    : platform_(platform), parent_(parent), show_(std::move(show)) {}

std::string PlatformQuestions::chooseFileToOpen(const FileQuestion& question) {
    return platform_.chooseFileToOpen(parent_, dialogRequest(question)).toStdString();
}

std::string PlatformQuestions::chooseFileToSave(const FileQuestion& question) {
    return platform_.chooseFileToSave(parent_, dialogRequest(question)).toStdString();
}

bool PlatformQuestions::askYesNo(const std::string& text) {
    return platform_.askYesNo(parent_, QString::fromStdString(text));
}

// Cancel, and any value the switch does not name, end at Answer::Cancel.
Answer PlatformQuestions::askYesNoCancel(const std::string& text) {
    switch (platform_.askYesNoCancel(parent_, QString::fromStdString(text))) {
    case ButtonAnswer::Yes:
        return Answer::Yes;
    case ButtonAnswer::No:
        return Answer::No;
    case ButtonAnswer::Cancel:
        break;
    }
    return Answer::Cancel;
}

void PlatformQuestions::tell(const std::string& text) {
    platform_.showMessage(parent_, QString::fromStdString(text));
}

// The busy pointer object lives exactly as long as the call to work, whether work returns or
// throws.
void PlatformQuestions::whileBusy(const std::function<void()>& work) {
    const BusyPointer busy;
    work();
}

// Passes the change to the callback given at construction.
void PlatformQuestions::showSoFar(StateChange change) {
    show_(change);
}

PictureRead PlatformPictureQuestions::readPicture(const std::string& path, int maxSide,
                                                  LargePicture large) {
    return readPictureFile(std::filesystem::path(path), maxSide, large);
}

// The preview is modal. The main window's shortcuts are added to it so they work while it is open,
// and the owner is activated again whether or not it was accepted.
std::optional<RemappedPicture> PlatformPictureQuestions::acceptRemapped(const RemapChoice& remap) {
    PicturePreviewWindow preview(remap, parent_);
    preview.addActions(shortcuts_);
    const bool accepted = preview.exec() == QDialog::Accepted;
    // The owner takes input and the focus again.
    if (parent_) parent_->activateWindow();
    if (!accepted) return std::nullopt;
    return preview.shownRemapping();
}

} // namespace hq
