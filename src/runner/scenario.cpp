/*
 * Reads a script into a flat list of commands and plays them against an engine, one fixed-length
 * frame at a time. Parsing checks command and expectation names and word counts against two
 * tables, so the handlers in those tables index their words without checking again. A step either
 * plays one queued frame or carries out the next command, which may play frames itself or queue
 * them. Handlers answer 0, 1 or 2, and a non-zero answer ends the run with its message. Pointer,
 * log cursor and booted flag carry over from one command to the next, and the engine and hooks
 * must be set by begin or watch before anything is played.
 */
#include "runner/scenario.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>

#include "platform/log.h"

namespace spk {
namespace {

// Splits a line into words; double quotes group spaces and stay in the word.
std::vector<std::string> split(const std::string& line, bool& unclosed) {
    std::vector<std::string> words;
    std::string cur;
    bool quoted = false, any = false;
    for (char ch : line) {
        // The quote flips the state and is then appended further down like any other character, so
        // `click "Play Now" 3` gives three words, the second still in its quotes. That is how an
        // empty "" counts as a word.
        if (ch == '"') quoted = !quoted, any = true;
        if (!quoted && (ch == ' ' || ch == '\t')) {
            if (any) words.push_back(cur);
            cur.clear();
            any = false;
            continue;
        }
        // Dropping the carriage return lets files with CRLF line ends parse like the others, and
        // leaves a blank CRLF line with no words at all.
        if (ch != '\r') cur += ch, any = true;
    }
    if (any) words.push_back(cur);
    unclosed = quoted;
    return words;
}

// "Name" or Name -> Name.
std::string unquote(const std::string& w) {
    // The length test matters for a lone quote, whose first and last character are the same one;
    // it comes back as it is.
    if (w.size() >= 2 && w.front() == '"' && w.back() == '"') return w.substr(1, w.size() - 2);
    return w;
}

// strtof must consume the whole word, so "1.5x" is refused, and the finite test turns away "inf",
// "nan" and values too large for a float. `out` is written even when the answer is false.
bool number(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out);
}

// A whole number an int holds.
bool whole(const std::string& s, int& out) {
    float f = 0;
    // The lower bound is included because -2^31 is an int; the upper one is excluded because 2^31
    // is one past the largest int and casting it would be undefined. "3.0" is accepted as 3, "3.5"
    // is not.
    if (!number(s, f) || f != std::floor(f) || f < -2147483648.0f || f >= 2147483648.0f) return false;
    out = static_cast<int>(f);
    return true;
}

// The text of a scenario file; false with why not. Only a regular file:
// opening a FIFO would wait for a writer, and a device may never end.
bool readScript(const std::filesystem::path& file, std::string& text, std::string& error) {
    // The overloads with an error code report failure here instead of throwing. status follows
    // symbolic links, so a link to a regular file is accepted.
    std::error_code ec;
    auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) return error = "cannot be read", false;
    if (!std::filesystem::is_regular_file(status)) return error = "not a regular file", false;
    std::ifstream in(file, std::ios::binary);
    // One byte more than the limit is asked for, so a file that is too large shows itself without
    // being read to its end: 1048576 bytes pass, and anything longer fills the buffer and is
    // refused below.
    text.resize(Scenario::kFileBytes + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    // A read that meets the end of the file sets both the fail and the end flag, which is the
    // normal case here. Failing without the end flag means the file did not open or the read
    // broke.
    if (!in && !in.eof()) return error = "cannot be read", false;
    if (text.size() > Scenario::kFileBytes)
        return error = "larger than " + std::to_string(Scenario::kFileBytes) + " bytes", false;
    if (text.find('\0') != std::string::npos) return error = "not a text file", false;
    return true;
}

// Splits at the first comma, so "3,4" gives x 3 and y 4, while "3,4,5" fails because "4,5" is not
// a number. `out` may be half written on failure.
bool point(const std::string& s, Vec2& out) {
    auto comma = s.find(',');
    return comma != std::string::npos && number(s.substr(0, comma), out.x) && number(s.substr(comma + 1), out.y);
}

std::string fmt(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string fmt(Vec2 v) { return fmt(v.x) + "," + fmt(v.y); }
std::string fmt(Vec3 v) { return fmt(v.xy()); }

// Screen pixels, to a tenth: what a person checks against a screenshot.
std::string px(float v) { return fmt(std::round(v * 10) / 10); }
std::string px(Vec2 v) { return px(v.x) + "," + px(v.y); }

}  // namespace

// One command being carried out: the scenario, the command and its words.
struct Scenario::Run {
    // When a command may come: before the game boots (it sets the outside
    // world), as the boot itself, or in the running game (booting it first).
    enum class When { Outside, Start, Game };
    // parse holds a command to its word counts, so a handler may use the words up to minWords
    // freely and must look at w.size() before touching an optional one.
    struct CommandDef {
        const char* name;
        int minWords, maxWords;  // the command's own word included
        When when;
        int (*run)(Run&);  // the exit status so far: 0 carry on, 1 failed, 2 unusable
    };
    // For a `named` expectation, the expect command looks the object up first and stops when there
    // is none, so the handler can use `o` without a null test.
    struct ExpectationDef {
        const char* name;
        int minWords, maxWords;  // "expect" and the expectation's word included
        bool named;              // the third word names the object it looks at
        int (*run)(Run&);
    };
    static const std::vector<CommandDef> kCommands;
    static const std::vector<ExpectationDef> kExpectations;
    template <class Def>
    static const Def* find(const std::vector<Def>& defs, const std::string& name) {
        auto it = std::find_if(defs.begin(), defs.end(), [&](const Def& d) { return name == d.name; });
        return it == defs.end() ? nullptr : &*it;
    }

