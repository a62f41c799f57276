#pragma once
// The recovery copy of a changed map: what the user would lose should the
// program end without saving (killed, crashed, power lost). It is a small file
// of our own, outside every folder of the user's maps and graphics:
//
//   Hexquill recovery 1\n
//   file <the map's path as the system gives its bytes; nothing for a new map>\n
//   time <seconds since 1970-01-01 UTC>\n
//   map 14371 fnv1a <8 lower-case hex digits of the FNV-1a hash of the MAP bytes>\n
//   <the 14371 bytes of the MAP file as it would be saved>
//
// Anything else, a byte more or less included, is refused on reading.
#include "editing/state_change.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace hq {

struct ProgramState;

struct RecoveryCopy {
    std::filesystem::path mapFile; // empty for a map that has no file yet
    std::int64_t savedAt = 0;      // seconds since 1970-01-01 UTC
    std::vector<std::uint8_t> mapBytes;

    bool operator==(const RecoveryCopy&) const = default;
};

enum class RecoveryReadError { None, NotACopy, OtherVersion, Damaged };

// The copy of the map in memory, now.
RecoveryCopy recoveryCopyOf(const ProgramState& state, std::int64_t now);

std::vector<std::uint8_t> encodeRecoveryCopy(const RecoveryCopy& copy);
RecoveryReadError decodeRecoveryCopy(std::span<const std::uint8_t> bytes, RecoveryCopy& copy);

// "Hexquill found unsaved changes to <file> from <time>. Restore them?", with
// `timeText` the local time the shell formats.
std::string recoveryQuestion(const RecoveryCopy& copy, const std::string& timeText);

// What the user is told about a copy that can't be used (it is removed).
std::string damagedRecoveryText(RecoveryReadError error);

// Yes to the question: the map of the copy opens with its graphics, changed
// (nothing has saved it) and locked for editing; a later save goes to its file.
StateChange restoreRecoveryCopy(ProgramState& state, const RecoveryCopy& copy);

} // namespace hq
