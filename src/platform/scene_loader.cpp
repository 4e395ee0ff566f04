#include "platform/scene_loader.h"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <set>

#include "platform/easing.h"
#include "platform/engine.h"
#include "platform/scene.h"

namespace spk {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::string quote(const std::string& s) { return "\"" + s + "\""; }

// The line and column of a byte offset, for syntax errors.
std::string lineColumn(const std::string& text, size_t offset) {
    size_t line = 1, col = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') ++line, col = 1;
        else ++col;
    }
    return "line " + std::to_string(line) + " column " + std::to_string(col);
}

// Where `text` nests deeper than SceneLimits::kDepth, or npos. Checked before
// parsing, so that nothing that walks the document recurses too deep.
size_t tooDeep(const std::string& text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > SceneLimits::kDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string::npos;
}

// The library's document builder, keeping the place and reason of any fault
// (a syntax error, a number too large for a double) instead of throwing one
// that does not say where.
struct DocumentBuilder : nlohmann::detail::json_sax_dom_parser<json> {
    explicit DocumentBuilder(json& doc) : json_sax_dom_parser(doc, false) {}
    template <class Exception>
    bool parse_error(size_t at, const std::string&, const Exception& e) {
        std::string msg = e.what();
        msg = msg.substr(msg.find("] ") + 2);  // the library's own prefix
        if (msg.starts_with("parse error")) msg = "syntax error: " + msg.substr(msg.find(": ") + 2);
        fault = lineColumn(text, at ? at - 1 : 0) + ": " + msg;
        return false;
    }
    std::string text, fault;
};

// The JSON document in `file`; a SceneError "<what> <file>: ..." when it
// cannot be read, is too large or too deep, or does not parse, with the line
// and column of the fault.
json readJson(const fs::path& file, const std::string& what) {
    std::string prefix = what + " " + file.string() + ": ";
    std::error_code ec;
    // Only a regular file: opening a FIFO would wait for a writer.
    if (!fs::is_regular_file(file, ec)) throw SceneError(prefix + "cannot be read");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SceneError(prefix + "cannot be read");
    json doc;
    DocumentBuilder builder(doc);
    builder.text.resize(SceneLimits::kFileBytes + 1);
    in.read(builder.text.data(), static_cast<std::streamsize>(builder.text.size()));
    builder.text.resize(static_cast<size_t>(in.gcount()));
    if (in.bad()) throw SceneError(prefix + "cannot be read");
    if (builder.text.size() > SceneLimits::kFileBytes)
        throw SceneError(prefix + "larger than " + std::to_string(SceneLimits::kFileBytes) + " bytes");
    if (size_t at = tooDeep(builder.text); at != std::string::npos)
        throw SceneError(prefix + lineColumn(builder.text, at) + ": nested deeper than " +
                         std::to_string(SceneLimits::kDepth) + " levels");
    if (!json::sax_parse(builder.text, &builder)) throw SceneError(prefix + builder.fault);
    return doc;
}

bool nonNegative(float v) { return v >= 0; }
bool nonNegative(Vec2 v) { return v.x >= 0 && v.y >= 0; }
bool nonNegative(Vec3 v) { return v.x >= 0 && v.y >= 0 && v.z >= 0; }

// A size: a number or numbers, none negative.
template <class T>
void readSize(FieldReader& r, const json& j, T& out) {
    r.read(j, out);
    if (!nonNegative(out)) throw FieldError("a size cannot be negative");
}

// The scene-file key of each kind of component, to name a missing one.
const char* sceneKey(Kind k) {
    static constexpr const char* kKeys[] = {"sprite", "mesh", "collider2d", "collider3d", "body", "sounds", "particles",
                                            "animator", "canvas", "widget", "image", "text", "button", "scripts"};
    return kKeys[static_cast<int>(k)];
}

}  // namespace

// --- Field values ------------------------------------------------------------

