/*
 * Stamps each message with the last frame number set, passes it to a replaceable sink, then keeps
 * it in a history if that is on. These calls share one process-wide state. Separately, consecutive
 * steps are timed on a steady clock.
 */
#include "platform/log.h"

#include <cstdio>

namespace spk {
namespace {

struct State {
    Log::Sink sink = [](const Log::Line& l) {
        std::string s = Log::format(l);
        std::fwrite(s.data(), 1, s.size(), stdout);
        std::fputc('\n', stdout);
        // An error may be the last line before a crash: it reaches the file now.
        if (l.level == Log::Level::Error) std::fflush(stdout);
    };
    uint64_t frame = 0;
    bool keep = true;
    std::vector<Log::Line> lines;
};

State& state() {
    // Built on first use, so logging from another file's static initialiser works.
    static State s;
    return s;
}

}  // namespace

void Log::write(Level level, std::string_view text) {
    auto& s = state();
    Line line{s.frame, level, std::string(text)};
    if (s.sink) s.sink(line);
    // The move comes last because the sink still reads the line.
    if (s.keep) s.lines.push_back(std::move(line));
}

void Log::setSink(Sink sink) { state().sink = std::move(sink); }
void Log::setFrame(uint64_t frame) { state().frame = frame; }
const std::vector<Log::Line>& Log::lines() { return state().lines; }
void Log::clear() { state().lines.clear(); }
void Log::keepLines(bool keep) { state().keep = keep; }

std::string Log::format(const Line& l) {
    return "[frame " + std::to_string(l.frame) + "] " + (l.level == Level::Info ? "I " : "E ") + l.text;
}

namespace {
long millisecondsBetween(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    // Truncates: two laps of 1.6 ms each print 1 ms, yet total 3 ms.
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(b - a).count());
}
}  // namespace

void Laps::lap(std::string_view step) {
    auto now = std::chrono::steady_clock::now();
    if (!text_.empty()) text_ += ", ";
    text_ += std::string(step) + " " + std::to_string(millisecondsBetween(last_, now)) + " ms";
    // Reusing the same reading leaves no gap between laps.
    last_ = now;
}

long Laps::total() const { return millisecondsBetween(began_, last_); }

}  // namespace spk
