/*
 * Tests the recovery copy format: four text lines (a version header, the map file, a time, and the
 * map size with its hash), then the raw MAP bytes, checked against bytes built by hand. Decoding
 * sorts refused input into not a copy, another version or damaged, and leaves the target record
 * untouched on every refusal shown. The last test checks the restore question's wording for a
 * saved map and a never-saved one.
 */
#include "document/map_file.h"
#include "editing/recovery_copy.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace hq {
namespace {

// Hand-made: the four lines, then 14371 MAP bytes, all 0 but the last (7). The
// hash was worked out apart from the code under test.
std::vector<std::uint8_t> handMadeCopy(const std::string& file = "/maps/MAP05.MAP") {
    const std::string header =
        "Hexquill recovery 1\nfile " + file + "\ntime 1765620000\nmap 14371 fnv1a 68783a7e\n";
    std::vector<std::uint8_t> bytes(header.begin(), header.end());
    // The map part is 14371 bytes, all zero but the last, which is 7; handMadeRecord holds the
    // same bytes.
    bytes.resize(bytes.size() + 14371, 0);
    bytes.back() = 7;
    return bytes;
}

RecoveryCopy handMadeRecord(std::filesystem::path file = "/maps/MAP05.MAP") {
    RecoveryCopy copy{std::move(file), 1765620000, std::vector<std::uint8_t>(14371, 0)};
    copy.mapBytes.back() = 7;
    return copy;
}

TEST(RecoveryCopyFormat, WritesAndReadsTheHandMadeBytes) {
    EXPECT_EQ(encodeRecoveryCopy(handMadeRecord()), handMadeCopy());
    RecoveryCopy read;
    ASSERT_EQ(decodeRecoveryCopy(handMadeCopy(), read), RecoveryReadError::None);
    EXPECT_EQ(read, handMadeRecord());

    // A map never saved has no file.
    ASSERT_EQ(decodeRecoveryCopy(handMadeCopy(""), read), RecoveryReadError::None);
    EXPECT_TRUE(read.mapFile.empty());
    EXPECT_EQ(encodeRecoveryCopy(read), handMadeCopy(""));
}

TEST(RecoveryCopyFormat, RefusesAnythingElse) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        RecoveryReadError error;
    };
    // edited starts from a good copy and changes it, and text puts a given header in front of the
    // same 14371 map bytes.
    auto edited = [](auto change) {
        auto bytes = handMadeCopy();
        change(bytes);
        return bytes;
    };
    auto text = [](const std::string& header) {
        std::vector<std::uint8_t> bytes(header.size() + 14371, 0);
        std::copy(header.begin(), header.end(), bytes.begin());
        bytes.back() = 7;
        return bytes;
    };
    // Short or headerless input is NotACopy and a different version line is OtherVersion. A wrong
    // length, a changed byte against the hash, a bad number, lines out of order, a control
    // character or a missing hash are all Damaged.
    const Case cases[] = {
        {"empty", {}, RecoveryReadError::NotACopy},
        {"a MAP file", std::vector<std::uint8_t>(14371, 0), RecoveryReadError::NotACopy},
        {"another version",
         text("Hexquill recovery 2\nfile /a\ntime 1\nmap 14371 fnv1a 68783a7e\n"),
         RecoveryReadError::OtherVersion},
        {"a byte short", edited([](auto& b) { b.pop_back(); }), RecoveryReadError::Damaged},
        {"a byte more", edited([](auto& b) { b.push_back(0); }), RecoveryReadError::Damaged},
        {"a changed map byte", edited([](auto& b) { b[b.size() - 100] = 1; }),
         RecoveryReadError::Damaged},
        {"another size", text("Hexquill recovery 1\nfile /a\ntime 1\nmap 14370 fnv1a 68783a7e\n"),
         RecoveryReadError::Damaged},
        {"no time", text("Hexquill recovery 1\nfile /a\ntime x\nmap 14371 fnv1a 68783a7e\n"),
         RecoveryReadError::Damaged},
        {"lines out of order",
         text("Hexquill recovery 1\ntime 1\nfile /a\nmap 14371 fnv1a 68783a7e\n"),
         RecoveryReadError::Damaged},
        {"a control character in the name",
         text("Hexquill recovery 1\nfile /a\r\ntime 1\nmap 14371 fnv1a 68783a7e\n"),
         RecoveryReadError::Damaged},
        {"no hash", text("Hexquill recovery 1\nfile /a\ntime 1\nmap 14371\n"),
         RecoveryReadError::Damaged},
        {"header cut short", std::vector<std::uint8_t>{'H', 'e', 'x'}, RecoveryReadError::NotACopy},
    };
    // Each record is filled with "/kept" first, so the check shows that a refused copy writes
    // nothing into it.
    for (const Case& c : cases) {
        RecoveryCopy read = handMadeRecord("/kept");
        EXPECT_EQ(decodeRecoveryCopy(c.bytes, read), c.error) << c.name;
        EXPECT_EQ(read.mapFile, "/kept") << c.name << ": nothing is taken from a refused copy";
    }
}

// Without a file name the question speaks of "a new map", and the time string comes in already
// formatted.
TEST(RecoveryCopyFormat, TheQuestionNamesTheFileAndTheTime) {
    EXPECT_EQ(recoveryQuestion(handMadeRecord(), "2025-12-13 10:00:00"),
              "Hexquill found unsaved changes to /maps/MAP05.MAP from 2025-12-13 10:00:00. "
              "Restore them?");
    EXPECT_EQ(recoveryQuestion(handMadeRecord(""), "x"),
              "Hexquill found unsaved changes to a new map from x. Restore them?");
}

} // namespace
} // namespace hq
