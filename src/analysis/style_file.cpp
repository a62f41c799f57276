/*
 * Writes a guess style as line-by-line text and reads it back strictly in the same order: header,
 * optional accuracy, calibration pairs, counted hex lines, counted side lines, then "end".
 * readStyleFile drives Reader, which takes lines from Lines, splits them with Words and parses
 * numbers with from_chars. The first failure records an error kind and the current line number and
 * discards the partly read style, so a result holds either a whole style or an empty one.
 * styleReadProblemText turns that error into a sentence.
 */
#include "analysis/style_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

namespace hq {

namespace {

constexpr std::string_view magic = "hexquill-style";
// A style holds at most the hexes and sides of a few maps: more lines than
// this are not read into memory.
constexpr std::size_t mostItems = 200000;

// Six significant digits, whatever the locale: a float read back from them
// writes the same digits again.
void putNumber(std::string& text, float value) {
    // to_chars does not write a terminating null; written.ptr marks where the digits end.
    char buffer[32];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    text.append(buffer, written.ptr);
}

// Each value is preceded by one blank, so a line reads "label v1 v2 ...", exactly the single-blank
// form Words accepts.
template <std::size_t N> void putFeatures(std::string& text, const std::array<float, N>& values) {
    for (float value : values) {
        text += ' ';
        putNumber(text, value);
    }
    text += '\n';
}

// One line at a time, without the line end (LF or CR LF).
class Lines {
  public:
    // Views the caller's bytes without copying; those bytes must outlive the Lines and every line
    // it hands out.
    explicit Lines(std::span<const std::uint8_t> bytes)
        : text_(reinterpret_cast<const char*>(bytes.data()), bytes.size()) {}
    // A last line without '\n' is still returned, and text ending in '\n' yields no extra empty
    // line. number_ counts the lines handed out, so after the third line number() is 3.
    bool next(std::string_view& line) {
        if (at_ >= text_.size()) return false;
        const std::size_t end = text_.find('\n', at_);
        line =
            text_.substr(at_, end == std::string_view::npos ? std::string_view::npos : end - at_);
        at_ = end == std::string_view::npos ? text_.size() : end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++number_;
        return true;
    }
    int number() const { return number_; }

  private:
    std::string_view text_;
    std::size_t at_ = 0;
    int number_ = 0;
};

// Words separated by single blanks; an empty word (two blanks, a blank at an
// end) is refused.
class Words {
  public:
    // An empty line has no words at all, so done() is true at once.
    explicit Words(std::string_view line) : rest_(line), more_(!line.empty()) {}
    // "a b" gives "a" then "b"; "a  b" gives "a" then an empty word and false. For "a " the blank
    // leaves an empty rest with more_ still set, so done() stays false and readers that check it
    // refuse the line.
    bool next(std::string_view& word) {
        if (!more_) return false;
        const std::size_t end = rest_.find(' ');
        if (end == std::string_view::npos) {
            word = rest_;
            more_ = false;
        } else {
            word = rest_.substr(0, end);
            rest_ = rest_.substr(end + 1);
        }
        return !word.empty();
    }
    bool done() const { return !more_; }

  private:
    std::string_view rest_;
    bool more_;
};

// The whole word must be used, and from_chars takes no leading blank or '+'. Values out of float
// range fail with an error, and inf or nan are refused.
bool parseFloat(std::string_view word, float& value) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc{} && end == word.data() + word.size() && std::isfinite(value);
}

// Base ten only; a value beyond long long fails with result_out_of_range.
bool parseWhole(std::string_view word, long long& value) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc{} && end == word.data() + word.size();
}

// "NAME n1 n2 ..." with exactly the whole numbers asked for.
bool readCounts(std::string_view line, std::string_view name, std::span<long long> counts) {
    Words words(line);
    std::string_view word;
    if (!words.next(word) || word != name) return false;
    for (long long& count : counts)
        if (!words.next(word) || !parseWhole(word, count)) return false;
    // done() refuses any words after the expected counts.
    return words.done();
}

