/*
 * Carries the file name and JSON pointer that errors are reported against, and throws those errors
 * as ContentException. Step objects nest while a reader descends into a value, so the pointer
 * names the value in hand when fail() is called. The reference and template checks are virtual:
 * the versions here refuse references outright and ask TemplateLibrary about templates.
 */
#include "host/content/LoadContext.h"

#include <fmt/format.h>

#include "host/content/ContentRoot.h"
#include "host/content/TemplateLibrary.h"

namespace host {

LoadContext::LoadContext(std::string file, std::string pointer)
    : file_(std::move(file)), pointer_(std::move(pointer)) {}

void LoadContext::fail(std::string_view expected, const nlohmann::json& got) const {
    fail(fmt::format("{}, got {}", expected, describe(got)));
}

void LoadContext::fail(std::string_view expected) const {
    ContentError error;
    error.file = file_;
    // Copied before the throw, because unwinding destroys the open steps and each one shortens
    // pointer_.
    error.pointer = pointer_;
    error.expected = std::string(expected);
    throw ContentException(std::move(error));
}

// The length is saved before the append, so it marks the parent's pointer: with "/a" open, key "b"
// gives "/a/b" and the destructor cuts back to 2 characters.
LoadContext::Step::Step(LoadContext& context, std::string_view key)
    : context_(context), length_(context.pointer_.size()) {
    appendPointer(context.pointer_, key);
}

LoadContext::Step::Step(LoadContext& context, std::size_t index) : context_(context), length_(context.pointer_.size()) {
    context.pointer_ += '/';
    context.pointer_ += std::to_string(index);
}

LoadContext::Step::~Step() { context_.pointer_.resize(length_); }

void LoadContext::reference(const std::string& /*key*/, ReferenceSlot /*slot*/) {
    fail("no object reference here (only scenes and templates hold objects)");
}

void LoadContext::checkTemplate(const std::string& path) {
    if (TemplateLibrary::exists(path)) return;  // a safe path by construction
    std::string why;
    // Separates a path that is refused, reported with the reason, from one that is acceptable but
    // names no template.
    if (!ContentRoot::resolveIn("templates", path, ".json", &why)) fail(fmt::format("{} (\"{}\" refused)", why, path));
    if (!TemplateLibrary::exists(path))
        fail(fmt::format("an existing template \"{}\" (templates/{}.json)", path, path));
}

std::string LoadContext::contentPath(const std::string& path) const {
    std::string why;
    const auto resolved = ContentRoot::resolve(path, &why);
    if (!resolved) fail(fmt::format("{} (\"{}\" refused)", why, path));
    return ContentRoot::display(*resolved);
}

std::string LoadContext::describe(const nlohmann::json& value) {
    using T = nlohmann::json::value_t;
    switch (value.type()) {
        case T::null:
            return "null";
        case T::boolean:
            return value.get<bool>() ? "true" : "false";
        case T::string:
            return "the string " + quoteForMessage(value.get_ref<const std::string&>());
        case T::number_integer:
        case T::number_unsigned:
        case T::number_float:
            return fmt::format("the number {}", value.dump());
        case T::array:
            return fmt::format("an array of {}", value.size());
        case T::object:
            return "an object";
        default:
            return "an unreadable value";
    }
}

// Escapes the two characters JSON Pointer reserves, so a slash inside a key does not read as
// another level. Each source character is handled once, so an added "~" is not escaped again: key
// "a/~b" appends "/a~1~0b".
void LoadContext::appendPointer(std::string& pointer, std::string_view key) {
    pointer += '/';
    for (char c : key) {
        if (c == '~')
            pointer += "~0";
        else if (c == '/')
            pointer += "~1";
        else
            pointer += c;
    }
}

}  // namespace host
