#pragma once
// Reading the words of one hexquill-tool command, shared by the commands that
// run without Qt and those that run in hexquill-tool-qt, so both say the same.
#include "tool/tool_command_parts.h"

#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <string>

namespace hq::tool {

// The usage text, as --help prints it and as wrong usage shows it.
extern const char* const usageText;

// Says what is wrong with the words given, then the usage; returns toolBadUsage.
int badUsage(std::ostream& err, const std::string& problem);

struct CommandOptions {
    std::map<std::string, std::string> values; // option -> the word after it
    std::set<std::string> flags;               // the flags given
    std::string problem;                       // wrong usage; empty when all is well
};

// Reads a command's words: each option of `required` and `optional` with the
// word after it as its value, and the options of `flags` alone. Every required
// option must come.
CommandOptions readOptions(std::span<const std::string> args, const std::string& command,
                           const std::set<std::string>& required,
                           const std::set<std::string>& flags = {},
                           const std::set<std::string>& optional = {});

// The whole decimal number the text is, and nothing else.
std::optional<int> parseWholeNumber(const std::string& text);

// The options of a command, or the exit code of words that do not make them
// (what is wrong is said on err).
template <typename Options> struct OptionsRead {
    std::optional<Options> options;
    int exitCode = 0;
};

// convert's words after the command's name.
OptionsRead<ConvertOptions> readConvertOptions(std::span<const std::string> args,
                                               std::ostream& err);

// remap's words after the command's name.
OptionsRead<RemapCommandOptions> readRemapOptions(std::span<const std::string> args,
                                                  std::ostream& err);

} // namespace hq::tool