void FieldReader::read(const json& j, float& out) {
    if (!j.is_number()) throw FieldError("expected a number");
    double v = j.get<double>();
    if (!(std::abs(v) <= std::numeric_limits<float>::max())) throw FieldError("number out of range");
    out = static_cast<float>(v);
}
void FieldReader::read(const json& j, int& out) {
    if (!j.is_number_integer()) throw FieldError("expected an integer");
    if (j < std::numeric_limits<int>::min() || j > std::numeric_limits<int>::max())
        throw FieldError("integer out of range");
    out = j.get<int>();
}
void FieldReader::read(const json& j, bool& out) {
    if (!j.is_boolean()) throw FieldError("expected true or false");
    out = j.get<bool>();
}
void FieldReader::read(const json& j, std::string& out) {
    if (!j.is_string()) throw FieldError("expected a string");
    if (j.get_ref<const std::string&>().size() > SceneLimits::kStringBytes)
        throw FieldError("longer than " + std::to_string(SceneLimits::kStringBytes) + " bytes");
    out = j.get<std::string>();
}
void FieldReader::read(const json& j, Vec2& out) {
    if (!j.is_array() || j.size() != 2) throw FieldError("expected [x, y]");
    read(j[0], out.x);
    read(j[1], out.y);
}
void FieldReader::read(const json& j, Vec3& out) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) throw FieldError("expected [x, y] or [x, y, z]");
    out.z = 0;
    for (size_t i = 0; i < j.size(); ++i) read(j[i], i == 0 ? out.x : i == 1 ? out.y : out.z);
}
void FieldReader::read(const json& j, Color& out) {
    // "#rrggbb" or "#rrggbbaa"
    auto bad = [] { return FieldError("expected a colour \"#rrggbb\" or \"#rrggbbaa\""); };
    if (!j.is_string()) throw bad();
    std::string s = j.get<std::string>();
    if (s.size() != 7 && s.size() != 9) throw bad();
    if (s[0] != '#') throw bad();
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
        int v = 0;
        for (size_t d = i; d < i + 2; ++d) {
            char ch = static_cast<char>(std::tolower(static_cast<unsigned char>(s[d])));
            int digit = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : -1;
            if (digit < 0) throw bad();
            v = v * 16 + digit;
        }
        c[k] = static_cast<float>(v) / 255.0f;
    }
    out = {c[0], c[1], c[2], c[3]};
}
void FieldReader::read(const json& j, Picture& out) {
    read(j, out.path);
    if (std::string why = assetProblem_(out.path); !why.empty()) throw FieldError(why);
}
void FieldReader::read(const json& j, Sound& out) {
    read(j, out.path);
    if (std::string why = assetProblem_(out.path); !why.empty()) throw FieldError(why);
}
void FieldReader::readRef(const json& j, ObjectRef& out, int* index, std::optional<Kind> kind) {
    const json* name = &j;
    if (j.is_object() && j.contains("object")) {
        name = &j["object"];
        for (auto& [k, v] : j.items())
            if (k == "index" && index) read(v, *index);
            else if (k != "object") throw FieldError("unknown field " + quote(k));
    }
    if (!name->is_string()) throw FieldError("expected an object name");
    read(*name, out.name);
    refs_.push_back({&out, kind, index ? *index : 0});
}

std::vector<CatalogueEntry> readCatalogue(const fs::path& file) {
    json doc = readJson(file, "scene catalogue");
    if (!doc.is_array()) throw SceneError("scene catalogue " + file.string() + ": expected a list of scenes");
    std::vector<CatalogueEntry> out;
    for (size_t i = 0; i < doc.size(); ++i) {
        const json& e = doc[i];
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("file") ||
            !e["file"].is_string())
            throw SceneError("scene catalogue " + file.string() + ": entry " + std::to_string(i) +
                             ": expected {\"name\": ..., \"file\": ...}");
        out.push_back({e["name"].get<std::string>(), e["file"].get<std::string>()});
    }
    return out;
}

// --- Files -------------------------------------------------------------------

SceneLoader::SceneLoader(Engine& engine, fs::path file)
    : engine_(engine), file_(std::move(file)), reader_([this](const std::string& p) { return assetProblem(p); }) {}

std::string SceneLoader::assetProblem(const std::string& path) {
    auto [it, fresh] = assetProblems_.try_emplace(path);
    if (fresh) {
        std::error_code ec;
        fs::path full = engine_.assets() / path;
        if (path.empty() || path.find("..") != std::string::npos || !fs::is_regular_file(full, ec))
            it->second = "missing asset " + quote(path);
        else if (auto& check = engine_.config().assetCheck; check)
            it->second = check(path);
    }
    return it->second;
}

