#include "runner/scenario.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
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
        if (ch == '"') quoted = !quoted, any = true;
        if (!quoted && (ch == ' ' || ch == '\t')) {
            if (any) words.push_back(cur);
            cur.clear();
            any = false;
            continue;
        }
        if (ch != '\r') cur += ch, any = true;
    }
    if (any) words.push_back(cur);
    unclosed = quoted;
    return words;
}

// "Name" or Name -> Name.
std::string unquote(const std::string& w) {
    if (w.size() >= 2 && w.front() == '"' && w.back() == '"') return w.substr(1, w.size() - 2);
    return w;
}

bool number(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out);
}

bool point(const std::string& s, Vec2& out) {
    auto comma = s.find(',');
    return comma != std::string::npos && number(s.substr(0, comma), out.x) && number(s.substr(comma + 1), out.y);
}

std::string fmt(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string fmt(Vec3 v) { return fmt(v.x) + "," + fmt(v.y); }

// Commands and the number of words they take (command word included): min, max.
const std::map<std::string, std::pair<int, int>>& arity() {
    static const std::map<std::string, std::pair<int, int>> a = {
        {"start", {2, 2}},  {"wait", {2, 2}},    {"frames", {2, 2}}, {"down", {2, 2}},
        {"move", {2, 3}},   {"circle", {5, 5}},  {"up", {1, 1}},     {"tap", {2, 2}},
        {"click", {2, 3}},  {"key", {2, 2}},     {"network", {2, 2}}, {"ads", {2, 2}},
        {"ad", {2, 2}},     {"setting", {3, 3}}, {"expect", {2, 5}}, {"shot", {2, 2}},
        {"include", {2, 2}},
    };
    return a;
}

const std::map<std::string, std::pair<int, int>>& expectArity() {
    static const std::map<std::string, std::pair<int, int>> a = {
        {"scene", {3, 3}},    {"log", {3, 3}},     {"nolog", {3, 3}},        {"setting", {4, 4}},
        {"active", {4, 4}},   {"visible", {4, 4}}, {"collider", {4, 4}},     {"interactable", {4, 4}},
        {"text", {4, 4}},     {"pos", {4, 5}},     {"alpha", {4, 5}},        {"timescale", {3, 3}},
        {"ad", {3, 3}},       {"quit", {2, 2}},
    };
    return a;
}

}  // namespace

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
    std::ifstream in(file);
    if (!in) {
        error = "cannot be read";
        return false;
    }
    return parse(in, error, file.parent_path());
}

// An included file's commands run in its place; each keeps the including line
// for messages and names its own file and line in its text.
bool Scenario::include(const std::string& path, const std::filesystem::path& dir, std::string& error) {
    constexpr int kMaxDepth = 8;
    if (depth_ >= kMaxDepth) {
        error = "includes nested more than " + std::to_string(kMaxDepth) + " deep";
        return false;
    }
    std::filesystem::path file = dir / unquote(path);
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    Scenario inner;
    inner.depth_ = depth_ + 1;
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

bool Scenario::parse(std::istream& in, std::string& error, const std::filesystem::path& dir) {
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        bool unclosed = false;
        std::string body = line;
        // A '#' outside quotes starts a comment.
        bool quoted = false;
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
        auto a = arity().find(words[0]);
        if (a == arity().end()) return fail("unknown command \"" + words[0] + "\"");
        int count = static_cast<int>(words.size());
        if (count < a->second.first || count > a->second.second) return fail(words[0] + ": wrong number of arguments");
        if (words[0] == "expect") {
            auto e = expectArity().find(words[1]);
            if (e == expectArity().end()) return fail("unknown expectation \"" + words[1] + "\"");
            if (count < e->second.first || count > e->second.second)
                return fail("expect " + words[1] + ": wrong number of arguments");
        }
        if (words[0] == "start" && !commands_.empty())
            for (auto& c : commands_)
                if (c.words[0] != "setting" && c.words[0] != "network" && c.words[0] != "ads")
                    return fail("start must be the first command");
        if (words[0] == "include") {
            size_t first = commands_.size();
            std::string why;
            if (!include(words[1], dir, why)) return fail(why);
            for (size_t i = first; i < commands_.size(); ++i) commands_[i].line = n;
            continue;
        }
        std::string text = line.substr(0, body.size());
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.pop_back();
        commands_.push_back({n, text, std::move(words)});
    }
    return true;
}

