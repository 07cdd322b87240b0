#pragma once
#include <stdexcept>
#include <string>

namespace eng {

// A fault in the game's content: names the file, the line (1-based, 0 when unknown) and what
// was wrong. Thrown by every loader; the message reads "file:line: what".
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, int line, const std::string& what)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + what),
          file_(std::move(file)), line_(line) {}
    const std::string& file() const { return file_; }
    int line() const { return line_; }

private:
    std::string file_;
    int line_;
};

}  // namespace eng