void SceneLoader::fail(const std::string& where, const std::string& what) const {
    throw SceneError("scene file " + file_.string() + ": " + where + ": " + what);
}

std::unique_ptr<Scene> SceneLoader::load(const std::string& name, int number) {
    json doc = readJson(file_, "scene file");
    if (!doc.is_object()) fail("top level", "expected an object");
    for (auto& [k, v] : doc.items())
        if (k != "camera" && k != "objects" && k != "templates") fail("top level", "unknown field " + quote(k));

    auto scene = std::make_unique<Scene>(name, number);
    scene->file = file_.string();
    if (doc.contains("camera")) {
        const json& c = doc["camera"];
        if (!c.is_object()) fail("camera", "expected an object");
        for (auto& [k, v] : c.items()) {
            try {
                if (k == "position") reader_.read(v, scene->camera.position);
                else if (k == "size") readSize(reader_, v, scene->camera.size);
                else if (k == "aspect") reader_.read(v, scene->camera.aspect);
                else if (k == "background") reader_.read(v, scene->camera.background);
                else fail("camera", "unknown field " + quote(k));
            } catch (const FieldError& e) {
                fail("camera: field " + quote(k), e.what());
            }
        }
    }
    try {
        auto list = [&](const char* key) -> const json& {
            static const json empty = json::array();
            if (!doc.contains(key)) return empty;
            if (!doc[key].is_array()) fail(key, "expected a list of objects");
            return doc[key];
        };
        for (auto& o : list("objects")) build(o, *scene, nullptr, "");
        for (auto& t : list("templates")) {
            GameObject& g = build(t, *scene, nullptr, "");
            std::erase(scene->roots_, &g);
            auto mark = [](GameObject& x) { x.template_ = true; };
            Scene::walkFrom(g, mark);
            scene->templates_.push_back(&g);
            scene->templateData_[&g] = std::make_unique<json>(t);
        }
        resolve(*scene);
    } catch (...) {
        // Nothing of a refused file stays registered.
        for (auto& [o, path] : objects_) engine_.unregisterObject(*o);
        throw;
    }
    return scene;
}

GameObject& SceneLoader::buildInstance(const json& data, Scene& scene) {
    GameObject& o = build(data, scene, nullptr, "");
    // A copy made during play also reaches the running scene's objects.
    auto known = [&](const std::string& name) {
        if (!local_.count(name)) local_[name] = engine_.find(name);
    };
    for (auto& r : refs_) known(r.ref->name);
    for (auto& [s, where] : scripts_)
        for (const std::string& name : s->looksUp()) known(name);
    resolve(scene);
    return o;
}

// --- Objects -----------------------------------------------------------------

GameObject& SceneLoader::build(const json& j, Scene& scene, GameObject* parent, const std::string& path) {
    std::string where = path.empty() ? "object" : "object under " + quote(path);
    if (!j.is_object()) fail(where, "expected an object");
    if (!j.contains("name")) fail(where, "field \"name\": expected a string");
    std::string name;
    try {
        reader_.read(j["name"], name);
    } catch (const FieldError& e) {
        fail(where + ": field \"name\"", e.what());
    }
    where = "object " + quote(name);
    if (objects_.size() == SceneLimits::kObjects)
        fail(where, "more than " + std::to_string(SceneLimits::kObjects) + " objects in one file");

    auto owned = engine_.newObject(name, scene);
    GameObject& o = *owned;
    scene.owned_.push_back(std::move(owned));
    o.parent_ = parent;
    (parent ? parent->children_ : scene.roots_).push_back(&o);
    objects_.push_back({&o, path});
    local_.try_emplace(name, &o);

    static const std::set<std::string> kKeys = {
        "name", "tag", "active", "position", "rotation", "scale", "sprite", "mesh", "collider2d",
        "collider3d", "body", "sounds", "particles", "animator", "canvas", "widget", "image", "text",
        "button", "scripts", "children"};
    for (auto& [k, v] : j.items())
        if (!kKeys.count(k)) fail(where, "unknown field " + quote(k));

    auto field = [&](const char* key, auto& out) {
        if (!j.contains(key)) return;
        try {
            reader_.read(j[key], out);
        } catch (const FieldError& e) {
            fail(where + ": field " + quote(key), e.what());
        }
    };
    field("tag", o.tag);
    field("active", o.active_);
    field("position", o.localPosition);
    if (j.contains("rotation")) {
        if (j["rotation"].is_number()) field("rotation", o.localEuler.z);
        else field("rotation", o.localEuler);
    }
    if (j.contains("scale")) {
        if (j["scale"].is_number()) {
            field("scale", o.localScale.x);
            o.localScale = {o.localScale.x, o.localScale.x, 1};
        } else {
            field("scale", o.localScale);
            if (j["scale"].size() == 2) o.localScale.z = 1;
        }
    }
    readComponents(j, o, where);
    readScripts(j, o, where);
    if (j.contains("children")) {
        if (!j["children"].is_array()) fail(where + ": field \"children\"", "expected a list of objects");
        std::string childPath = path.empty() ? name : path + "/" + name;
        for (auto& c : j["children"]) build(c, scene, &o, childPath);
    }
    return o;
}