void Scenario::frame(bool wentDown, bool wentUp, bool back) {
    if (engine_->quitRequested() || engine_->fatalError()) return;
    FrameInput in;
    in.pointer = pointer_;
    in.pointer.wentDown = wentDown;
    in.pointer.wentUp = wentUp;
    in.back = back;
    if (hooks_->beforeFrame) hooks_->beforeFrame();
    engine_->frame(kStep, in);
    if (hooks_->afterFrame) hooks_->afterFrame(kStep);
}

bool Scenario::boot(int scene) {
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
    for (size_t i = 0; i < word.size(); ++i) {
        if (word[i] == '"') quoted = !quoted;
        if (word[i] == '^' && !quoted) {
            Vec2 t, anchor;
            if (!target(word.substr(0, i), t, error) || !target(word.substr(i + 1), anchor, error)) return false;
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
    if (!name.empty() && name[0] == '"') {
        auto close = name.find('"', 1);
        shift = name.substr(close + 1);
        name = name.substr(1, close - 1);
    } else if (auto plus = name.rfind('+'); plus != std::string::npos && point(name.substr(plus + 1), p)) {
        shift = name.substr(plus);
        name = name.substr(0, plus);
    }
    Vec2 offset;
    if (!shift.empty() && (shift[0] != '+' || !point(shift.substr(1), offset)))
        return error = "bad target \"" + word + "\"", false;
    GameObject* o = engine_->find(name);
    if (!o) return error = "no object named \"" + name + "\"", false;
    if (auto r = engine_->widgetScreenRect(*o)) p = engine_->screenToWorld(r->center());
    else p = o->position().xy();
    screen = engine_->worldToScreen(p + offset);
    return true;
}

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
    return *status_;
}

void Scenario::begin(Engine& engine, const ScenarioHooks& hooks) {
    engine_ = &engine;
    hooks_ = &hooks;
    current_ = 0;
    ahead_ = {};
    status_.reset();
}

void Scenario::watch(Engine& engine, const ScenarioHooks& hooks) {
    begin(engine, hooks);
    booted_ = true;
}

void Scenario::ahead(long count, std::function<void(long)> play) {
    ahead_.next = 0;
    ahead_.count = count;
    ahead_.play = std::move(play);
}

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
        if (current_ == commands_.size()) return finish(0);
        if (int status = execute(commands_[current_]); status != 0) return finish(status);
    }
    if (ahead_.next < ahead_.count) return true;
    const Command& c = commands_[current_++];
    if (engine_->fatalError()) return finish(unusable(c, "the game stopped: " + *engine_->fatalError()));
    return true;
}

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
    const auto& w = c.words;
    const std::string& cmd = w[0];
    std::string err;
    float f = 0;
    auto needBoot = [&] { return boot(0); };

    // Commands that only set the outside world may come before the boot.
    if (cmd == "setting") {
        if (!number(w[2], f) || f != std::floor(f)) return unusable(c, "bad number \"" + w[2] + "\"");
        engine_->settings().set(unquote(w[1]), static_cast<int>(f));
        return 0;
    }
    if (cmd == "network") {
        if (w[1] != "on" && w[1] != "off") return unusable(c, "expected on or off");
        if (!hooks_->network) return unusable(c, "not available yet");
        hooks_->network(w[1] == "on");
        return 0;
    }
    if (cmd == "ads") {
        if (w[1] != "fill" && w[1] != "nofill" && w[1] != "slow" && w[1] != "failshow")
            return unusable(c, "expected fill, nofill, slow or failshow");
        if (!hooks_->ads) return unusable(c, "not available yet");
        hooks_->ads(w[1]);
        return 0;
    }
    if (cmd == "start") {
        if (!number(w[1], f) || f < 0 || f != std::floor(f) || f >= static_cast<float>(engine_->catalogue().size()))
            return unusable(c, "no scene number " + w[1]);
        return boot(static_cast<int>(f)) ? 0 : unusable(c, "the game stopped: " + engine_->fatalError().value_or(""));
    }
    if (!needBoot()) return unusable(c, "the game stopped: " + engine_->fatalError().value_or(""));

    if (cmd == "wait" || cmd == "frames") {
        if (!number(w[1], f) || f < 0) return unusable(c, "bad number \"" + w[1] + "\"");
        ahead(cmd == "wait" ? std::lround(f / kStep) : std::lround(f), [this](long) { frame(); });
        return 0;
    }
    if (cmd == "down" || cmd == "tap") {
        Vec2 s;
        if (!target(w[1], s, err)) return unusable(c, err);
        pointer_.screen = s;
        pointer_.held = true;
        frame(true);
        if (cmd == "tap") {
            frame();
            pointer_.held = false;
            frame(false, true);
        }
        return 0;
    }
    if (cmd == "move") {
        Vec2 to;
        if (!target(w[1], to, err)) return unusable(c, err);
        float secs = 0;
        if (w.size() == 3 && (!number(w[2], secs) || secs < 0)) return unusable(c, "bad number \"" + w[2] + "\"");
        long n = std::max(1L, std::lround(secs / kStep));
        ahead(n, [this, from = pointer_.screen, to, n](long i) {
            pointer_.screen = from + (to - from) * (static_cast<float>(i + 1) / n);
            frame();
        });
        return 0;
    }
    if (cmd == "circle") {
        Vec2 centre;
        float radius = 0, turns = 0, secs = 0;
        if (!target(w[1], centre, err)) return unusable(c, err);
        if (!number(w[2], radius) || !number(w[3], turns) || !number(w[4], secs) || secs < 0)
            return unusable(c, "expected circle T R TURNS S");
        Vec2 cw = engine_->screenToWorld(centre);
        long n = std::max(1L, std::lround(secs / kStep));
        pointer_.held = true;
        ahead(n + 1, [this, cw, radius, turns, n](long i) {
            float a = 2 * kPi * turns * static_cast<float>(i) / n;
            pointer_.screen = engine_->worldToScreen(cw + Vec2{std::cos(a), std::sin(a)} * radius);
            frame();
        });
        return 0;
    }
    if (cmd == "up") {
        pointer_.held = false;
        frame(false, true);
        return 0;
    }
    if (cmd == "key") {
        if (w[1] != "back") return unusable(c, "unknown key \"" + w[1] + "\"");
        frame(false, false, true);
        return 0;
    }
    if (cmd == "click") {
        std::string name = unquote(w[1]);
        std::optional<int> arg;
        if (w.size() == 3) {
            if (!number(w[2], f)) return unusable(c, "bad number \"" + w[2] + "\"");
            arg = static_cast<int>(f);
        }
        // The first button of that name that a finger could press now.
        std::optional<Vec2> at;
        for (auto* o : engine_->findAll(name)) {
            auto* b = o->get<Button>();
            auto* img = o->get<Image>();
            if (!b || !b->live() || !b->interactable || !o->activeInHierarchy() || (img && !img->live())) continue;
            if (arg) {
                bool bound = false;
                for (auto& bind : b->onClick) bound |= bind.arg == arg;
                if (!bound) continue;
            }
            if (auto r = engine_->widgetScreenRect(*o)) {
                at = r->center();
                break;
            }
        }
        if (at) {
            pointer_.screen = *at;
            pointer_.held = true;
            frame(true);
            pointer_.held = false;
            frame(false, true);
        } else {
            frame();
            frame();
        }
        return 0;
    }
    if (cmd == "ad") {
        if (w[1] != "close" && w[1] != "reward") return unusable(c, "expected close or reward");
        auto& hook = w[1] == "close" ? hooks_->adClose : hooks_->adReward;
        if (!hook) return unusable(c, "not available yet");
        if (!hook()) return fail(c, "a full-screen advert showing", "none");
        frame();
        return 0;
    }
    if (cmd == "shot") {
        if (hooks_->screenshots.empty()) return 0;  // pictures only where asked for
        if (!hooks_->renderer) return unusable(c, "not available yet");
        hooks_->renderer->draw(engine_->drawList());
        std::string path = (hooks_->screenshots / (unquote(w[1]) + ".png")).string();
        if (!hooks_->renderer->savePng(path, err)) return unusable(c, err);
        return 0;
    }

    // Expectations.
    const std::string& what = w[1];
    auto object = [&](GameObject*& o) {
        o = engine_->find(unquote(w[2]));
        return o != nullptr;
    };
    auto boolean = [&](const std::string& s, bool& out) {
        if (s != "true" && s != "false") return false;
        out = s == "true";
        return true;
    };
    auto tf = [](bool b) { return std::string(b ? "true" : "false"); };
    GameObject* o = nullptr;

    if (what == "scene") {
        const Scene& s = engine_->scene();
        bool ok = number(w[2], f) ? s.number == static_cast<int>(f) : s.name == unquote(w[2]);
        return ok ? 0 : fail(c, "scene " + w[2], "scene " + std::to_string(s.number) + " \"" + s.name + "\"");
    }
    if (what == "log" || what == "nolog") {
        std::string text = unquote(w[2]);
        const auto& lines = Log::lines();
        for (size_t i = logCursor_; i < lines.size(); ++i)
            if (lines[i].text == text) {
                if (what == "nolog") return fail(c, "no log line \"" + text + "\"", Log::format(lines[i]));
                logCursor_ = i + 1;
                return 0;
            }
        return what == "nolog" ? 0 : fail(c, "a log line \"" + text + "\"", "none since the last one expected");
    }
    if (what == "setting") {
        if (!number(w[3], f)) return unusable(c, "bad number \"" + w[3] + "\"");
        int v = engine_->settings().get(unquote(w[2]));
        return v == static_cast<int>(f) ? 0 : fail(c, unquote(w[2]) + " = " + w[3], std::to_string(v));
    }
    if (what == "timescale") {
        if (!number(w[2], f)) return unusable(c, "bad number \"" + w[2] + "\"");
        return std::abs(engine_->timeScale - f) < 1e-6f ? 0 : fail(c, "time scale " + w[2], fmt(engine_->timeScale));
    }
    if (what == "quit") return engine_->quitRequested() ? 0 : fail(c, "the game asked to quit", "still running");
    if (what == "ad") {
        if (w[2] != "showing" && w[2] != "none") return unusable(c, "expected showing or none");
        if (!hooks_->adShowing) return unusable(c, "not available yet");
        bool showing = hooks_->adShowing();
        return showing == (w[2] == "showing") ? 0 : fail(c, "advert " + w[2], showing ? "showing" : "none");
    }

    if (!object(o)) return unusable(c, "no object named \"" + unquote(w[2]) + "\"");
    if (what == "active" || what == "visible" || what == "collider" || what == "interactable") {
        bool want = false, is = false;
        if (!boolean(w[3], want)) return unusable(c, "expected true or false");
        if (what == "active") {
            is = o->activeInHierarchy();
        } else if (what == "visible") {
            auto* s = o->get<Sprite>();
            auto* i = o->get<Image>();
            is = o->activeInHierarchy() && ((s && s->enabled) || (i && i->enabled));
        } else if (what == "collider") {
            auto* c2 = o->get<BoxCollider2D>();
            auto* c3 = o->get<BoxCollider3D>();
            is = (c2 && c2->enabled) || (c3 && c3->enabled);
        } else {
            auto* b = o->get<Button>();
            is = b && b->enabled && b->interactable;
        }
        return is == want ? 0 : fail(c, what + " " + w[3], tf(is));
    }
    if (what == "text") {
        auto* t = o->get<Text>();
        std::string want = unquote(w[3]);
        std::string is = t ? t->text : "(no text)";
        return t && is == want ? 0 : fail(c, "\"" + want + "\"", "\"" + is + "\"");
    }
    if (what == "pos") {
        Vec2 want;
        float tol = 0.01f;
        if (!point(w[3], want) || (w.size() == 5 && !number(w[4], tol))) return unusable(c, "expected x,y [TOL]");
        Vec3 is = o->position();
        bool ok = std::abs(is.x - want.x) <= tol && std::abs(is.y - want.y) <= tol;
        return ok ? 0 : fail(c, w[3], fmt(is));
    }
    if (what == "alpha") {
        float want = 0, tol = 0.001f;
        if (!number(w[3], want) || (w.size() == 5 && !number(w[4], tol))) return unusable(c, "expected A [TOL]");
        auto* s = o->get<Sprite>();
        auto* i = o->get<Image>();
        if (!s && !i) return fail(c, "alpha " + w[3], "no sprite");
        float is = s ? s->color.a : i->color.a;
        return std::abs(is - want) <= tol ? 0 : fail(c, "alpha " + w[3], fmt(is));
    }
    return unusable(c, "unknown expectation");
}

}  // namespace spk