    // A Run lives only while execute does. Frames queued with ahead play after that, so their
    // functions must capture the Scenario and copies of the values they need, not the Run or its
    // words.
    Scenario& s;
    const Command& c;
    // Bound from `c`, so it has to stay declared after it.
    const std::vector<std::string>& w = c.words;
    GameObject* o = nullptr;  // the object an expectation looks at

    Engine& engine() const { return *s.engine_; }
    int unusable(const std::string& reason) const { return s.unusable(c, reason); }
    int fail(const std::string& expected, const std::string& found) const { return s.fail(c, expected, found); }
    int badNumber(size_t i) const { return unusable("bad number \"" + w[i] + "\""); }
    // The frames word i asks for, at `per` of it a frame; 2 when no run could play them.
    int framesOf(size_t i, float per, long& out) const {
        // With per = kStep, `wait 0.5` gives 0.5 / (1/60) = 30 frames; with per = 1, `frames 10`
        // gives 10. The result is rounded, so a wait under half a frame asks for none. On a
        // non-zero return `out` is left alone.
        float f = 0;
        if (!number(w[i], f) || f < 0) return badNumber(i);
        // Tested before rounding, so that lround is not handed a value a long cannot hold.
        if (f / per > static_cast<float>(kFrames)) return unusable("more than a day of frames");
        out = std::lround(f / per);
        return 0;
    }
    int stopped() const { return unusable("the game stopped: " + engine().fatalError().value_or("")); }
    // `wait S` (per: a frame's seconds) or `frames N` (per: 1): that many
    // frames with the pointer as it is.
    int idle(float per) const {
        long n = 0;
        if (int status = framesOf(1, per, n)) return status;
        s.ahead(n, [&s = s](long) { s.frame(); });
        return 0;
    }
    // The pointer goes down at the target; with `tap`, one frame held, then up.
    int press(bool tap) const {
        // The target is resolved before the pointer changes, so a bad one leaves the pointer where
        // it was. A tap plays its three frames at once (down, held, up) rather than queuing them;
        // a plain press leaves the pointer held for the commands that follow.
        Vec2 at;
        std::string err;
        if (!s.target(w[1], at, err)) return unusable(err);
        s.pointer_.screen = at;
        s.pointer_.held = true;
        s.frame(true);
        if (tap) {
            s.frame();
            s.pointer_.held = false;
            s.frame(false, true);
        }
        return 0;
    }
    // A log line equal to the text since the last one expected (consuming it
    // and those before it), or, when not `wanted`, none.
    int logged(bool wanted) const {
        // The cursor is an index into the log, so it relies on earlier lines keeping their places.
        // With lines A, B, A, expecting "B" moves it to 2; expecting "A" then matches the third
        // line, and `nolog "B"` holds. A `nolog` does not move the cursor.
        std::string text = unquote(w[2]);
        const auto& lines = Log::lines();
        for (size_t i = s.logCursor_; i < lines.size(); ++i)
            if (lines[i].text == text) {
                if (!wanted) return fail("no log line \"" + text + "\"", Log::format(lines[i]));
                s.logCursor_ = i + 1;
                return 0;
            }
        return wanted ? fail("a log line \"" + text + "\"", "none since the last one expected") : 0;
    }
    // An expectation of a true-or-false property: its fourth word against `is`.
    int truth(bool is) const {
        if (w[3] != "true" && w[3] != "false") return unusable("expected true or false");
        return is == (w[3] == "true") ? 0 : fail(w[1] + " " + w[3], is ? "true" : "false");
    }
};

// The hooks capture the engine and the ad network by reference, so both must outlive the use of
// the hooks. An unknown mode would fall through to Fill, but the `ads` command lets just its four
// words pass.
void useTestAds(ScenarioHooks& hooks, Engine& engine, TestAdNetwork& ads) {
    hooks.network = [&](bool reachable) { engine.networkReachable = ads.reachable = reachable; };
    hooks.ads = [&](const std::string& mode) {
        ads.mode = mode == "nofill" ? TestAdNetwork::Mode::NoFill
                   : mode == "slow" ? TestAdNetwork::Mode::Slow
                   : mode == "failshow" ? TestAdNetwork::Mode::FailShow
                                        : TestAdNetwork::Mode::Fill;
    };
    hooks.adClose = [&] { return ads.closeShowing(); };
    hooks.adReward = [&] { return ads.rewardShowing(); };
    hooks.adShowing = [&] { return ads.fullScreenShowing(); };
}

bool Scenario::load(const std::filesystem::path& file, std::string& error) {
    std::string text;
    if (!readScript(file, text, error)) return false;
    std::istringstream in(text);
    return parse(in, error, file.parent_path());
}

// An included file's commands run in its place; each keeps the including line
// for messages and names its own file and line in its text.
bool Scenario::include(const std::string& path, const std::filesystem::path& dir, std::string& error) {
    // The top file has depth 0 and each include adds one, so eight levels may be nested below it.
    // A file that includes itself ends here with an error instead of recursing on.
    constexpr int kMaxDepth = 8;
    if (depth_ >= kMaxDepth) {
        error = "includes nested more than " + std::to_string(kMaxDepth) + " deep";
        return false;
    }
    // A relative path is taken from the including file's folder; an absolute one replaces that
    // folder.
    std::filesystem::path file = dir / unquote(path);
    std::string text;
    if (!readScript(file, text, error)) {
        error = "cannot read " + file.string() + (error == "cannot be read" ? "" : ": " + error);
        return false;
    }
    std::istringstream in(text);
    Scenario inner;
    inner.depth_ = depth_ + 1;
    // What is left of the total is handed down: with 40 commands read out of 100000, the included
    // file may add 99960. The subtraction cannot wrap, because parse refuses a command before the
    // list outgrows room_.
    inner.room_ = room_ - commands_.size();
    if (!inner.parse(in, error, file.parent_path())) {
        error = unquote(path) + " " + error;
        return false;
    }
    for (auto& c : inner.commands_) {
        if (c.words[0] == "start") {
            error = unquote(path) + " line " + std::to_string(c.line) + ": an included file cannot start the game";
            return false;
        }
        c.text = unquote(path) + " line " + std::to_string(c.line) + ": " + c.text;
        commands_.push_back(std::move(c));
    }
    return true;
}

// Commands are appended to those already held, and those before a faulty line stay in the list
// when it returns false.
bool Scenario::parse(std::istream& in, std::string& error, const std::filesystem::path& dir) {
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (line.size() > kLineBytes)
            return error = "line " + std::to_string(n) + ": longer than " + std::to_string(kLineBytes) + " bytes", false;
        bool unclosed = false;
        std::string body = line;
        // A '#' outside quotes starts a comment.
        bool quoted = false;
        // Tracks quotes the same way split does, so `click "A#1" # again` is cut at the second '#'
        // and the name keeps its own.
        for (size_t i = 0; i < body.size(); ++i) {
            if (body[i] == '"') quoted = !quoted;
            if (body[i] == '#' && !quoted) {
                body.resize(i);
                break;
            }
        }
        auto words = split(body, unclosed);
        if (words.empty()) continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(n) + ": " + why;
            return false;
        };
        if (unclosed) return fail("a string is not closed");
        // The same tables serve parsing and playing; this check is what lets execute use its
        // lookup without a null test.
        const Run::CommandDef* d = Run::find(Run::kCommands, words[0]);
        if (!d) return fail("unknown command \"" + words[0] + "\"");
        int count = static_cast<int>(words.size());
        if (count < d->minWords || count > d->maxWords) return fail(words[0] + ": wrong number of arguments");
        if (words[0] == "expect") {
            const Run::ExpectationDef* e = Run::find(Run::kExpectations, words[1]);
            if (!e) return fail("unknown expectation \"" + words[1] + "\"");
            if (count < e->minWords || count > e->maxWords) return fail("expect " + words[1] + ": wrong number of arguments");
        }
        // Only commands that set the outside world may come before the boot.
        if (d->when == Run::When::Start)
            for (auto& c : commands_)
                if (Run::find(Run::kCommands, c.words[0])->when != Run::When::Outside)
                    return fail("start must be the first command");
        // An include is replaced by its commands and is not stored itself, which is why its table
        // row needs no handler. The commands it brings in count for the rule above, so a `start`
        // after an included `tap` is refused.
        if (words[0] == "include") {
            size_t first = commands_.size();
            std::string why;
            if (!include(words[1], dir, why)) return fail(why);
            for (size_t i = first; i < commands_.size(); ++i) commands_[i].line = n;
            continue;
        }
        if (commands_.size() >= room_)
            return fail("more than " + std::to_string(kCommands) + " commands, includes counted");
        std::string text = line.substr(0, body.size());
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.pop_back();
        commands_.push_back({n, text, std::move(words)});
    }
    return true;
}