void SceneLoader::readComponents(const json& j, GameObject& o, const std::string& where) {
    // Reads one component's keys; every key must be known.
    auto section = [&](const char* name, const json& c, std::initializer_list<const char*> keys, auto&& readKey) {
        std::string at = where + ": field " + quote(name);
        if (!c.is_object()) fail(at, "expected an object");
        for (auto& item : c.items()) {
            const std::string& k = item.key();
            const json& v = item.value();
            if (std::find_if(keys.begin(), keys.end(), [&](const char* x) { return k == x; }) == keys.end())
                fail(at, "unknown field " + quote(k));
            try {
                readKey(k, v);
            } catch (const FieldError& e) {
                fail(where + ": field " + quote(std::string(name) + "." + k), e.what());
            }
        }
    };
    auto& r = reader_;

    if (j.contains("sprite")) {
        auto& s = o.add<Sprite>();
        section("sprite", j["sprite"], {"art", "color", "order", "flip", "size", "border", "pivot", "enabled"},
                [&](const std::string& k, const json& v) {
                    if (k == "art") r.read(v, s.picture);
                    else if (k == "color") r.read(v, s.color);
                    else if (k == "order") r.read(v, s.order);
                    else if (k == "flip") r.read(v, s.flipX);
                    else if (k == "size") readSize(r, v, s.size);
                    else if (k == "border") r.read(v, s.border);
                    else if (k == "pivot") r.read(v, s.pivot);
                    else r.read(v, s.enabled);
                });
    }
    if (j.contains("mesh")) {
        auto& m = o.add<MeshSprite>();
        section("mesh", j["mesh"], {"art", "order", "size", "enabled"}, [&](const std::string& k, const json& v) {
            if (k == "art") r.read(v, m.picture);
            else if (k == "order") r.read(v, m.order);
            else if (k == "size") readSize(r, v, m.size);
            else r.read(v, m.enabled);
        });
    }
    if (j.contains("collider2d")) {
        auto& c = o.add<BoxCollider2D>();
        if (auto* s = o.get<Sprite>()) c.size = s->size;  // fitted to the sprite unless sized
        section("collider2d", j["collider2d"], {"size", "offset", "trigger", "enabled", "order"},
                [&](const std::string& k, const json& v) {
                    if (k == "size") readSize(r, v, c.size);
                    else if (k == "offset") r.read(v, c.offset);
                    else if (k == "trigger") r.read(v, c.trigger);
                    else if (k == "enabled") r.read(v, c.enabled);
                    else r.read(v, c.order.emplace());
                });
    }
    if (j.contains("collider3d")) {
        auto& c = o.add<BoxCollider3D>();
        if (auto* s = o.get<Sprite>()) c.size = {s->size.x, s->size.y, 1};
        section("collider3d", j["collider3d"], {"size", "center", "enabled", "order"},
                [&](const std::string& k, const json& v) {
                    if (k == "size") readSize(r, v, c.size);
                    else if (k == "center") r.read(v, c.center);
                    else if (k == "enabled") r.read(v, c.enabled);
                    else r.read(v, c.order.emplace());
                });
    }
    if (j.contains("body")) {
        auto& b = o.add<RigidBody2D>();
        section("body", j["body"], {"gravity", "enabled"}, [&](const std::string& k, const json& v) {
            if (k == "gravity") r.read(v, b.gravityScale);
            else r.read(v, b.enabled);
        });
    }
    if (j.contains("sounds")) {
        if (!j["sounds"].is_array()) fail(where + ": field \"sounds\"", "expected a list");
        for (auto& sj : j["sounds"]) {
            auto& s = o.add<SoundSource>();
            section("sounds", sj, {"clip", "volume", "loop", "playOnAwake", "enabled"},
                    [&](const std::string& k, const json& v) {
                        if (k == "clip") r.read(v, s.clip);
                        else if (k == "volume") r.read(v, s.volume);
                        else if (k == "loop") r.read(v, s.loop);
                        else if (k == "playOnAwake") r.read(v, s.playOnAwake);
                        else r.read(v, s.enabled);
                    });
        }
    }
    if (j.contains("particles")) {
        auto& p = o.add<ParticleEmitter>();
        section("particles", j["particles"],
                {"art", "count", "lifetime", "speed", "size", "gravity", "spread", "colors", "order", "playOnAwake", "enabled"},
                [&](const std::string& k, const json& v) {
                    Vec2 range;
                    if (k == "art") r.read(v, p.picture);
                    else if (k == "count") {
                        r.read(v, p.count);
                        if (p.count < 0 || p.count > SceneLimits::kParticles)
                            throw FieldError("expected 0 to " + std::to_string(SceneLimits::kParticles) + " particles");
                    } else if (k == "lifetime") r.read(v, p.lifetime);
                    else if (k == "speed") r.read(v, range), p.speedMin = range.x, p.speedMax = range.y;
                    else if (k == "size") readSize(r, v, range), p.sizeMin = range.x, p.sizeMax = range.y;
                    else if (k == "gravity") r.read(v, p.gravity);
                    else if (k == "spread") r.read(v, p.spread);
                    else if (k == "colors") r.read(v, p.colors);
                    else if (k == "order") r.read(v, p.order);
                    else if (k == "playOnAwake") r.read(v, p.playOnAwake);
                    else r.read(v, p.enabled);
                });
        if (p.colors.empty()) p.colors.push_back({});
    }
    if (j.contains("animator")) {
        auto& a = o.add<Animator>();
        section("animator", j["animator"], {"enabled", "default", "states", "transitions", "flags"},
                [&](const std::string& k, const json& v) {
                    if (k == "enabled") r.read(v, a.enabled);
                    else if (k == "default") r.read(v, a.defaultState);
                    else if (k == "flags") {
                        if (!v.is_object()) throw FieldError("expected an object of flags");
                        for (auto& [f, b] : v.items()) r.read(b, a.flags[f]);
                    } else if (k == "transitions") {
                        if (!v.is_array()) throw FieldError("expected a list");
                        for (auto& t : v) {
                            Animator::Transition tr;
                            if (!t.is_object() || !t.contains("flag") || !t.contains("to"))
                                throw FieldError("a transition needs \"flag\" and \"to\"");
                            r.read(t["flag"], tr.flag);
                            r.read(t["to"], tr.to);
                            if (t.contains("value")) r.read(t["value"], tr.value);
                            a.transitions.push_back(tr);
                        }
                    } else {
                        if (!v.is_object()) throw FieldError("expected an object of states");
                        for (auto& [sname, sj] : v.items()) {
                            Animator::Clip clip;
                            if (!sj.is_object()) throw FieldError("state " + quote(sname) + ": expected an object");
                            if (sj.contains("length")) r.read(sj["length"], clip.length);
                            if (sj.contains("loop")) r.read(sj["loop"], clip.loop);
                            if (sj.contains("keys")) {
                                if (!sj["keys"].is_array()) throw FieldError("state " + quote(sname) + ": expected keys");
                                for (auto& kj : sj["keys"]) {
                                    Animator::Key key;
                                    if (!kj.is_object()) throw FieldError("state " + quote(sname) + ": bad key");
                                    if (kj.contains("t")) r.read(kj["t"], key.time);
                                    if (kj.contains("scale")) r.read(kj["scale"], key.scale.emplace());
                                    if (kj.contains("position")) r.read(kj["position"], key.position.emplace());
                                    if (kj.contains("rotation")) r.read(kj["rotation"], key.euler.emplace());
                                    if (kj.contains("alpha")) r.read(kj["alpha"], key.alpha.emplace());
                                    if (kj.contains("active")) r.read(kj["active"], key.active.emplace());
                                    clip.keys.push_back(key);
                                }
                            }
                            a.states[sname] = std::move(clip);
                        }
                    }
                });
        if (!a.defaultState.empty() && !a.states.count(a.defaultState))
            fail(where + ": field \"animator.default\"", "no state " + quote(a.defaultState));
        for (auto& t : a.transitions)
            if (!a.states.count(t.to)) fail(where + ": field \"animator.transitions\"", "no state " + quote(t.to));
    }
    if (j.contains("canvas")) {
        auto& c = o.add<Canvas>();
        section("canvas", j["canvas"], {"reference", "order"}, [&](const std::string& k, const json& v) {
            if (k == "reference") r.read(v, c.reference);
            else r.read(v, c.order);
        });
    }
    auto bindings = [&](const json& v, std::vector<Binding>& list) {
        if (!v.is_array()) throw FieldError("expected a list of bindings");
        for (auto& bj : v) {
            Binding bind;
            if (!bj.is_object() || !bj.contains("object") || !bj.contains("op"))
                throw FieldError("a binding needs \"object\" and \"op\"");
            for (auto& [bk, bv] : bj.items()) {
                if (bk == "object") r.read(bv, bind.object);
                else if (bk == "script") r.read(bv, bind.script);
                else if (bk == "op") r.read(bv, bind.op);
                else if (bk == "arg") r.read(bv, bind.arg.emplace());
                else throw FieldError("binding: unknown field " + quote(bk));
            }
            list.push_back(bind);
        }
    };
    if (j.contains("widget")) {
        auto& w = o.add<Widget>();
        section("widget", j["widget"], {"size", "mask", "modal", "onBack"}, [&](const std::string& k, const json& v) {
            if (k == "size") readSize(r, v, w.size);
            else if (k == "mask") r.read(v, w.mask);
            else if (k == "modal") r.read(v, w.modal);
            else bindings(v, w.onBack);
        });
        for (auto& bind : w.onBack) bindings_.push_back({&bind, where});
    }
    if (j.contains("image")) {
        auto& im = o.add<Image>();
        section("image", j["image"], {"art", "color", "fill", "raycast", "enabled"},
                [&](const std::string& k, const json& v) {
                    if (k == "art") r.read(v, im.picture);
                    else if (k == "color") r.read(v, im.color);
                    else if (k == "fill") r.read(v, im.fillAmount);
                    else if (k == "raycast") r.read(v, im.raycast);
                    else r.read(v, im.enabled);
                });
    }
    if (j.contains("text")) {
        auto& t = o.add<Text>();
        section("text", j["text"], {"text", "size", "color", "align", "enabled"},
                [&](const std::string& k, const json& v) {
                    std::string align;
                    if (k == "text") r.read(v, t.text);
                    else if (k == "size") readSize(r, v, t.fontSize);
                    else if (k == "color") r.read(v, t.color);
                    else if (k == "enabled") r.read(v, t.enabled);
                    else {
                        r.read(v, align);
                        if (align == "left") t.align = Text::Align::Left;
                        else if (align == "center") t.align = Text::Align::Center;
                        else if (align == "right") t.align = Text::Align::Right;
                        else throw FieldError("expected \"left\", \"center\" or \"right\"");
                    }
                });
    }
    if (j.contains("button")) {
        auto& b = o.add<Button>();
        section("button", j["button"], {"interactable", "enabled", "onClick", "onPress", "onRelease"},
                [&](const std::string& k, const json& v) {
                    if (k == "interactable") return r.read(v, b.interactable);
                    if (k == "enabled") return r.read(v, b.enabled);
                    bindings(v, k == "onClick" ? b.onClick : k == "onPress" ? b.onPress : b.onRelease);
                });
        for (auto* list : {&b.onClick, &b.onPress, &b.onRelease})
            for (auto& bind : *list) bindings_.push_back({&bind, where});
    }
}

