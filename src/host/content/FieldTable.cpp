/*
 * Stores field descriptors in the order they are added and finds them by linear scan; add may
 * reallocate the vector, so pointers from find do not survive a later add.
 */
#include "host/content/FieldTable.h"

#include <stdexcept>

namespace host {

void FieldTable::add(Field field) {
    if (find(field.name)) throw std::invalid_argument("field \"" + field.name + "\" is reflected twice");
    fields_.push_back(std::move(field));
}

const FieldTable::Field* FieldTable::find(std::string_view name) const {
    for (const Field& f : fields_) {
        if (f.name == name) return &f;
    }
    return nullptr;
}

std::string FieldTable::names() const {
    std::string out;
    for (const Field& f : fields_) {
        if (!out.empty()) out += ", ";
        out += f.name;
    }
    // The placeholder keeps a message readable for a class without fields.
    return out.empty() ? "(none)" : out;
}

}  // namespace host