// Does nothing once the game has quit or failed, so commands that play several frames in a row
// need no test between them. The down and up edges go into a copy of the pointer and last one
// frame, while position and held state persist in pointer_. The fixed step makes game time
// independent of the machine's speed.
void Scenario::frame(bool wentDown, bool wentUp, bool back, char typed) {
    if (engine_->quitRequested() || engine_->fatalError()) return;
    FrameInput in;
    in.pointer = pointer_;
    in.pointer.wentDown = wentDown;
    in.pointer.wentUp = wentUp;
    in.back = back;
    in.typed = typed;
    if (hooks_->beforeFrame) hooks_->beforeFrame();
    engine_->frame(kStep, in);
    if (hooks_->afterFrame) hooks_->afterFrame(kStep);
}

bool Scenario::boot(int scene) {
    // The flag is set before loading, so the boot is attempted once. `start 3` loads scene 0,
    // plays one frame of it and then loads scene 3; a fatal error at any of these points gives
    // false.
    if (booted_) return true;
    booted_ = true;
    engine_->loadScene(0);
    if (engine_->fatalError()) return false;
    frame();
    if (scene != 0 && !engine_->fatalError()) engine_->loadScene(scene);
    return !engine_->fatalError();
}

bool Scenario::target(const std::string& word, Vec2& screen, std::string& error) const {
    // T^@Anchor: the pointer point that brings Anchor onto T.
    bool quoted = false;
    // The first caret outside quotes splits the word, and both halves are resolved as targets of
    // their own, so a quoted name may contain one.
    for (size_t i = 0; i < word.size(); ++i) {
        if (word[i] == '"') quoted = !quoted;
        if (word[i] == '^' && !quoted) {
            Vec2 t, anchor;
            if (!target(word.substr(0, i), t, error) || !target(word.substr(i + 1), anchor, error)) return false;
            // Works in world units: with the pointer at (1,1), T at (5,2) and Anchor at (4,0), the
            // result is (2,3). The pointer moves by as much as the anchor has to, which keeps the
            // place where a dragged object was grabbed.
            Vec2 pw = engine_->screenToWorld(pointer_.screen);
            Vec2 tw = engine_->screenToWorld(t), aw = engine_->screenToWorld(anchor);
            screen = engine_->worldToScreen(pw + (tw - aw));
            return true;
        }
    }
    Vec2 p;
    if (word.empty() || word[0] != '@') {
        if (!point(word, p)) return error = "bad target \"" + word + "\"", false;
        screen = engine_->worldToScreen(p);
        return true;
    }
    std::string name = word.substr(1), shift;
    // The shift is cut off before `name` is overwritten: `@"Big Door"+1,0` gives the shift "+1,0"
    // and the name Big Door.
    if (!name.empty() && name[0] == '"') {
        auto close = name.find('"', 1);
        shift = name.substr(close + 1);
        name = name.substr(1, close - 1);
    } else if (auto plus = name.rfind('+'); plus != std::string::npos && point(name.substr(plus + 1), p)) {
        // Reached only when a point follows the last plus, so `@Door+1,0.5` is Door shifted, while
        // `@A+B` keeps its plus as part of the name.
        shift = name.substr(plus);
        name = name.substr(0, plus);
    }
    Vec2 offset;
    if (!shift.empty() && (shift[0] != '+' || !point(shift.substr(1), offset)))
        return error = "bad target \"" + word + "\"", false;
    GameObject* o = engine_->find(name);
    if (!o) return error = "no object named \"" + name + "\"", false;
    // A widget is aimed at by the centre of its rectangle on the screen, anything else by its
    // position. The widget's centre goes through world coordinates so that a shift is in world
    // units for both.
    if (auto r = engine_->widgetScreenRect(*o)) p = engine_->screenToWorld(r->center());
    else p = o->position().xy();
    screen = engine_->worldToScreen(p + offset);
    return true;
}