// The first word is a whole-number label followed by exactly N floats. With N = 2, "3 0.5 1" is
// accepted, but "3 0.5" and "3 0.5 1 2" are refused.
template <std::size_t N>
bool readItem(std::string_view line, long long& label, std::array<float, N>& values) {
    Words words(line);
    std::string_view word;
    if (!words.next(word) || !parseWhole(word, label)) return false;
    for (float& value : values)
        if (!words.next(word) || !parseFloat(word, value)) return false;
    return words.done();
}

// Keeps the line last read, so a failure reports the number of the line being looked at.
struct Reader {
    Lines lines;
    StyleReadResult result;
    std::string_view line;

    explicit Reader(std::span<const std::uint8_t> bytes) : lines(bytes) {}

    bool fail(StyleReadError error) {
        result.error = error;
        result.line = std::max(lines.number(), 1);
        return false;
    }
    // Running out of lines where one is required counts as Malformed; either way it returns false.
    bool nextLine() { return lines.next(line) || fail(StyleReadError::Malformed); }

    bool readHeader() {
        if (!lines.next(line)) return fail(StyleReadError::NotAStyle);
        Words words(line);
        std::string_view word;
        long long version = 0;
        if (!words.next(word) || word != magic || !words.next(word) || !parseWhole(word, version) ||
            !words.done())
            return fail(StyleReadError::NotAStyle);
        // The version is checked only once the magic word matched, so UnsupportedVersion is
        // reported only for files that name this format.
        if (version != styleFileVersion) return fail(StyleReadError::UnsupportedVersion);
        if (!nextLine() || !line.starts_with("source ")) return fail(StyleReadError::Malformed);
        // Everything after "source " is kept, blanks included; the writer turns control characters
        // into '?', so the name cannot end the line early.
        result.style.sourceMap = std::string(line.substr(7));
        std::array<long long, 3> sizes{};
        if (!nextLine() || !readCounts(line, "features", sizes))
            return fail(StyleReadError::Malformed);
        if (sizes[0] != hexfeature::count || sizes[1] != sidefeature::count ||
            sizes[2] != colourGroupCount)
            return fail(StyleReadError::OtherFeatures);
        return true;
    }

    bool readEstimates() {
        // nextLine has already recorded the failure.
        if (!nextLine()) return false;
        if (line.starts_with("accuracy ")) {
            float accuracy = 0;
            // The accuracy line is optional and is recognised by its prefix. A second blank after
            // "accuracy" is refused, because from_chars takes no leading blank.
            if (!parseFloat(line.substr(9), accuracy) || accuracy < 0 || accuracy > 1)
                return fail(StyleReadError::Malformed);
            result.style.estimatedAccuracy = accuracy;
            if (!nextLine()) return false;
        }
        Words words(line);
        std::string_view word;
        if (!words.next(word) || word != "calibration") return fail(StyleReadError::Malformed);
        // Words are read in pairs: an odd count fails on the second word. A bare "calibration"
        // gives an empty list. fromShare may repeat but must never fall, and rightShare must lie
        // within 0..1.
        while (!words.done()) {
            CalibrationStep step;
            std::string_view second;
            if (!words.next(word) || !words.next(second) || !parseFloat(word, step.fromShare) ||
                !parseFloat(second, step.rightShare) || step.rightShare < 0 ||
                step.rightShare > 1 ||
                (!result.style.calibration.empty() &&
                 step.fromShare < result.style.calibration.back().fromShare))
                return fail(StyleReadError::Malformed);
            result.style.calibration.push_back(step);
        }
        return true;
    }

    template <typename Item, std::size_t N, typename Make>
    bool readItems(std::string_view name, std::vector<Item>& items, Make make) {
        std::array<long long, 1> count{};
        // The count is bounded before the loop, so a huge or negative count fails here rather than
        // trying to read that many lines.
        if (!nextLine() || !readCounts(line, name, count) || count[0] < 0 ||
            static_cast<unsigned long long>(count[0]) > mostItems)
            return fail(StyleReadError::Malformed);
        for (long long i = 0; i < count[0]; ++i) {
            long long label = 0;
            std::array<float, N> values{};
            if (!nextLine() || !readItem(line, label, values) || !make(label, values, items))
                return fail(StyleReadError::Malformed);
        }
        return true;
    }

