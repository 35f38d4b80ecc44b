#pragma once
// A refused data file. The text is one line naming the file and the place inside it,
// e.g. "data/balance.json: Points[2].Price: expected a number, found a string".
#include <stdexcept>
#include <string>

namespace engine {

class DataError : public std::runtime_error {
public:
    explicit DataError(const std::string& line) : std::runtime_error(line) {}
};

}  // namespace engine
