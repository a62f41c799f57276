#include "editing/changed_map.h"

#include "common/blank_trim.h"
#include "editing/document_commands.h"
#include "editing/edit_lock.h"
#include "editing/load_map.h"
#include "editing/program_state.h"

namespace hq {

namespace {

// Yes of a question about a changed map: "Save *.Map As", as the question
// always meant. True when the map is saved now.
bool saveForQuestion(ProgramState& state, UserQuestions& questions) {
    StateChange saved = saveMapForQuestion(state, questions);
    // The windows follow the save before anything else is asked or done.
    questions.showSoFar(std::move(saved));
    return !mapChanged(state) && !state.editor.editLock;
}

} // namespace

bool mayDropMap(ProgramState& state, UserQuestions& questions) {
    if (!mapChanged(state)) return true;
    switch (questions.askYesNoCancel(changedMapQuestion)) {
    case Answer::Yes:
        return saveForQuestion(state, questions);
    case Answer::No:
        return true;
    case Answer::Cancel:
        break;
    }
    return false;
}

bool mayEndProgram(ProgramState& state, UserQuestions& questions, const std::string& question) {
    while (mapChanged(state) || state.editor.editLock) {
        if (mapChanged(state)) {
            const Answer answer = questions.askYesNoCancel(question);
            if (answer == Answer::Cancel) return false;
            if (answer == Answer::No) return true;
        } else if (!questions.askYesNo(question)) {
            return true;
        }
        saveForQuestion(state, questions);
    }
    return true;
}

StateChange openMapFile(ProgramState& state, UserQuestions& questions, const std::string& file) {
    StateChange change;
    if (mayDropMap(state, questions)) questions.whileBusy([&] { change += loadMap(state, file); });
    // After a refused file or a cancel the highlight goes back to the open map.
    change.selectCurrentMapFile = true;
    return change;
}

StateChange openMapFromDialog(ProgramState& state, UserQuestions& questions) {
    if (!mayDropMap(state, questions)) return {};
    const std::string chosen = questions.chooseFileToOpen(
        {state.editor.folders.mapfolder, "Vornak-mapfiles|*.map", "Open MAP-file", std::string()});
    if (trimBlanks(chosen).empty()) return {};
    StateChange change;
    questions.whileBusy([&] { change += loadMap(state, chosen); });
    const bool opened = change.picture != PictureSource::Unchanged;
    if (opened && state.editor.editLock) change += resetEditMap(state);
    change.selectCurrentMapFile = true;
    return change;
}

} // namespace hq