// message_ holds the full line that finish prints; found_ holds just the last part, which check
// hands to its caller.
int Scenario::fail(const Command& c, const std::string& expected, const std::string& found) {
    message_ = "FAIL line " + std::to_string(c.line) + ": " + c.text + ": " + expected + " / " + found;
    found_ = found;
    return 1;
}

int Scenario::unusable(const Command& c, const std::string& reason) {
    message_ = "line " + std::to_string(c.line) + ": " + c.text + ": " + reason;
    found_ = reason;
    return 2;
}

int Scenario::run(Engine& engine, const ScenarioHooks& hooks) {
    begin(engine, hooks);
    while (step()) {}
    // step returns false only once status_ is set, so the value is there when the loop ends.
    return *status_;
}

// Keeps pointers to both arguments, so they must outlive the stepping. The place in the script and
// the status start afresh; the booted flag, pointer and log cursor are left as they are.
void Scenario::begin(Engine& engine, const ScenarioHooks& hooks) {
    engine_ = &engine;
    hooks_ = &hooks;
    current_ = 0;
    ahead_ = {};
    status_.reset();
}

void Scenario::watch(Engine& engine, const ScenarioHooks& hooks) {
    begin(engine, hooks);
    // Makes boot return at once, so that a check does not load a scene over the running game.
    booted_ = true;
}

