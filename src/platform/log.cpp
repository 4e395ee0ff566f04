#include "platform/log.h"

#include <cstdio>

namespace spk {
namespace {

struct State {
    Log::Sink sink = [](const Log::Line& l) {
        std::string s = Log::format(l);
        std::fwrite(s.data(), 1, s.size(), stdout);
        std::fputc('\n', stdout);
    };
    uint64_t frame = 0;
    bool keep = true;
    std::vector<Log::Line> lines;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void Log::write(Level level, std::string_view text) {
    auto& s = state();
    Line line{s.frame, level, std::string(text)};
    if (s.sink) s.sink(line);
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

}  // namespace spk
