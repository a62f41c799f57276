#pragma once
// A fresh program state over a private program folder, map folder and graphics
// folder, and the scripted questions its commands ask.
#include "common/temp_folder.h"
#include "editing/program_state.h"
#include "scripted_questions.h"

#include <gtest/gtest.h>

namespace hq::test {

class CommandTest : public ::testing::Test {
  protected:
    CommandTest() {
        std::filesystem::create_directories(programFolder());
        std::filesystem::create_directories(mapFolder());
        std::filesystem::create_directories(shpFolder());
        state.editor.programFolder = programFolder();
        state.editor.folders = {mapFolder().string(), shpFolder().string(), folder.path().string()};
    }

    std::filesystem::path programFolder() const { return folder / "program"; }
    std::filesystem::path mapFolder() const { return folder / "maps"; }
    std::filesystem::path shpFolder() const { return folder / "graphics"; }

    // Runs a command and shows its result as the main window does.
    template <typename Command> StateChange run(Command command) {
        StateChange result = command(state, questions);
        questions.show(result);
        return result;
    }

    TempFolder folder;
    ProgramState state;
    ScriptedQuestions questions;
};

} // namespace hq::test
