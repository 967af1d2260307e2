/*
 * Turns a script's text into a list of timed actions. load() reads the file within its size limit
 * and hands the text to parse(), which goes line by line and gives each line that is neither blank
 * nor a comment to parseLine(). There the words are taken strictly from left to right through
 * Words, and the helpers check each one. A problem travels as a std::runtime_error up to parse(),
 * which adds the file and line number and gives no script at all.
 */
#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <string_view>

#include <fmt/format.h>

#include "app/BoundedFile.h"
#include "host/ui/KeyNames.h"

namespace {

// A line's words: whitespace between them, double quotes round a word with spaces.
class Words {
public:
    // Holds only a view, so the line must outlive this object.
    explicit Words(std::string_view line) : rest_(line) {}

    // The next word; none at the end of the line. Throws std::runtime_error for an open quote.
    std::optional<std::string> next() {
        skipSpace();
        if (rest_.empty()) return std::nullopt;
        if (rest_.front() != '"') {
            // Quotes count only at the start of a word: a"b is an ordinary word with a quote in
            // it.
            const std::size_t end = rest_.find_first_of(" \t");
            std::string word(rest_.substr(0, end));
            rest_ = end == std::string_view::npos ? std::string_view{} : rest_.substr(end);
            return word;
        }
        std::string word;
        for (std::size_t i = 1; i < rest_.size(); ++i) {
            const char c = rest_[i];
            if (c == '\\' && i + 1 < rest_.size()) {
                word += rest_[++i];
            } else if (c == '"') {
                // The next word may follow the closing quote directly: "ab"cd gives ab and then
                // cd.
                rest_ = rest_.substr(i + 1);
                return word;
            } else {
                word += c;
            }
        }
        throw std::runtime_error("a closing \" for the quoted word");
    }
    // What is left, trimmed; a quoted rest loses its quotes.
    std::string rest() {
        skipSpace();
        // Trailing blanks are cut before the quote check, so spaces after a closing quote do no
        // harm.
        while (!rest_.empty() && (rest_.back() == ' ' || rest_.back() == '\t' || rest_.back() == '\r'))
            rest_.remove_suffix(1);
        if (!rest_.empty() && rest_.front() == '"') {
            std::string word = *next();
            skipSpace();
            if (!rest_.empty()) throw std::runtime_error("nothing after the quoted text");
            return word;
        }
        // Unquoted text keeps its inner spaces, quotes and backslashes as typed.
        std::string all(rest_);
        rest_ = {};
        return all;
    }

private:
    void skipSpace() {
        while (!rest_.empty() && (rest_.front() == ' ' || rest_.front() == '\t' || rest_.front() == '\r'))
            rest_.remove_prefix(1);
    }
    std::string_view rest_;
};

// Messages name what was expected, because parse() puts "expected" in front of them.
[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what); }

// A piece of the line for a message: in quotes, cut at kMaxQuotedBytes.
std::string quoted(std::string_view text) {
    if (text.size() <= Script::kMaxQuotedBytes) return fmt::format("\"{}\"", text);
    return fmt::format("\"{}...\" ({} bytes)", text.substr(0, Script::kMaxQuotedBytes), text.size());
}

// The whole word must be a number, so 1.5s is refused. from_chars also reads inf and nan, which
// the isfinite check turns away.
double number(const std::optional<std::string>& word, const char* what) {
    if (!word) fail(fmt::format("{}", what));
    double v = 0;
    const char* end = word->data() + word->size();
    const auto [ptr, ec] = std::from_chars(word->data(), end, v);
    if (ec != std::errc() || ptr != end || !std::isfinite(v)) fail(fmt::format("{}, got {}", what, quoted(*word)));
    return v;
}

float coordinate(Words& words, const char* what) {
    const double v = number(words.next(), what);
    // Both ends are allowed, so 0 and 1 name the very edges.
    if (v < 0 || v > 1) fail(fmt::format("{} in 0..1, got {}", what, v));
    return static_cast<float>(v);
}

host::Vec2 point(Words& words) {
    const float x = coordinate(words, "an x coordinate (0..1 from the left)");
    const float y = coordinate(words, "a y coordinate (0..1 from the top)");
    return {x, y};
}

std::string word(Words& words, const char* what) {
    auto w = words.next();
    // An empty quoted word is refused like a missing one, so callers may use front() on the
    // result.
    if (!w || w->empty()) fail(what);
    return *w;
}