// Replaces whatever was queued. That loses nothing, because step carries out a command only after
// the previous one's frames are used up. `play` receives 0 to count - 1.
void Scenario::ahead(long count, std::function<void(long)> play) {
    ahead_.next = 0;
    ahead_.count = count;
    ahead_.play = std::move(play);
}

// Returns false so that step can end with it directly.
bool Scenario::finish(int status) {
    status_ = status;
    std::cout << (status == 0 ? "scenario passed" : message_) << std::endl;
    return false;
}

bool Scenario::step() {
    if (status_) return false;
    if (ahead_.next < ahead_.count) {
        ahead_.play(ahead_.next++);
        // After a quit or a fatal error frames no longer run: skip to the command's end.
        if (engine_->quitRequested() || engine_->fatalError()) ahead_.next = ahead_.count;
    } else {
        // An empty script passes on its first step.
        if (current_ == commands_.size()) return finish(0);
        if (int status = execute(commands_[current_]); status != 0) return finish(status);
    }
    // The command stays current until its last frame is played. A `wait` of three frames takes
    // four steps: one queues them, the next three play them, and the last of those moves on.
    if (ahead_.next < ahead_.count) return true;
    const Command& c = commands_[current_++];
    // Catches a game that failed during a command whose handler answered 0, the script's last one
    // included. A quit is not an error here: later commands still run, though without frames, so
    // `expect quit` can follow.
    if (engine_->fatalError()) return finish(unusable(c, "the game stopped: " + *engine_->fatalError()));
    return true;
}

// The line is parsed by a separate Scenario but carried out on this one, with its engine, pointer
// and log cursor; an `expect log` that holds therefore consumes log lines here too. begin or watch
// must have been called before.
Scenario::Check Scenario::check(const std::string& line) {
    Scenario one;
    std::istringstream in(line);
    std::string error;
    if (!one.parse(in, error)) return {false, error};
    if (one.commands_.size() != 1 || one.commands_[0].words[0] != "expect")
        return {false, "not one expect line"};
    if (execute(one.commands_[0]) == 0) return {true, ""};
    return {false, found_};
}

int Scenario::execute(const Command& c) {
    const Run::CommandDef& d = *Run::find(Run::kCommands, c.words[0]);  // parse made sure it exists
    Run run{*this, c};
    // The first in-game command boots scene 0 if no `start` did. Commands for the outside world
    // run without booting, and `start` boots by itself with its own scene number.
    if (d.when == Run::When::Game && !boot(0)) return run.stopped();
    return d.run(run);
}

