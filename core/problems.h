#pragma once
// What went wrong while reading content, collected rather than thrown so that
// one pass over a bad file can tell the author everything at once.

#include <cstddef>
#include <string>
#include <vector>

namespace he {

struct Problem {
    std::string file;          // as given to the loader
    int line = 0, column = 0;  // 1-based; 0 when unknown
    std::string object;        // object path in the scene, e.g. "House/Door", empty when none
    std::string field;         // field or key name, empty when none
    std::string message;       // what is wrong, in the author's terms

    // "file:line:col: object 'House/Door', field 'speed': message", parts left out when empty.
    std::string format() const;
};

class Problems {
public:
    // Keeps a problem after the ones already added.
    void add(Problem p);
    // True when nothing has gone wrong.
    bool empty() const { return list_.empty(); }
    // How many problems have been added.
    size_t size() const { return list_.size(); }
    // Every problem, in the order added.
    const std::vector<Problem>& list() const { return list_; }
    // One line per problem, in the order added, each ending in a newline.
    std::string format() const;
    // Adds every problem of another list after these.
    void append(const Problems& other);

private:
    std::vector<Problem> list_;
};

}  // namespace he