// Reads one line as a time, an optional finger, a verb and the verb's own arguments. The words
// come off a shared Words object, so the order of the calls is the order of the grammar.
ScriptAction parseLine(std::string_view line) {
    Words words(line);
    ScriptAction a;
    const std::string when = word(words, "a time");
    if (when.front() == '@') {
        long frame = 0;
        const char* end = when.data() + when.size();
        const auto [ptr, ec] = std::from_chars(when.data() + 1, end, frame);
        // @12 is frame 12; @0, @-3, @ alone and @12x are refused.
        if (ec != std::errc() || ptr != end || frame < 1)
            fail(fmt::format("a frame number @N (N from 1), got {}", quoted(when)));
        a.frame = frame;
    } else {
        a.time = number(when, "a time in seconds or @N for frame N");
        if (a.time < 0) fail(fmt::format("a time of 0 s or later, got {}", a.time));
    }
    std::string verb = word(words, "a verb after the time");
    if (verb == "finger") {
        const double n = number(words.next(), "a finger number after finger");
        // The number is read as a double, so the comparison with floor() is what refuses 1.5.
        if (n < 0 || n > Script::kMaxFinger || n != std::floor(n))
            fail(fmt::format("a finger number 0..{}, got {}", Script::kMaxFinger, n));
        a.finger = static_cast<int>(n);
        // The verb after the finger replaces the first one and goes through the same chain below;
        // only the three touch verbs may follow a finger.
        verb = word(words, "press, move or release after the finger number");
        if (verb != "press" && verb != "move" && verb != "release")
            fail(fmt::format("press, move or release after the finger number, got \"{}\"", verb));
    }
    if (verb == "click") {
        a.verb = ScriptAction::Verb::Click;
        a.path = word(words, "the path of the UI object to click");
    } else if (verb == "press" || verb == "move") {
        a.verb = verb == "press" ? ScriptAction::Verb::Press : ScriptAction::Verb::Move;
        a.from = point(words);
    } else if (verb == "release") {
        a.verb = ScriptAction::Verb::Release;
    } else if (verb == "drag") {
        a.verb = ScriptAction::Verb::Drag;
        a.from = point(words);
        a.to = point(words);
        const double d = number(words.next(), "a drag duration in seconds");
        // Zero is refused as well, so a drag has a length in time.
        if (d <= 0) fail(fmt::format("a drag duration above 0 s, got {}", d));
        a.duration = static_cast<float>(d);
    } else if (verb == "key") {
        a.verb = ScriptAction::Verb::Key;
        const std::string name = word(words, "a key name");
        const auto key = host::keyFromName(name);
        if (!key) fail(fmt::format("a key name such as W, Space, Enter, Left, F3, Num1; got {}", quoted(name)));
        a.key = *key;
        const std::string state = word(words, "down or up after the key name");
        if (state != "down" && state != "up") fail(fmt::format("down or up after the key name, got {}", quoted(state)));
        a.down = state == "down";
    } else if (verb == "text") {
        a.verb = ScriptAction::Verb::Text;
        a.path = word(words, "the path of the input field");
        // Takes everything left on the line, so a text of several words needs no quotes. Quotes
        // are for keeping spaces at its ends: "  hi " stays as it is.
        a.text = words.rest();
        // Returns early because rest() has used up the line and checks for itself that nothing
        // follows a quoted text.
        return a;
    } else if (verb == "shot") {
        a.verb = ScriptAction::Verb::Shot;
        a.path = word(words, "the PNG file to write");
    } else if (verb == "quit") {
        a.verb = ScriptAction::Verb::Quit;
    } else {
        fail(fmt::format("a verb (click, press, move, release, drag, key, text, shot, quit), got {}", quoted(verb)));
    }
    // Words left over are an error rather than ignored, so release 5 fails instead of passing as a
    // plain release.
    if (const auto extra = words.next())
        fail(fmt::format("the end of the line after {}, got {}", verb, quoted(*extra)));
    return a;
}

}  // namespace

std::optional<Script> Script::load(const std::string& file, std::string& error) {
    std::string why;
    const std::optional<std::string> text = BoundedFile::read(file, kMaxFileBytes, why);
    if (!text) {
        error = fmt::format("{}: {}", file, why);
        return std::nullopt;
    }
    return parse(*text, file, error);
}

// The actions stay in the order of the file and are not sorted by time. The first bad line ends
// the parse, and the actions read before it are dropped.
std::optional<Script> Script::parse(const std::string& text, const std::string& file, std::string& error) {
    Script script;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // getline() splits at the line feed only, so a file with Windows line ends leaves a
        // carriage return here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The limit applies to comment lines as well, since it is checked before they are skipped.
        if (line.size() > kMaxLineBytes) {
            error = fmt::format("{}:{}: expected a line of at most {} bytes, got {} bytes starting {}", file, number,
                                kMaxLineBytes, line.size(), quoted(line));
            return std::nullopt;
        }
        const std::size_t first = line.find_first_not_of(" \t\r");
        // A # starts a comment only as the first character that is not blank; later in a line it
        // is part of a word.
        if (first == std::string::npos || line[first] == '#') continue;
        try {
            ScriptAction a = parseLine(line);
            // The count includes blank and comment lines, so it matches what an editor shows.
            a.line = number;
            script.actions_.push_back(std::move(a));
        } catch (const std::runtime_error& e) {
            // A third line holding only a time gives the file name and then ":3: expected a verb
            // after the time".
            error = fmt::format("{}:{}: expected {}", file, number, e.what());
            return std::nullopt;
        }
    }
    return script;
}
