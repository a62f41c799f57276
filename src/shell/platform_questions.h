#pragma once
#include "editing/picture_questions.h"
#include "editing/user_questions.h"

#include <QList>

class QAction;
class QWidget;

namespace hq {

class PlatformServices;

// A command's questions asked through the desktop's dialogs and message boxes,
// over the window that runs the command; the busy pointer shows while it works.
class PlatformQuestions final : public UserQuestions {
  public:
    // `show` brings the windows up to date with what the command changed so far.
    PlatformQuestions(PlatformServices& platform, QWidget* parent,
                      std::function<void(const StateChange&)> show);

    std::string chooseFileToOpen(const FileQuestion& question) override;
    std::string chooseFileToSave(const FileQuestion& question) override;
    bool askYesNo(const std::string& text) override;
    Answer askYesNoCancel(const std::string& text) override;
    void tell(const std::string& text) override;
    void whileBusy(const std::function<void()>& work) override;
    void showSoFar(StateChange change) override;

  private:
    PlatformServices& platform_;
    QWidget* parent_;
    std::function<void(const StateChange&)> show_;
};

// Pictures read with Qt's image readers, and the preview window over `parent`,
// where the main window's `shortcuts` work too.
class PlatformPictureQuestions final : public PictureQuestions {
  public:
    PlatformPictureQuestions(QWidget* parent, QList<QAction*> shortcuts)
        : parent_(parent), shortcuts_(std::move(shortcuts)) {}

    PictureRead readPicture(const std::string& path, int maxSide, LargePicture large) override;
    std::optional<RemappedPicture> acceptRemapped(const RemapChoice& remap) override;

  private:
    QWidget* parent_;
    QList<QAction*> shortcuts_;
};

} // namespace hq
