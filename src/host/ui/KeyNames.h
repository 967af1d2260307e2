/*
 * Pairs keys with their text in one compile-time table and declares the lookups that read it in
 * both directions. Because both walk the same pairs, and no key or text is listed twice, a listed
 * key turned into its name and back gives the same key: Key::Num1 becomes "Num1", which becomes
 * Key::Num1 again. The fallback "Unknown" does not survive that trip, since no entry carries that
 * text, so it reads back as no key. Supporting another key in both directions therefore takes one
 * new pair here and no change to the lookup functions.
 */
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "host/ui/InputCodes.h"

namespace host {

// The general template is declared but not defined, so asking for the names of an enum that has no
// specialisation stops the build instead of yielding an empty list at run time. A specialisation
// provides a static values range whose elements unpack into an enumerator and its text, in that
// order, because the lookups loop over it with a two-name structured binding.
template <class E>
struct EnumNames;

// Key names as content files and scripts write them: the enumerator's own name ("W", "Space",
// "LeftShift", "F3", "Num1").
template <>
struct EnumNames<Key> {
    // The count is part of the type and must equal the number of pairs: 26 letters, 10 digits, 11
    // from Space to PageDown, 4 arrows, 6 modifiers, 12 function keys and 5 punctuation keys make
    // 74. One pair too many fails to compile, but one too few compiles and leaves a last element
    // with a null name, which keyFromName would then compare as text. So raise or lower the number
    // together with the list. The order of the pairs does not affect a result while keys and texts
    // stay unique; with a duplicate, the earlier pair would win. The texts are literals, so
    // pointers returned by keyName stay valid for the whole run.
    static constexpr std::array<std::pair<Key, const char*>, 74> values{{{Key::A, "A"},
                                                                         {Key::B, "B"},
                                                                         {Key::C, "C"},
                                                                         {Key::D, "D"},
                                                                         {Key::E, "E"},
                                                                         {Key::F, "F"},
                                                                         {Key::G, "G"},
                                                                         {Key::H, "H"},
                                                                         {Key::I, "I"},
                                                                         {Key::J, "J"},
                                                                         {Key::K, "K"},
                                                                         {Key::L, "L"},
                                                                         {Key::M, "M"},
                                                                         {Key::N, "N"},
                                                                         {Key::O, "O"},
                                                                         {Key::P, "P"},
                                                                         {Key::Q, "Q"},
                                                                         {Key::R, "R"},
                                                                         {Key::S, "S"},
                                                                         {Key::T, "T"},
                                                                         {Key::U, "U"},
                                                                         {Key::V, "V"},
                                                                         {Key::W, "W"},
                                                                         {Key::X, "X"},
                                                                         {Key::Y, "Y"},
                                                                         {Key::Z, "Z"},
                                                                         {Key::Num0, "Num0"},
                                                                         {Key::Num1, "Num1"},
                                                                         {Key::Num2, "Num2"},
                                                                         {Key::Num3, "Num3"},
                                                                         {Key::Num4, "Num4"},
                                                                         {Key::Num5, "Num5"},
                                                                         {Key::Num6, "Num6"},
                                                                         {Key::Num7, "Num7"},
                                                                         {Key::Num8, "Num8"},
                                                                         {Key::Num9, "Num9"},
                                                                         {Key::Space, "Space"},
                                                                         {Key::Enter, "Enter"},
                                                                         {Key::Escape, "Escape"},
                                                                         {Key::Backspace, "Backspace"},
                                                                         {Key::Tab, "Tab"},
                                                                         {Key::Delete, "Delete"},
                                                                         {Key::Insert, "Insert"},
                                                                         {Key::Home, "Home"},
                                                                         {Key::End, "End"},
                                                                         {Key::PageUp, "PageUp"},
                                                                         {Key::PageDown, "PageDown"},
                                                                         {Key::Left, "Left"},
                                                                         {Key::Right, "Right"},
                                                                         {Key::Up, "Up"},
                                                                         {Key::Down, "Down"},
                                                                         {Key::LeftShift, "LeftShift"},
                                                                         {Key::RightShift, "RightShift"},
                                                                         {Key::LeftCtrl, "LeftCtrl"},
                                                                         {Key::RightCtrl, "RightCtrl"},
                                                                         {Key::LeftAlt, "LeftAlt"},
                                                                         {Key::RightAlt, "RightAlt"},
                                                                         {Key::F1, "F1"},
                                                                         {Key::F2, "F2"},
                                                                         {Key::F3, "F3"},
                                                                         {Key::F4, "F4"},
                                                                         {Key::F5, "F5"},
                                                                         {Key::F6, "F6"},
                                                                         {Key::F7, "F7"},
                                                                         {Key::F8, "F8"},
                                                                         {Key::F9, "F9"},
                                                                         {Key::F10, "F10"},
                                                                         {Key::F11, "F11"},
                                                                         {Key::F12, "F12"},
                                                                         {Key::Minus, "Minus"},
                                                                         {Key::Equals, "Equals"},
                                                                         {Key::Comma, "Comma"},
                                                                         {Key::Period, "Period"},
                                                                         {Key::Slash, "Slash"}}};
};

// The key of a name above; none for any other text.
std::optional<Key> keyFromName(std::string_view name);
// The name of a key; "Unknown" for one without.
const char* keyName(Key key);

}  // namespace host