    bool read() {
        if (!readHeader() || !readEstimates()) return false;
        const auto makeHex = [](long long terrain, const HexFeatures& values,
                                std::vector<StyleHex>& hexes) {
            // Terrains must fit std::int16_t, which is what the writer produces with to_string.
            if (terrain < INT16_MIN || terrain > INT16_MAX) return false;
            hexes.push_back({static_cast<std::int16_t>(terrain), values});
            return true;
        };
        const auto makeSide = [](long long road, const SideFeatures& values,
                                 std::vector<StyleSide>& sides) {
            if (road != 0 && road != 1) return false;
            sides.push_back({road == 1, values});
            return true;
        };
        if (!readItems<StyleHex, hexfeature::count>("hexes", result.style.hexes, makeHex) ||
            !readItems<StyleSide, sidefeature::count>("sides", result.style.sides, makeSide))
            return false;
        // Only the exact word "end" closes the file; nothing after it is read.
        if (!nextLine() || line != "end") return fail(StyleReadError::Malformed);
        // Empty is reported only for a file that parses completely.
        if (result.style.hexes.empty()) return fail(StyleReadError::Empty);
        return true;
    }
};

} // namespace

std::string styleFileText(const GuessStyle& style) {
    std::string text;
    text += std::string(magic) + " " + std::to_string(styleFileVersion) + "\n";
    std::string source = style.sourceMap;
    // Bytes below 0x20, CR and LF among them, become '?'. A name containing them therefore reads
    // back with '?' in their place.
    for (char& c : source)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    text += "source " + source + "\n";
    text += "features " + std::to_string(hexfeature::count) + " " +
            std::to_string(sidefeature::count) + " " + std::to_string(colourGroupCount) + "\n";
    if (style.estimatedAccuracy) {
        text += "accuracy ";
        putNumber(text, *style.estimatedAccuracy);
        text += '\n';
    }
    // The calibration line is always written, even with no steps, because the reader requires it.
    text += "calibration";
    for (const CalibrationStep& step : style.calibration) {
        text += ' ';
        putNumber(text, step.fromShare);
        text += ' ';
        putNumber(text, step.rightShare);
    }
    text += "\nhexes " + std::to_string(style.hexes.size()) + "\n";
    for (const StyleHex& hex : style.hexes) {
        text += std::to_string(hex.terrain);
        putFeatures(text, hex.features);
    }
    text += "sides " + std::to_string(style.sides.size()) + "\n";
    for (const StyleSide& side : style.sides) {
        text += side.road ? "1" : "0";
        putFeatures(text, side.features);
    }
    text += "end\n";
    return text;
}

StyleReadResult readStyleFile(std::span<const std::uint8_t> bytes) {
    Reader reader(bytes);
    if (!reader.read()) {
        // Drops any hexes, sides or header values read before the failure.
        reader.result.style = {};
        return reader.result;
    }
    reader.result.line = 0;
    return reader.result;
}

std::string styleReadProblemText(const StyleReadResult& result) {
    switch (result.error) {
    case StyleReadError::None:
        return {};
    case StyleReadError::NotAStyle:
        return "is not a Hexquill style file";
    case StyleReadError::UnsupportedVersion:
        return "is a style file of another version; this Hexquill reads version " +
               std::to_string(styleFileVersion);
    case StyleReadError::OtherFeatures:
        return "is a style file made by another build of Hexquill, which measures pictures "
               "otherwise";
    case StyleReadError::Malformed:
        return "line " + std::to_string(result.line) + " is not what a style file holds there";
    case StyleReadError::Empty:
        return "is a style file with no hexes to learn from";
    }
    return {};
}

} // namespace hq