const std::vector<Scenario::Run::CommandDef> Scenario::Run::kCommands = {
    {"setting", 3, 3, When::Outside,
     [](Run& r) {
         int n = 0;
         if (!whole(r.w[2], n)) return r.badNumber(2);
         r.engine().settings().set(unquote(r.w[1]), n);
         return 0;
     }},
    {"network", 2, 2, When::Outside,
     [](Run& r) {
         if (r.w[1] != "on" && r.w[1] != "off") return r.unusable("expected on or off");
         if (!r.s.hooks_->network) return r.unusable("not available yet");
         r.s.hooks_->network(r.w[1] == "on");
         return 0;
     }},
    {"ads", 2, 2, When::Outside,
     [](Run& r) {
         if (r.w[1] != "fill" && r.w[1] != "nofill" && r.w[1] != "slow" && r.w[1] != "failshow")
             return r.unusable("expected fill, nofill, slow or failshow");
         if (!r.s.hooks_->ads) return r.unusable("not available yet");
         r.s.hooks_->ads(r.w[1]);
         return 0;
     }},
    {"start", 2, 2, When::Start,
     [](Run& r) {
         float f = 0;
         // Valid numbers run from 0 to one less than the catalogue's size: with three scenes,
         // `start 3` is refused.
         if (!number(r.w[1], f) || f < 0 || f != std::floor(f) ||
             f >= static_cast<float>(r.engine().catalogue().size()))
             return r.unusable("no scene number " + r.w[1]);
         return r.s.boot(static_cast<int>(f)) ? 0 : r.stopped();
     }},
    // The file's commands take its place when it is read.
    {"include", 2, 2, When::Outside, nullptr},
    {"wait", 2, 2, When::Game, [](Run& r) { return r.idle(kStep); }},
    {"frames", 2, 2, When::Game, [](Run& r) { return r.idle(1); }},
    {"down", 2, 2, When::Game, [](Run& r) { return r.press(false); }},
    {"tap", 2, 2, When::Game, [](Run& r) { return r.press(true); }},
    {"move", 2, 3, When::Game,
     [](Run& r) {
         Vec2 to;
         std::string err;
         if (!r.s.target(r.w[1], to, err)) return r.unusable(err);
         long n = 1;
         if (r.w.size() == 3)
             if (int status = r.framesOf(2, kStep, n)) return status;
         // Zero seconds still takes one frame, since the pointer gets to the target only inside a
         // played frame.
         n = std::max(1L, n);
         // The start point is captured now and the path is a straight line on the screen. Counting
         // from i + 1 makes the last frame land on the target: from x 0 to 100 in four frames
         // gives 25, 50, 75, 100. The held state is not touched, so this drags after `down` and
         // hovers otherwise.
         r.s.ahead(n, [&s = r.s, from = r.s.pointer_.screen, to, n](long i) {
             s.pointer_.screen = from + (to - from) * (static_cast<float>(i + 1) / n);
             s.frame();
         });
         return 0;
     }},
    {"circle", 5, 5, When::Game,
     [](Run& r) {
         Vec2 centre;
         float radius = 0, turns = 0, secs = 0;
         std::string err;
         if (!r.s.target(r.w[1], centre, err)) return r.unusable(err);
         if (!number(r.w[2], radius) || !number(r.w[3], turns) || !number(r.w[4], secs) || secs < 0)
             return r.unusable("expected circle T R TURNS S");
         long n = 0;
         if (int status = r.framesOf(4, kStep, n)) return status;
         n = std::max(1L, n);
         // The centre is fixed in world units when the command begins, and each frame maps its
         // point back to the screen with the view of that moment. The radius is in world units as
         // well.
         Vec2 cw = r.engine().screenToWorld(centre);
         // Held without a down edge: a script that wants the press itself noticed puts `down`
         // first, and `up` ends the hold.
         r.s.pointer_.held = true;
         // One frame more than n, so both ends of the arc are played. One turn in one second is 61
         // frames, 6 degrees apart; negative turns go round the other way.
         r.s.ahead(n + 1, [&s = r.s, cw, radius, turns, n](long i) {
             float a = 2 * kPi * turns * static_cast<float>(i) / n;
             s.pointer_.screen = s.engine_->worldToScreen(cw + Vec2{std::cos(a), std::sin(a)} * radius);
             s.frame();
         });
         return 0;
     }},
    // The idle hand's gesture as a finger copies it: down where it touches,
    // along its path at its speed, up where it ends.
    {"follow", 2, 2, When::Game,
     [](Run& r) {
         if (r.w[1] != "hand") return r.unusable("expected follow hand");
         if (!r.s.hooks_->hand) return r.unusable("not available yet");
         auto stroke = r.s.hooks_->hand();
         Engine& e = r.engine();
         if (!stroke || e.timeScale <= 0) return 0;  // frozen, the hand stays away
         // The stroke lasts in game time, and a frame advances that by kStep * timeScale. At time
         // scale 0.5 a stroke of one second takes 120 frames.
         long n = std::max(1L, std::lround(stroke->seconds / (kStep * e.timeScale)));
         std::vector<Vec2> points;
         // The whole path is worked out and checked before the first frame plays, so a path that
         // leaves the view fails with the pointer untouched, and the gesture does not depend on
         // the hand still showing later.
         for (long i = 0; i <= n; ++i) {
             Vec2 at = e.worldToScreen(stroke->at(stroke->seconds * static_cast<float>(i) / n));
             if (!e.view().contains(at))
                 return r.fail("a point inside the view " + px(e.view().min) + " to " + px(e.view().max), px(at));
             points.push_back(at);
         }
         // There are n + 1 points and one more frame for the release. In that last frame the index
         // is clamped to the final point, so the finger lifts where the path ended.
         r.s.ahead(n + 2, [&s = r.s, points = std::move(points)](long i) {
             s.pointer_.screen = points[std::min<size_t>(i, points.size() - 1)];
             s.pointer_.held = i < static_cast<long>(points.size());
             s.frame(i == 0, !s.pointer_.held);
         });
         return 0;
     }},
    {"up", 1, 1, When::Game,
     [](Run& r) {
         r.s.pointer_.held = false;
         r.s.frame(false, true);
         return 0;
     }},
    {"key", 2, 2, When::Game,
     [](Run& r) {
         const std::string& k = r.w[1];
         if (k.size() == 1 && k[0] >= '0' && k[0] <= '9') {
             r.s.frame(false, false, false, k[0]);
             return 0;
         }
         if (k != "back") return r.unusable("unknown key \"" + k + "\"");
         r.s.frame(false, false, true);
         return 0;
     }},
    {"click", 2, 3, When::Game,
     [](Run& r) {
         std::optional<int> arg;
         // emplace creates the value that whole fills in. With two words it is not reached, `arg`
         // stays empty and the bindings are not looked at.
         if (r.w.size() == 3 && !whole(r.w[2], arg.emplace())) return r.badNumber(2);
         // The first button of that name that a finger could press now.
         std::optional<Vec2> at;
         for (auto* o : r.engine().findAll(unquote(r.w[1]))) {
             auto* b = o->get<Button>();
             auto* img = o->get<Image>();
             // An Image is optional, but one that is not live rules the button out. Several
             // objects may share the name, so the search goes on to the next one.
             if (!b || !b->live() || !b->interactable || !o->activeInHierarchy() || (img && !img->live())) continue;
             if (arg) {
                 bool bound = false;
                 for (auto& bind : b->onClick) bound |= bind.arg == arg;
                 if (!bound) continue;
             }
             if (auto rect = r.engine().widgetScreenRect(*o)) {
                 at = rect->center();
                 break;
             }
         }
         Scenario& s = r.s;
         if (at) {
             s.pointer_.screen = *at;
             s.pointer_.held = true;
             s.frame(true);
             s.pointer_.held = false;
             s.frame(false, true);
         } else {
             // With no button to press, the two frames of a press pass all the same and the
             // command succeeds. A script that depends on the click has to check its effect with
             // an expectation.
             s.frame();
             s.frame();
         }
         return 0;
     }},
    {"ad", 2, 2, When::Game,
     [](Run& r) {
         if (r.w[1] != "close" && r.w[1] != "reward") return r.unusable("expected close or reward");
         auto& hook = r.w[1] == "close" ? r.s.hooks_->adClose : r.s.hooks_->adReward;
         if (!hook) return r.unusable("not available yet");
         if (!hook()) return r.fail("a full-screen advert showing", "none");
         // One frame lets the game react to the advert's end before the next command.
         r.s.frame();
         return 0;
     }},
    {"shot", 2, 2, When::Game,
     [](Run& r) {
         const ScenarioHooks& h = *r.s.hooks_;
         if (h.screenshots.empty()) return 0;  // pictures only where asked for
         if (!h.renderer) return r.unusable("not available yet");
         // Draws the current state without playing a frame, so taking a picture does not shift the
         // game's timing.
         h.renderer->draw(r.engine().drawList());
         std::string path = (h.screenshots / (unquote(r.w[1]) + ".png")).string(), err;
         if (!h.renderer->savePng(path, err)) return r.unusable(err);
         return 0;
     }},
    // Its length is the expectation's own.
    {"expect", 2, std::numeric_limits<int>::max(), When::Game,
     [](Run& r) {
         const ExpectationDef& e = *find(kExpectations, r.w[1]);  // parse made sure it exists
         // The object is looked up anew for each expectation. A missing one gives status 2 rather
         // than 1, even where the script expects `false`.
         if (e.named && !(r.o = r.engine().find(unquote(r.w[2]))))
             return r.unusable("no object named \"" + unquote(r.w[2]) + "\"");
         return e.run(r);
     }},
};