void SceneLoader::readScripts(const json& j, GameObject& o, const std::string& where) {
    if (!j.contains("scripts")) return;
    if (!j["scripts"].is_array()) fail(where + ": field \"scripts\"", "expected a list");
    for (auto& sj : j["scripts"]) {
        if (!sj.is_object() || !sj.contains("class") || !sj["class"].is_string())
            fail(where + ": field \"scripts\"", "each script needs a \"class\"");
        std::string cls = sj["class"].get<std::string>();
        const ScriptClass* c = engine_.registry().find(cls);
        if (!c) fail(where + ": field \"scripts\"", "unknown script class " + quote(cls));
        Script& s = engine_.addScript(o, *c);
        scripts_.emplace_back(&s, where);
        for (auto& [k, v] : sj.items()) {
            if (k == "class") continue;
            std::string at = where + ": field " + quote(cls + "." + k);
            try {
                if (k == "enabled") {
                    reader_.read(v, s.enabled);
                    continue;
                }
                auto f = c->fields.find(k);
                if (f == c->fields.end()) fail(where, "unknown field " + quote(cls + "." + k));
                f->second(s, v, reader_);
            } catch (const FieldError& e) {
                fail(at, e.what());
            }
            for (auto& ref : reader_.takeRefs()) refs_.push_back({ref, at});
        }
        for (auto& f : c->required)
            if (!sj.contains(f)) fail(where + ": field " + quote(cls + "." + f), "missing; it must name an object");
    }
}

