#pragma once
// What a whole command needs from the user while it runs: a file chosen in a
// dialog, a yes or no, a message read. The shell answers through the desktop's
// dialogs; tests answer from a script, so a command is tested, questions and
// all, without a window.
#include "editing/state_change.h"

#include <functional>
#include <string>

namespace hq {

// What a file dialog is opened with. The filter is a description and a pattern
// joined by "|", such as "BMP files|*.bmp".
struct FileQuestion {
    std::string initialFolder;
    std::string filter;
    std::string title;
    std::string proposedName;

    bool operator==(const FileQuestion&) const = default;
};

// The answer to a question with Yes, No and Cancel buttons.
enum class Answer { Yes, No, Cancel };

class UserQuestions {
  public:
    virtual ~UserQuestions() = default;

    // The chosen path, or an empty text when the dialog was cancelled.
    virtual std::string chooseFileToOpen(const FileQuestion& question) = 0;
    virtual std::string chooseFileToSave(const FileQuestion& question) = 0;
    // A question with Yes and No buttons; true for Yes.
    virtual bool askYesNo(const std::string& text) = 0;
    // A question with Yes, No and Cancel buttons; closing it counts as Cancel.
    virtual Answer askYesNoCancel(const std::string& text) = 0;
    // A message with an OK button.
    virtual void tell(const std::string& text) = 0;

    // Runs long work (reading or writing pictures) with the busy pointer shown.
    // Nothing is asked while it runs.
    virtual void whileBusy(const std::function<void()>& work) = 0;
    // Shows what the command has changed so far, before it asks on, so the user
    // answers with the screen up to date. The change is not part of the result.
    virtual void showSoFar(StateChange change) = 0;
};

} // namespace hq
