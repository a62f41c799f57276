/*
 * Stores the folders chosen in the settings window and writes them to the settings file only when
 * the MAP and SHP folders both exist. A missing folder or a failed write is reported through
 * UserQuestions. In those cases the returned change sets no flags.
 */
#include "editing/folder_commands.h"

#include "common/blank_trim.h"
#include "common/file_io.h"
#include "editing/program_state.h"

namespace hq {

StateChange saveFolderSettings(ProgramState& state, UserQuestions& questions,
                               const FolderSettings& chosen) {
    FolderSettings& folders = state.editor.folders;
    // The trimmed folders replace those in memory before any check, so they stay even when nothing
    // is written.
    folders = {trimBlanks(chosen.mapfolder), trimBlanks(chosen.shpfolder),
               trimBlanks(chosen.bmpfolder)};

    const bool mapFolderFound = folderExists(folders.mapfolder);
    const bool shpFolderFound = folderExists(folders.shpfolder);
    // Each missing folder gets its own message, so the user may be told twice.
    if (!mapFolderFound)
        questions.tell("You have to select a folder where you keep your '*.MAP' files");
    if (!shpFolderFound)
        questions.tell("You have to select a folder where you keep your 'MAPnnnxx.SHP' files");
    StateChange change;
    if (!mapFolderFound || !shpFolderFound) return change;

    const auto path = state.editor.programFolder / settingsFileName;
    if (const FileOutcome written = writeSettings(path, folders); !written) {
        questions.tell("The settings could not be written to " + path.string() + " (" +
                       fileErrorText(written.error) + ").");
        return change;
    }
    // These flags are set only after a successful write.
    change.mapFolderChanged = true;
    change.foldersSaved = true;
    return change;
}

} // namespace hq
