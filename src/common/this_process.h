#pragma once
// What names this running program among others, and the local time as the
// user reads it.
#include <cstdint>
#include <string>

namespace hq {

// The system's number of this process.
std::uint64_t currentProcessId();

// A number that differs from call to call and from process to process: the
// system's randomness seeds a generator once per thread.
std::uint64_t randomNumber();

// "2026-12-14 14:02:31": seconds since 1970-01-01 UTC in the local time zone.
std::string localTimeText(std::int64_t secondsSinceEpoch);

} // namespace hq
