#include "core/problems.h"

namespace he {

std::string Problem::format() const {
    std::string out = file;
    // A column without a line would read as a line number, so it needs one.
    if (line > 0) {
        if (!out.empty()) out += ':';
        out += std::to_string(line);
        if (column > 0) out += ':' + std::to_string(column);
    }
    if (!out.empty()) out += ": ";

    std::string where;
    if (!object.empty()) where = "object '" + object + "'";
    if (!field.empty()) {
        if (!where.empty()) where += ", ";
        where += "field '" + field + "'";
    }
    if (!where.empty()) out += where + ": ";
    return out + message;
}

void Problems::add(Problem p) { list_.push_back(std::move(p)); }

std::string Problems::format() const {
    std::string out;
    for (const Problem& p : list_) out += p.format() + '\n';
    return out;
}

void Problems::append(const Problems& other) {
    // Inserting a vector's own range into itself is undefined, so copy first.
    if (&other == this) {
        std::vector<Problem> copy = list_;
        list_.insert(list_.end(), copy.begin(), copy.end());
        return;
    }
    list_.insert(list_.end(), other.list_.begin(), other.list_.end());
}

}  // namespace he
