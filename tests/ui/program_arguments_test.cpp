/*
 * Checks parseProgramArguments against a table of argument lists and the expected map file,
 * reset-view flag and unknown options. The table covers no arguments, options before or after the
 * name, a second name being ignored, "--" ending options, a lone dash taken as a name,
 * unrecognised options kept, and names whose bytes are not valid text.
 */
#include "shell/program_arguments.h"

#include <gtest/gtest.h>

namespace hq::test {
namespace {

namespace fs = std::filesystem;

struct ArgumentsCase {
    std::vector<fs::path> given;
    fs::path mapFile;
    bool resetView;
    std::vector<fs::path> unknown;
};

TEST(ProgramArguments, TheFirstNameIsTheMapAndOptionsMayComeAnywhere) {
    const std::vector<ArgumentsCase> cases = {
        {{}, "", false, {}},
        {{"MAP01.MAP"}, "MAP01.MAP", false, {}},
        {{"--reset-view"}, "", true, {}},
        {{"/maps/MAP01.MAP", "--reset-view"}, "/maps/MAP01.MAP", true, {}},
        {{"a.MAP", "b.MAP"}, "a.MAP", false, {}},
        {{"--", "--reset-view"}, "--reset-view", false, {}}, // a file of that name
        {{"-", "x.MAP"}, "-", false, {}},                    // one dash is a name
        {{"--zoom=2", "x.MAP"}, "x.MAP", false, {"--zoom=2"}},
        {{"--reset-views"}, "", false, {"--reset-views"}},
        {{std::string("\xff\xfe.MAP")}, std::string("\xff\xfe.MAP"), false, {}}, // any bytes
    };
    // Each failure is tagged with the case's arguments joined by spaces.
    for (const ArgumentsCase& c : cases) {
        const ProgramArguments parsed = parseProgramArguments(c.given);
        std::string given;
        for (const fs::path& argument : c.given)
            given += argument.string() + " ";
        EXPECT_EQ(parsed.mapFile, c.mapFile) << given;
        EXPECT_EQ(parsed.resetView, c.resetView) << given;
        EXPECT_EQ(parsed.unknownOptions, c.unknown) << given;
    }
}

} // namespace
} // namespace hq::test
