// The diagnostic log: lines for developers and tests, never shown to the player.
// Each line is written as "[frame F] I message" or "[frame F] E message".
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace spk {

class Log {
public:
    enum class Level { Info, Error };
    struct Line {
        uint64_t frame;
        Level level;
        std::string text;
    };
    using Sink = std::function<void(const Line&)>;

    static void info(std::string_view text) { write(Level::Info, text); }
    static void error(std::string_view text) { write(Level::Error, text); }
    static void write(Level level, std::string_view text);

    // Where lines go (standard output by default); the frame number stamps them.
    static void setSink(Sink sink);
    static void setFrame(uint64_t frame);
    static std::string format(const Line& line);
    // Every line so far, for the scenario runner's expectations and tests.
    // The window turns this off: a long play must not grow a history.
    static const std::vector<Line>& lines();
    static void keepLines(bool keep);
    static void clear();
};

// The real time of a sequence of steps, as a log line's "audio 3 ms, menu 2 ms".
class Laps {
public:
    // Ends the step that began at construction or at the last lap.
    void lap(std::string_view step);
    const std::string& text() const { return text_; }
    // Milliseconds of real time from construction to the last lap.
    long total() const;

private:
    std::chrono::steady_clock::time_point began_ = std::chrono::steady_clock::now(), last_ = began_;
    std::string text_;
};

}  // namespace spk
