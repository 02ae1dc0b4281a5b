#pragma once
// A fault in a content file, with where it is and what is wrong.

#include <optional>
#include <stdexcept>
#include <string>

namespace engine {

struct ContentError {
    std::string resource;           // "Levels/3"
    std::optional<int> row;         // grid row or JSON line, where one applies
    std::optional<int> column;      // grid column or JSON column, where one applies
    std::string text;               // the offending text, where there is one (quoted escaped and cut)
    std::string reason;             // what is wrong

    // "Levels/3: row 2, column 1: 'x_1': number field '_1' is not two digits"
    std::string describe() const;
};

// Thrown by decoders deep inside a load; the loader adds the resource and position and reports it.
class ContentFault : public std::runtime_error {
public:
    explicit ContentFault(ContentError error) : std::runtime_error(error.describe()), error_(std::move(error)) {}
    const ContentError& error() const { return error_; }

private:
    ContentError error_;
};

}  // namespace engine
