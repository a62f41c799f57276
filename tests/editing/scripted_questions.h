#pragma once
// Answers a command's questions from a script the test writes, and records what
// the user would have seen, in order. A question the script does not expect, one
// asked under the busy pointer, or an answer never asked for fails the test.
#include "editing/user_questions.h"

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace hq::test {

class ScriptedQuestions final : public UserQuestions {
  public:
    ScriptedQuestions() = default;
    ScriptedQuestions(const ScriptedQuestions&) = delete;
    ScriptedQuestions& operator=(const ScriptedQuestions&) = delete;
    ~ScriptedQuestions() override {
        for (const ScriptedAnswer& left : script_)
            ADD_FAILURE() << "never asked: the " << left.kind << " answered with \"" << left.path
                          << "\"";
    }

    // The answers, in the order the questions are to come. An empty path cancels.
    ScriptedQuestions& open(std::string path) { return add("open", std::move(path)); }
    ScriptedQuestions& save(std::string path) { return add("save", std::move(path)); }
    ScriptedQuestions& yes() { return add("yes/no", "yes"); }
    ScriptedQuestions& no() { return add("yes/no", "no"); }
    // Answers to a question with Yes, No and Cancel.
    ScriptedQuestions& choose(Answer answer) {
        return add("yes/no/cancel", answer == Answer::Yes  ? "yes"
                                    : answer == Answer::No ? "no"
                                                           : "cancel");
    }

    // The windows as the command leaves them: what they show of the result.
    void show(const StateChange& change) {
        seen.push_back("shown");
        if (whenShown) whenShown(change);
        for (const std::string& message : change.messages)
            seen.push_back("message: " + message);
    }

    // Every message told or shown, in order.
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const std::string& entry : seen)
            if (entry.starts_with("message: ")) texts.push_back(entry.substr(9));
        return texts;
    }

    // In order: "open: " or "save: " and the dialog's title, "yes/no: " or
    // "yes/no/cancel: " and the question, "message: " and the text, "busy" for long work, "shown"
    // when the windows are brought up to date.
    std::vector<std::string> seen;
    std::vector<FileQuestion> fileQuestions;
    // Runs whenever the windows are brought up to date, to look at the state then.
    std::function<void(const StateChange&)> whenShown;

    std::string chooseFileToOpen(const FileQuestion& question) override {
        fileQuestions.push_back(question);
        return answer("open", "open: " + question.title);
    }
    std::string chooseFileToSave(const FileQuestion& question) override {
        fileQuestions.push_back(question);
        return answer("save", "save: " + question.title);
    }
    bool askYesNo(const std::string& text) override {
        return answer("yes/no", "yes/no: " + text) == "yes";
    }
    Answer askYesNoCancel(const std::string& text) override {
        const std::string chosen = answer("yes/no/cancel", "yes/no/cancel: " + text);
        return chosen == "yes" ? Answer::Yes : chosen == "no" ? Answer::No : Answer::Cancel;
    }
    void tell(const std::string& text) override {
        EXPECT_FALSE(busy_) << "told under the busy pointer: " << text;
        seen.push_back("message: " + text);
    }
    void whileBusy(const std::function<void()>& work) override {
        seen.push_back("busy");
        busy_ = true;
        work();
        busy_ = false;
    }
    void showSoFar(StateChange change) override { show(change); }

  private:
    struct ScriptedAnswer {
        std::string kind;
        std::string path;
    };
    ScriptedQuestions& add(std::string kind, std::string path) {
        script_.push_back({std::move(kind), std::move(path)});
        return *this;
    }
    // The next answer, which must be for this kind of question; a cancel or No
    // when the script has none.
    std::string answer(const std::string& kind, std::string asked) {
        EXPECT_FALSE(busy_) << "asked under the busy pointer: " << asked;
        seen.push_back(std::move(asked));
        if (script_.empty()) {
            ADD_FAILURE() << "not expected: " << seen.back();
            return {};
        }
        ScriptedAnswer next = std::move(script_.front());
        script_.pop_front();
        if (next.kind != kind) {
            ADD_FAILURE() << "expected a " << next.kind << " question, asked " << seen.back();
            return {};
        }
        return next.path;
    }

    std::deque<ScriptedAnswer> script_;
    bool busy_ = false;
};

} // namespace hq::test