// Expectations read the state as it stands and play no frame. The one thing they change in the run
// is the log cursor, which `log` moves forward.
const std::vector<Scenario::Run::ExpectationDef> Scenario::Run::kExpectations = {
    {"scene", 3, 3, false,
     [](Run& r) {
         const Scene& s = r.engine().scene();
         int n = 0;
         // A quoted number is not a number to whole, so `expect scene 2` compares the scene's
         // number and `expect scene "2"` its name.
         bool ok = whole(r.w[2], n) ? s.number == n : s.name == unquote(r.w[2]);
         return ok ? 0 : r.fail("scene " + r.w[2], "scene " + std::to_string(s.number) + " \"" + s.name + "\"");
     }},
    {"log", 3, 3, false, [](Run& r) { return r.logged(true); }},
    {"nolog", 3, 3, false, [](Run& r) { return r.logged(false); }},
    {"setting", 4, 4, false,
     [](Run& r) {
         int n = 0;
         if (!whole(r.w[3], n)) return r.badNumber(3);
         int v = r.engine().settings().get(unquote(r.w[2]));
         return v == n ? 0 : r.fail(unquote(r.w[2]) + " = " + r.w[3], std::to_string(v));
     }},
    {"active", 4, 4, true, [](Run& r) { return r.truth(r.o->activeInHierarchy()); }},
    {"visible", 4, 4, true,
     [](Run& r) {
         auto* s = r.o->get<Sprite>();
         auto* i = r.o->get<Image>();
         // Tells whether a Sprite or Image is switched on in an active object; transparency and
         // place on the screen are for `alpha` and `onscreen`.
         return r.truth(r.o->activeInHierarchy() && ((s && s->enabled) || (i && i->enabled)));
     }},
    {"collider", 4, 4, true,
     [](Run& r) {
         auto* c2 = r.o->get<BoxCollider2D>();
         auto* c3 = r.o->get<BoxCollider3D>();
         // Looks at the components' own flags, not at whether the object is active.
         return r.truth((c2 && c2->enabled) || (c3 && c3->enabled));
     }},
    {"interactable", 4, 4, true,
     [](Run& r) {
         auto* b = r.o->get<Button>();
         return r.truth(b && b->enabled && b->interactable);
     }},
    {"text", 4, 4, true,
     [](Run& r) {
         auto* t = r.o->get<Text>();
         std::string want = unquote(r.w[3]);
         std::string is = t ? t->text : "(no text)";
         // Testing `t` as well keeps an object without a Text from matching a script that expects
         // the words "(no text)".
         return t && is == want ? 0 : r.fail("\"" + want + "\"", "\"" + is + "\"");
     }},
    {"pos", 4, 5, true,
     [](Run& r) {
         Vec2 want;
         float tol = 0.01f;
         if (!point(r.w[3], want) || (r.w.size() == 5 && !number(r.w[4], tol))) return r.unusable("expected x,y [TOL]");
         Vec3 is = r.o->position();
         // The tolerance applies to each axis on its own and z is ignored: `pos 1,2` holds at
         // (1.005, 2.005) with the default of 0.01.
         bool ok = std::abs(is.x - want.x) <= tol && std::abs(is.y - want.y) <= tol;
         return ok ? 0 : r.fail(r.w[3], fmt(is));
     }},
    {"alpha", 4, 5, true,
     [](Run& r) {
         float want = 0, tol = 0.001f;
         if (!number(r.w[3], want) || (r.w.size() == 5 && !number(r.w[4], tol))) return r.unusable("expected A [TOL]");
         auto* s = r.o->get<Sprite>();
         auto* i = r.o->get<Image>();
         if (!s && !i) return r.fail("alpha " + r.w[3], "no sprite");
         // A Sprite takes precedence when the object has both. This is the component's own alpha,
         // with nothing from its parents.
         float is = s ? s->color.a : i->color.a;
         return std::abs(is - want) <= tol ? 0 : r.fail("alpha " + r.w[3], fmt(is));
     }},
    {"onscreen", 3, 3, true,
     [](Run& r) {
         // A widget may use the whole screen; the world shows inside the room's view only.
         Vec2 screen = r.engine().screenSize();
         Rect area{{0, 0}, screen}, room = r.engine().view();
         std::string view = "inside " + fmt(screen.x) + "x" + fmt(screen.y);
         // The limit shrinks to the view only for a world object, and only when the view falls
         // short of the screen by more than half a pixel.
         if (!r.engine().widgetScreenRect(*r.o) && !room.covers(area, 0.5f))
             area = room, view = "inside the view " + px(room.min) + " to " + px(room.max);
         auto box = r.engine().drawnRect(*r.o);
         if (!box) return r.fail(view, "not drawn");
         constexpr float kSlack = 1e-3f;  // pixels lost to float arithmetic
         return area.covers(*box, kSlack) ? 0 : r.fail(view, "drawn " + px(box->min) + " to " + px(box->max));
     }},
    {"reach", 4, 4, true,
     [](Run& r) {
         float want = 0;
         if (!number(r.w[3], want) || want < 0) return r.badNumber(3);
         auto area = r.engine().pressArea(*r.o);
         if (!area) return r.fail("at least " + r.w[3] + " px", "no collider or widget");
         Vec2 size = area->size();
         // The shorter side decides: an area of 40 by 100 fails `reach 44` and is reported as 40
         // px (40x100).
         float shorter = std::min(size.x, size.y);
         constexpr float kSlack = 1e-3f;  // pixels lost to float arithmetic
         return shorter >= want - kSlack ? 0 : r.fail("at least " + r.w[3] + " px", px(shorter) + " px (" + px(size.x) + "x" + px(size.y) + ")");
     }},
    {"timescale", 3, 3, false,
     [](Run& r) {
         float f = 0;
         if (!number(r.w[2], f)) return r.badNumber(2);
         float is = r.engine().timeScale;
         return std::abs(is - f) < 1e-6f ? 0 : r.fail("time scale " + r.w[2], fmt(is));
     }},
    {"ad", 3, 3, false,
     [](Run& r) {
         if (r.w[2] != "showing" && r.w[2] != "none") return r.unusable("expected showing or none");
         if (!r.s.hooks_->adShowing) return r.unusable("not available yet");
         bool showing = r.s.hooks_->adShowing();
         return showing == (r.w[2] == "showing") ? 0 : r.fail("advert " + r.w[2], showing ? "showing" : "none");
     }},
    {"quit", 2, 2, false,
     [](Run& r) { return r.engine().quitRequested() ? 0 : r.fail("the game asked to quit", "still running"); }},
};

}  // namespace spk
