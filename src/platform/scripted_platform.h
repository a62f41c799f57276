/*
 * Every PlatformServices call here works only on public members, which a test sets up first and
 * reads back afterwards. Each message or question appends its text to messages before any answer
 * is dequeued. Both file choosers go through answerFile, so open and save answers come from one
 * shared queue in call order. Nothing is ever shown on screen.
 */
#pragma once
#include "platform/platform_services.h"

#include <QQueue>

namespace hq {

// Answers dialogs from queues filled by a test and records what was shown.
class ScriptedPlatform final : public PlatformServices {
  public:
    QStringList messages;                    // every message box text, in order
    QQueue<bool> yesNoAnswers;               // an empty queue answers No
    QQueue<ButtonAnswer> yesNoCancelAnswers; // an empty queue answers Cancel
    QQueue<QString> fileAnswers;             // an empty queue answers Cancel
    // Every open and save request in call order, recorded even when the answer queue is empty.
    QList<FileDialogRequest> fileRequests;
    QImage clipboardImage;
    // Returned unchanged by driveRoots; a test may replace the list.
    QStringList roots{QStringLiteral("/")};
    bool systemInformationAvailable = false;
    // Counts only starts that succeeded; a call while unavailable leaves it unchanged.
    int systemInformationStarts = 0;
    bool programEnded = false;

    void showMessage(QWidget*, const QString& text) override { messages.append(text); }
    bool askYesNo(QWidget*, const QString& text) override {
        messages.append(text);
        return yesNoAnswers.isEmpty() ? false : yesNoAnswers.dequeue();
    }
    ButtonAnswer askYesNoCancel(QWidget*, const QString& text) override {
        messages.append(text);
        return yesNoCancelAnswers.isEmpty() ? ButtonAnswer::Cancel : yesNoCancelAnswers.dequeue();
    }
    QString chooseFileToOpen(QWidget*, const FileDialogRequest& request) override {
        return answerFile(request);
    }
    QString chooseFileToSave(QWidget*, const FileDialogRequest& request) override {
        return answerFile(request);
    }
    void putImageOnClipboard(const QImage& image) override { clipboardImage = image; }
    QStringList driveRoots() override { return roots; }
    bool startSystemInformation() override {
        if (systemInformationAvailable) ++systemInformationStarts;
        return systemInformationAvailable;
    }
    void endProgram() override { programEnded = true; }

  private:
    // The answer for a choice is taken in the order the program asks, whatever the kind of dialog;
    // an empty queue gives a null QString.
    QString answerFile(const FileDialogRequest& request) {
        fileRequests.append(request);
        return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
    }
};

} // namespace hq
