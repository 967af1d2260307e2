/*
 * Makes one to four random edits to a copy of an input, each working on the result of the one
 * before. The code relies on below(n) giving a value under n, as it uses the results as positions
 * and indexes.
 */
#include "InputMutator.h"

#include <array>

namespace {

// The first two entries must stay numbers too large for a double, as the digit replacement picks
// from them alone. The array size must match the list, or the spare entries would be null
// pointers.
const std::array<const char*, 24> kTokens = {
    "1e400",
    "-1e400",
    "1e-400",
    "-0",
    "18446744073709551616",
    "-9223372036854775809",
    "null",
    "true",
    "[]",
    "{}",
    "\"\"",
    "\"\\u0000\"",
    "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[",
    "\"../../etc/passwd\"",
    "{\"template\": \"Fuzz/Input\"}",
    "\"template\"",
    "\"children\"",
    "\"components\"",
    "\"fields\"",
    "\"overrides\"",
    "\"id\"",
    "\":Tank\"",
    "\"#FFFFFFFF\"",
    "4294967296",
};

}  // namespace

std::string InputMutator::mutate(const std::string& input, const std::vector<std::string>& corpus) {
    std::string out = input;
    const int changes = 1 + static_cast<int>(below(4));
    for (int c = 0; c < changes; ++c) {
        // May equal the size, which means appending, so inserts work on an empty string too.
        const std::size_t at = below(out.size() + 1);
        switch (below(7)) {
            case 0:  // flip a byte
                if (!out.empty()) out[below(out.size())] ^= static_cast<char>(1 << below(8));
                break;
            case 1:  // insert a token
                out.insert(at, kTokens[below(kTokens.size())]);
                break;
            case 2: {  // cut a span
                // The length runs from 0 to what is left after the position, at most 64: with 10
                // bytes and position 7, up to 3.
                const std::size_t length = below(std::min<std::size_t>(out.size() - std::min(at, out.size()), 64) + 1);
                out.erase(std::min(at, out.size()), length);
                break;
            }
            case 3: {  // double a span
                const std::size_t length = below(std::min<std::size_t>(out.size() - std::min(at, out.size()), 256) + 1);
                // The copy goes in front of the span: "abcd" at 1 with length 2 becomes "abcbcd".
                out.insert(at, out.substr(std::min(at, out.size()), length));
                break;
            }
            case 4: {  // splice in a piece of another input
                // The corpus must hold at least one input.
                const std::string& other = corpus[below(corpus.size())];
                const std::size_t from = below(other.size() + 1);
                out.insert(at, other.substr(from, below(512)));
                break;
            }
            case 5:  // a control character or a byte that is not UTF-8
                out.insert(at, 1, static_cast<char>(below(2) ? below(0x20) : 0x80 + below(0x80)));
                break;
            default: {  // replace a number-looking byte run with a huge number
                // Only the first digit found from the position on is replaced, so "125" can become
                // "1e40025"; with no digit there, nothing changes.
                const std::size_t digit = out.find_first_of("0123456789", at);
                if (digit != std::string::npos) out.replace(digit, 1, kTokens[below(2)]);
                break;
            }
        }
    }
    return out;
}