void SceneLoader::resolve(Scene& scene) {
    for (auto& ref : reader_.takeRefs()) refs_.push_back({ref, "reference"});
    std::string missing;
    auto lookup = [&](const std::string& name) -> GameObject* {
        auto it = local_.find(name);
        return it == local_.end() ? nullptr : it->second;
    };
    auto report = [&](const std::string& what) { missing += (missing.empty() ? "" : "; ") + what; };
    for (auto& r : refs_) {
        GameObject* o = lookup(r.ref->name);
        if (!o) {
            report(r.where + ": no object named " + quote(r.ref->name));
            continue;
        }
        r.ref->id = o->id();
        if (!r.kind) continue;
        auto held = std::count_if(o->components().begin(), o->components().end(),
                                  [&](auto& c) { return c->kind == *r.kind && !c->removed; });
        if (r.index < 0 || r.index >= held)
            report(r.where + ": " + quote(r.ref->name) + " has no " + quote(sceneKey(*r.kind)) +
                   (r.index ? " entry " + std::to_string(r.index) : ""));
    }
    for (auto& b : bindings_) {
        GameObject* o = lookup(b.binding->object);
        std::string at = b.where + ": binding " + quote(b.binding->op);
        if (!o) {
            report(at + ": no object named " + quote(b.binding->object));
            continue;
        }
        bool found = false;
        for (auto* s : o->scripts())
            if ((b.binding->script.empty() || s->scriptClass->name == b.binding->script) &&
                s->scriptClass->ops.count(b.binding->op))
                found = true;
        if (!found)
            report(at + ": no script on " + quote(b.binding->object) + " has that operation");
    }
    // After the references, so a script may name what its fields point at;
    // a name many objects' scripts miss is told once, at the first of them.
    std::set<std::pair<const ScriptClass*, std::string>> told;
    for (auto& [s, where] : scripts_)
        for (const std::string& name : s->looksUp())
            if (!lookup(name) && told.emplace(s->scriptClass, name).second)
                report(where + ": script " + quote(s->scriptClass->name) + " looks up " + quote(name) +
                       ", which the scene lacks");
    refs_.clear();
    bindings_.clear();
    scripts_.clear();
    (void)scene;
    if (!missing.empty()) throw SceneError("scene file " + file_.string() + ": " + missing);
}

}  // namespace spk
