/*
 * Turns the JSON text of a scene file into a Scene full of registered objects, refusing the whole
 * file with a message that says where it is wrong. The text is checked for size and depth before
 * it is parsed; then build() makes each object, its components, its scripts and its children,
 * reading values through tables that pair a key with a reader. Names of other objects are only
 * collected on the way, since they may point forward, and resolve() looks them up once every
 * object exists. Faults in a value start as a FieldError, gather the keys above them and leave as
 * a SceneError.
 */
#include "platform/scene_loader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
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
    // Brackets are only counted, not matched, because the parser refuses a wrong pair later. With
    // a limit of 2, three opening brackets in a row give offset 2, the one that opens the third
    // level.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Steps over the escaped character too, so that an escaped quote does not end the
            // string and let the brackets inside it be counted.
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
    // The false turns off the library's own throwing, so a fault comes back as a false result from
    // the parse. The parser is a template over the builder's type, so the parse_error below is
    // called in place of the base's without being virtual.
    explicit DocumentBuilder(json& doc) : json_sax_dom_parser(doc, false) {}
    template <class Exception>
    bool parse_error(size_t at, const std::string&, const Exception& e) {
        std::string msg = e.what();
        msg = msg.substr(msg.find("] ") + 2);  // the library's own prefix
        if (msg.starts_with("parse error")) msg = "syntax error: " + msg.substr(msg.find(": ") + 2);
        // The library gives the number of bytes read, so the faulty byte lies one before it: 1
        // means offset 0. A 0 is kept as it is, since subtracting from it would wrap round.
        fault = lineColumn(text, at ? at - 1 : 0) + ": " + msg;
        return false;
    }
    // `text` has to hold the document before the parse starts, because parse_error() counts lines
    // in it. `fault` stays empty unless the parse fails.
    std::string text, fault;
};

// The JSON document in `file`; a SceneError "<what> <file>: ..." when it
// cannot be read, is too large or too deep, or does not parse, with the line
// and column of the fault.
json readJson(const fs::path& file, const std::string& what) {
    std::string prefix = what + " " + file.string() + ": ";
    // With an error code the check reports failure as false instead of throwing a filesystem error
    // that would bypass SceneError.
    std::error_code ec;
    // Only a regular file: opening a FIFO would wait for a writer.
    if (!fs::is_regular_file(file, ec)) throw SceneError(prefix + "cannot be read");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SceneError(prefix + "cannot be read");
    json doc;
    DocumentBuilder builder(doc);
    // One byte more than the limit is asked for, so a file that is too large shows itself by
    // filling that byte, and no more of it is read than that.
    builder.text.resize(SceneLimits::kFileBytes + 1);
    in.read(builder.text.data(), static_cast<std::streamsize>(builder.text.size()));
    builder.text.resize(static_cast<size_t>(in.gcount()));
    // A file shorter than the buffer ends the read with the eof and fail bits set, which is the
    // normal case here, so only the bad bit counts as a read error.
    if (in.bad()) throw SceneError(prefix + "cannot be read");
    if (builder.text.size() > SceneLimits::kFileBytes)
        throw SceneError(prefix + "larger than " + std::to_string(SceneLimits::kFileBytes) + " bytes");
    // This has to come before the parse and the building of objects, as build() calls itself for
    // each level of children.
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
    // The number is read and range-checked first, then its sign is looked at. Zero is accepted,
    // and a vector is refused when any one of its parts is negative.
    r.read(j, out);
    if (!nonNegative(out)) throw FieldError("a size cannot be negative");
}

// --- Components: one table of keys per kind ------------------------------------

// A fault below a component's key: `path` names the keys from the component
// down to it, dotted ("states.Idle.keys.0").
struct KeyError : FieldError {
    KeyError(std::string path, const std::string& what) : FieldError(what), path(std::move(path)) {}
    std::string path;
};

std::string joined(const std::string& a, const std::string& b) {
    return b.empty() ? a : a + "." + b;
}

// Runs `read`, naming `key` in front of whatever fault it finds.
template <class F>
void under(const std::string& key, F&& read) {
    // KeyError derives from FieldError, so it must be caught first or the path gathered so far
    // would be lost. A bad time in the first key of the state Idle climbs as "t", "0.t",
    // "keys.0.t", "Idle.keys.0.t" and "states.Idle.keys.0.t"; readComponents() then puts
    // "animator" in front.
    try {
        read();
    } catch (const KeyError& e) {
        throw KeyError(joined(key, e.path), e.what());
    } catch (const FieldError& e) {
        throw KeyError(key, e.what());
    }
}

// A key read into a member: as it is, as the value of an optional, or as a size.
enum class Into { Value, Optional, Size };
// The way of reading is part of the type and takes no room in the value, so
// intoSize(&Sprite::size) chooses its reader at compile time and carries nothing but the member
// pointer.
template <Into how, class F, class B>
struct MemberKey {
    F B::*member;
};

template <class F, class B>
MemberKey<Into::Value, F, B> into(F B::*m) {
    return {m};
}
template <class F, class B>
MemberKey<Into::Optional, F, B> intoOptional(F B::*m) {
    return {m};
}
template <class F, class B>
MemberKey<Into::Size, F, B> intoSize(F B::*m) {
    return {m};
}

// How one key is read into a T, as plain data. A key read into a member
// (most are) keeps the member pointer cast to one common type beside a
// reader that casts it back, so that the code is made once per member type
// rather than once per key; a key with its own reading keeps a function.
template <class T>
class KeyReader {
public:
    using Read = void (*)(FieldReader&, const json&, T&);

    // The static_cast turns a pointer to a member of, say, Sprite into one of Component, and the
    // reinterpret_cast then hides the member's type F. The reader instantiated for the same F is
    // stored beside it, because using the pointer is only defined after casting it back to exactly
    // that type.
    template <Into how, class F, class B>
    KeyReader(MemberKey<how, F, B> k)
        : member_(reinterpret_cast<Member>(static_cast<F Holder::*>(k.member))),
          readMember_(&readMember<how, F>) {}
    // Any function of that form, or a lambda that captures nothing.
    template <class Fn>
        requires std::is_convertible_v<Fn, Read>
    KeyReader(Fn fn) : read_(fn) {}

    // Each constructor sets one of the two function pointers and leaves the other null, so
    // readMember_ alone tells which way this key is read.
    void operator()(FieldReader& r, const json& v, T& out) const {
        if (readMember_)
            readMember_(r, v, static_cast<Holder&>(out), member_);
        else
            read_(r, v, out);
    }

private:
    // A member of a component is held as one of Component, so its reader
    // serves every kind of component.
    using Holder = std::conditional_t<std::is_base_of_v<Component, T>, Component, T>;
    using Member = char Holder::*;

    template <Into how, class F>
    static void readMember(FieldReader& r, const json& v, Holder& h, Member m) {
        // `m` was made from a pointer of this same type by the constructor, so the cast restores
        // the original pointer.
        F& out = h.*reinterpret_cast<F Holder::*>(m);
        // emplace() fills the optional before reading into it. A key that is absent never gets
        // here, so its optional keeps its initial state and later code can tell "not given" from a
        // given zero or false.
        if constexpr (how == Into::Optional)
            r.read(v, out.emplace());
        else if constexpr (how == Into::Size)
            readSize(r, v, out);
        else
            r.read(v, out);
    }

    Member member_ = nullptr;
    void (*readMember_)(FieldReader&, const json&, Holder&, Member) = nullptr;
    Read read_ = nullptr;
};

// The keys an object of type T may hold, each with how it is read.
template <class T>
using Keys = std::vector<std::pair<const char*, KeyReader<T>>>;

// Reads every key of `j` into `out`; a key without a reader, or a required
// one that is missing, is refused.
template <class T>
void readObject(FieldReader& r, const json& j, T& out, const Keys<T>& keys,
                const std::vector<std::string>& required = {}) {
    // A key that the JSON does not mention leaves its member untouched, so defaults come from the
    // C++ type or from whatever the caller has put in `out` beforehand.
    if (!j.is_object()) throw FieldError("expected an object");
    // Plain names, not structured bindings: the browser toolchain's lambdas cannot capture those.
    for (auto& item : j.items()) {
        const std::string& k = item.key();
        // A linear search; comparing a C string with a std::string compares the characters, not
        // the pointers. An unknown key is thrown outside under(), so the path in the message ends
        // at the object that holds it and the key appears in the reason.
        auto it = std::find_if(keys.begin(), keys.end(), [&](auto& e) { return e.first == k; });
        if (it == keys.end()) throw FieldError("unknown field " + quote(k));
        under(k, [&] { it->second(r, item.value(), out); });
    }
    // Only the presence of the key is checked here; a wrong value has already been refused by its
    // reader above.
    for (auto& k : required)
        if (!j.contains(k)) throw FieldError("missing field " + quote(k));
}

// How each entry of a list is read.
template <class E>
struct ListKeys {
    // The table is held by reference and must outlive this description, which is why both are
    // objects at namespace scope.
    const Keys<E>& keys;
    std::vector<std::string> required;
};

// The class a member pointer's member belongs to.
template <class M>
struct ClassOf;
template <class F, class C>
struct ClassOf<F C::*> {
    using type = C;
};

// A list of objects read with `list` into the list member `m`.
template <auto m, const auto& list, class T = typename ClassOf<decltype(m)>::type>
void listOf(FieldReader& r, const json& v, T& out) {
    if (!v.is_array()) throw FieldError("expected a list");
    // Each entry is appended first and read in place, and its index becomes a step of the fault's
    // path. The list does not grow while an entry is being read, so the reference to the new
    // element holds.
    for (size_t i = 0; i < v.size(); ++i)
        under(std::to_string(i), [&] { readObject(r, v[i], (out.*m).emplace_back(), list.keys, list.required); });
}

// `enabled` belongs to Component itself, so this one value fits the table of any component. It
// stands above the tables because objects at namespace scope in one file are initialised from top
// to bottom and the tables copy it.
const auto kEnabled = into(&Component::enabled);

const Keys<Sprite> kSpriteKeys = {
    {"art", into(&Sprite::picture)},   {"color", into(&Sprite::color)},
    {"order", into(&Sprite::order)},   {"flip", into(&Sprite::flipX)},
    {"size", intoSize(&Sprite::size)}, {"border", into(&Sprite::border)},
    {"pivot", into(&Sprite::pivot)},   {"enabled", kEnabled}};

const Keys<MeshSprite> kMeshKeys = {{"art", into(&MeshSprite::picture)},
                                    {"order", into(&MeshSprite::order)},
                                    {"size", intoSize(&MeshSprite::size)},
                                    {"enabled", kEnabled}};

const Keys<BoxCollider2D> kCollider2DKeys = {{"size", intoSize(&BoxCollider2D::size)},
                                             {"offset", into(&BoxCollider2D::offset)},
                                             {"trigger", into(&BoxCollider2D::trigger)},
                                             {"order", intoOptional(&BoxCollider2D::order)},
                                             {"enabled", kEnabled}};

const Keys<BoxCollider3D> kCollider3DKeys = {{"size", intoSize(&BoxCollider3D::size)},
                                             {"center", into(&BoxCollider3D::center)},
                                             {"order", intoOptional(&BoxCollider3D::order)},
                                             {"enabled", kEnabled}};

const Keys<RigidBody2D> kBodyKeys = {{"gravity", into(&RigidBody2D::gravityScale)},
                                     {"enabled", kEnabled}};

const Keys<SoundSource> kSoundKeys = {{"clip", into(&SoundSource::clip)},
                                      {"volume", into(&SoundSource::volume)},
                                      {"loop", into(&SoundSource::loop)},
                                      {"playOnAwake", into(&SoundSource::playOnAwake)},
                                      {"enabled", kEnabled}};

const Keys<ParticleEmitter> kParticleKeys = {
    {"art", into(&ParticleEmitter::picture)},
    {"count",
     [](FieldReader& r, const json& v, ParticleEmitter& p) {
         r.read(v, p.count);
         if (p.count < 0 || p.count > SceneLimits::kParticles)
             throw FieldError("expected 0 to " + std::to_string(SceneLimits::kParticles) +
                              " particles");
     }},
    {"lifetime", into(&ParticleEmitter::lifetime)},
    {"speed",
     [](FieldReader& r, const json& v, ParticleEmitter& p) {
         // The pair is stored in the order written: [2, 5] gives speedMin 2 and speedMax 5. Unlike
         // the sizes below, a speed may be negative, so it goes through the plain reader.
         Vec2 range;
         r.read(v, range);
         p.speedMin = range.x, p.speedMax = range.y;
     }},
    {"size",
     [](FieldReader& r, const json& v, ParticleEmitter& p) {
         Vec2 range;
         readSize(r, v, range);
         p.sizeMin = range.x, p.sizeMax = range.y;
     }},
    {"gravity", into(&ParticleEmitter::gravity)},
    {"spread", into(&ParticleEmitter::spread)},
    {"area", intoSize(&ParticleEmitter::area)},
    {"tumble", into(&ParticleEmitter::tumble)},
    {"fadeFrom",
     [](FieldReader& r, const json& v, ParticleEmitter& p) {
         // The bounds are tested after rounding to float, so 0.99999999, which rounds to 1, is
         // refused as 1 is, while 0 is accepted.
         r.read(v, p.fadeFrom);
         if (!(p.fadeFrom >= 0 && p.fadeFrom < 1)) throw FieldError("expected at least 0 and below 1");
     }},
    {"colors", into(&ParticleEmitter::colors)},
    {"order", into(&ParticleEmitter::order)},
    {"playOnAwake", into(&ParticleEmitter::playOnAwake)},
    {"enabled", kEnabled}};

const Keys<Animator::Key> kAnimationKeyKeys = {{"t", into(&Animator::Key::time)},
                                               {"scale", intoOptional(&Animator::Key::scale)},
                                               {"position", intoOptional(&Animator::Key::position)},
                                               {"rotation", intoOptional(&Animator::Key::euler)},
                                               {"alpha", intoOptional(&Animator::Key::alpha)},
                                               {"active", intoOptional(&Animator::Key::active)}};

const ListKeys<Animator::Key> kAnimationKeyList{kAnimationKeyKeys};

const Keys<Animator::Clip> kClipKeys = {{"length", into(&Animator::Clip::length)},
                                        {"loop", into(&Animator::Clip::loop)},
                                        {"keys", listOf<&Animator::Clip::keys, kAnimationKeyList>}};

const Keys<Animator::Transition> kTransitionKeys = {{"flag", into(&Animator::Transition::flag)},
                                                    {"value", into(&Animator::Transition::value)},
                                                    {"to", into(&Animator::Transition::to)}};

// A transition without "value" keeps the default of Transition::value. The state named by "to" is
// checked later, once all states of the animator are known.
const ListKeys<Animator::Transition> kTransitionList{kTransitionKeys, {"flag", "to"}};

const Keys<Animator> kAnimatorKeys = {
    {"enabled", kEnabled},
    {"default", into(&Animator::defaultState)},
    {"states",
     [](FieldReader& r, const json& v, Animator& a) {
         // The keys of this object are state names chosen by the scene's author, so no table of
         // allowed keys can cover them. Each name creates its entry in `states`, and the strict
         // reading starts one level down with kClipKeys.
         if (!v.is_object()) throw FieldError("expected an object of states");
         for (auto& state : v.items())
             under(state.key(), [&] { readObject(r, state.value(), a.states[state.key()], kClipKeys); });
     }},
    {"transitions", listOf<&Animator::transitions, kTransitionList>},
    {"flags", [](FieldReader& r, const json& v, Animator& a) {
         if (!v.is_object()) throw FieldError("expected an object of flags");
         for (auto& flag : v.items()) under(flag.key(), [&] { r.read(flag.value(), a.flags[flag.key()]); });
     }}};

const Keys<Canvas> kCanvasKeys = {{"reference", into(&Canvas::reference)},
                                  {"order", into(&Canvas::order)}};

const Keys<Binding> kBindingKeys = {{"object", into(&Binding::object)},
                                    {"script", into(&Binding::script)},
                                    {"op", into(&Binding::op)},
                                    {"arg", intoOptional(&Binding::arg)}};

// "script" may be left out, and an empty name then stands for any script on the object; resolve()
// and Engine::callBinding both treat it so. "object" and "op" have no such meaning when empty, so
// they are required.
const ListKeys<Binding> kBindingList{kBindingKeys, {"object", "op"}};

// Gives each list of bindings its reader from the member pointer alone, so that every table with
// bindings requires the same fields.
template <auto m>
constexpr auto bindings = listOf<m, kBindingList>;

const Keys<Widget> kWidgetKeys = {{"size", intoSize(&Widget::size)},
                                  {"mask", into(&Widget::mask)},
                                  {"modal", into(&Widget::modal)},
                                  {"onBack", bindings<&Widget::onBack>}};

const Keys<Image> kImageKeys = {{"art", into(&Image::picture)},
                                {"color", into(&Image::color)},
                                {"fill", into(&Image::fillAmount)},
                                {"raycast", into(&Image::raycast)},
                                {"enabled", kEnabled}};

const Keys<Text> kTextKeys = {
    {"text", into(&Text::text)},
    {"size", intoSize(&Text::fontSize)},
    {"color", into(&Text::color)},
    {"align",
     [](FieldReader& r, const json& v, Text& t) {
         std::string align;
         r.read(v, align);
         if (align == "left")
             t.align = Text::Align::Left;
         else if (align == "center")
             t.align = Text::Align::Center;
         else if (align == "right")
             t.align = Text::Align::Right;
         else
             throw FieldError("expected \"left\", \"center\" or \"right\"");
     }},
    {"enabled", kEnabled}};

const Keys<Button> kButtonKeys = {{"interactable", into(&Button::interactable)},
                                  {"enabled", kEnabled},
                                  {"onClick", bindings<&Button::onClick>},
                                  {"onPress", bindings<&Button::onPress>},
                                  {"onRelease", bindings<&Button::onRelease>}};

// One kind of component: its key in an object, and how it is added and read.
struct ComponentKind {
    // The key serves twice: it selects the part of an object's JSON to read, and sceneKey() uses
    // it to name the kind in messages. The kinds are tried in the order of the table, whatever the
    // order in the file.
    const char* key;
    Kind kind;
    void (*read)(FieldReader&, const json&, GameObject&);
};

template <class C, const Keys<C>& keys>
void component(FieldReader& r, const json& j, GameObject& o) {
    // The component is added to the object before any key is read and filled where it stands. A
    // fault can leave it half filled, and the error then ends the build.
    readObject(r, j, o.add<C>(), keys);
}

// In reading order: a collider is fitted to the sprite read before it.
const std::vector<ComponentKind> kComponents = {
    {"sprite", Kind::Sprite, component<Sprite, kSpriteKeys>},
    {"mesh", Kind::MeshSprite, component<MeshSprite, kMeshKeys>},
    {"collider2d", Kind::Collider2D,
     [](FieldReader& r, const json& j, GameObject& o) {
         auto& c = o.add<BoxCollider2D>();
         // The sprite's size is only a starting value, and a "size" key read next replaces it. A
         // sprite of 2 by 1 gives a collider of 2 by 1 when the key is absent. Without a sprite
         // the collider's own default stays.
         if (auto* s = o.get<Sprite>()) c.size = s->size;  // fitted to the sprite unless sized
         readObject(r, j, c, kCollider2DKeys);
     }},
    {"collider3d", Kind::Collider3D,
     [](FieldReader& r, const json& j, GameObject& o) {
         auto& c = o.add<BoxCollider3D>();
         // A sprite has no depth, so the fitted box is 1 deep unless "size" says otherwise.
         if (auto* s = o.get<Sprite>()) c.size = {s->size.x, s->size.y, 1};
         readObject(r, j, c, kCollider3DKeys);
     }},
    {"body", Kind::Body2D, component<RigidBody2D, kBodyKeys>},
    // Each entry of the list is a sound of its own, named in faults as the list.
    {"sounds", Kind::Sound,
     [](FieldReader& r, const json& j, GameObject& o) {
         if (!j.is_array()) throw FieldError("expected a list");
         // One key adds as many components as the list has entries, in list order. That order is
         // what the index of an object reference counts, so reordering the list changes which
         // sound a script gets.
         for (auto& s : j) readObject(r, s, o.add<SoundSource>(), kSoundKeys);
     }},
    {"particles", Kind::Particles,
     [](FieldReader& r, const json& j, GameObject& o) {
         auto& p = o.add<ParticleEmitter>();
         readObject(r, j, p, kParticleKeys);
         // After loading an emitter has at least one colour, whether the key was absent or held an
         // empty list.
         if (p.colors.empty()) p.colors.push_back({});
     }},
    {"animator", Kind::Animator,
     [](FieldReader& r, const json& j, GameObject& o) {
         auto& a = o.add<Animator>();
         readObject(r, j, a, kAnimatorKeys);
         // State names can only be checked here, after the whole object has been read, because
         // "default" may be read before "states". An empty default is allowed, and the KeyError
         // adds "default" to the path as if its own reader had failed.
         if (!a.defaultState.empty() && !a.states.count(a.defaultState))
             throw KeyError("default", "no state " + quote(a.defaultState));
         for (auto& t : a.transitions)
             if (!a.states.count(t.to)) throw KeyError("transitions", "no state " + quote(t.to));
     }},
    {"canvas", Kind::Canvas, component<Canvas, kCanvasKeys>},
    {"widget", Kind::Widget, component<Widget, kWidgetKeys>},
    {"image", Kind::Image, component<Image, kImageKeys>},
    {"text", Kind::Text, component<Text, kTextKeys>},
    {"button", Kind::Button, component<Button, kButtonKeys>},
};

}  // namespace

std::string sceneKey(Kind k) {
    for (auto& c : kComponents)
        if (c.kind == k) return c.key;
    // Scripts have no row in the table, since they are read by readScripts() and not by a
    // component reader, so a kind that is not found is given their key.
    return "scripts";
}

// --- Field values ------------------------------------------------------------

void FieldReader::read(const json& j, float& out) {
    if (!j.is_number()) throw FieldError("expected a number");
    double v = j.get<double>();
    // The range is checked on the double, because converting a double beyond the range of float is
    // undefined. A value such as 1e39 parses as a double but is refused here. The negated
    // comparison would refuse NaN too.
    if (!(std::abs(v) <= std::numeric_limits<float>::max())) throw FieldError("number out of range");
    out = static_cast<float>(v);
}
void FieldReader::read(const json& j, int& out) {
    // The library keeps a number written with a fraction or an exponent as floating point, so 2.0
    // is refused where 2 is accepted.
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
    // The length is taken through a reference, so an overlong string is refused before it is
    // copied. The limit counts bytes, not characters.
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
    // Two numbers give z = 0 whatever `out` held before. A caller that wants another z for the
    // short form has to set it afterwards, as build() does for the scale.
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
    // Alpha starts at 1 and is overwritten only by the nine-character form. "#ff8000" fills the
    // first three as 255/255, 128/255 and 0/255, so it reads as 1, about 0.502, 0 and alpha 1.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
        int v = 0;
        for (size_t d = i; d < i + 2; ++d) {
            // tolower() is undefined for negative values other than EOF, and a plain char may be
            // negative for bytes above 127, hence the cast to unsigned char.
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
    // An empty answer means the asset can be used; any other text is the reason and becomes the
    // fault of this field. The question goes back to SceneLoader::assetProblem() through the
    // function given to the reader's constructor.
    if (std::string why = assetProblem_(out.path); !why.empty()) throw FieldError(why);
}
void FieldReader::read(const json& j, Sound& out) {
    read(j, out.path);
    if (std::string why = assetProblem_(out.path); !why.empty()) throw FieldError(why);
}
void FieldReader::readRef(const json& j, ObjectRef& out, int* index, std::optional<Kind> kind) {
    // Accepts either a plain name or an object with "object" and, where the caller passed `index`,
    // "index". An object without "object" leaves `name` on the whole value and fails the string
    // test below. Where the caller passed no `index`, that key is refused as unknown.
    const json* name = &j;
    if (j.is_object() && j.contains("object")) {
        name = &j["object"];
        for (auto& [k, v] : j.items())
            if (k == "index" && index) read(v, *index);
            else if (k != "object") throw FieldError("unknown field " + quote(k));
    }
    if (!name->is_string()) throw FieldError("expected an object name");
    read(*name, out.name);
    // The address of `out` is kept and written to in SceneLoader::resolve(), so the field must not
    // move or be freed before then.
    refs_.push_back({&out, kind, index ? *index : 0});
}

// The list keeps the order of the file, and a single bad entry refuses the catalogue as a whole.
// Extra keys in an entry are ignored here, unlike in scene files.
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
    // The answer is remembered by path, so a picture used by many objects costs one look at the
    // disk per loader. An empty string is remembered as well and means there is no problem.
    auto [it, fresh] = assetProblems_.try_emplace(path);
    if (fresh) {
        std::error_code ec;
        fs::path full = engine_.assets() / path;
        auto& arriving = engine_.config().fileArriving;
        // Any ".." counts, even inside a file name such as "a..b". A refused path is not looked up
        // on disk, nor is fileArriving asked about it.
        bool refused = path.empty() || path.find("..") != std::string::npos;
        bool absent = refused || !fs::is_regular_file(full, ec);
        // A file that is not there yet passes when fileArriving vouches for it. It then skips
        // assetCheck, as there is no content to check; a file that is present goes through
        // assetCheck if one is set.
        if (refused || (absent && !(arriving && arriving(path))))
            it->second = "missing asset " + quote(path);
        else if (auto& check = engine_.config().assetCheck; check && !absent)
            it->second = check(path);
    }
    return it->second;
}

void SceneLoader::fail(const std::string& where, const std::string& what) const {
    // Callers depend on this never returning: readScripts(), for one, uses the class pointer
    // straight after the call that reports it as null.
    throw SceneError("scene file " + file_.string() + ": " + where + ": " + what);
}

std::unique_ptr<Scene> SceneLoader::load(const std::string& name, int number) {
    json doc = readJson(file_, "scene file");
    if (!doc.is_object()) fail("top level", "expected an object");
    // Unknown keys are refused before anything is built, so a misspelt "object" does not load as
    // an empty scene.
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
            // The lambda returns a reference, so an absent list needs something that outlives the
            // call. The contains() test also matters because indexing a non-const document with an
            // unknown key would add that key.
            static const json empty = json::array();
            if (!doc.contains(key)) return empty;
            if (!doc[key].is_array()) fail(key, "expected a list of objects");
            return doc[key];
        };
        // Objects go before templates, and local_ keeps the first holder of a name, so a name used
        // by both refers to the object in the scene.
        for (auto& o : list("objects")) build(o, *scene, nullptr, "");
        for (auto& t : list("templates")) {
            GameObject& g = build(t, *scene, nullptr, "");
            // build() has entered the template among the roots like any other object. It is taken
            // out again so that walk() passes it by, while owned_ still keeps it alive.
            std::erase(scene->roots_, &g);
            auto mark = [](GameObject& x) { x.template_ = true; };
            // The whole subtree is marked, not just its top, because isTemplate() looks at the
            // object's own flag and not at its parents'.
            Scene::walkFrom(g, mark);
            scene->templates_.push_back(&g);
            // `doc` is gone when load() returns, so the template's description is copied for later
            // use. Only the top object has an entry; its children are inside that JSON.
            scene->templateData_[&g] = std::make_unique<json>(t);
        }
        // Runs after both lists, so that objects and templates can name one another whatever their
        // order in the file.
        resolve(*scene);
    } catch (...) {
        // Nothing of a refused file stays registered.
        for (auto& [o, path] : objects_) engine_.unregisterObject(*o);
        // The scene still owns the objects at this point and frees them only as the exception
        // leaves the function, so the pointers used above were still good.
        throw;
    }
    return scene;
}

GameObject& SceneLoader::buildInstance(const json& data, Scene& scene) {
    // This enters the copy's own objects in local_ first. A name that exists both in the copy and
    // in the running scene therefore means the one in the copy.
    GameObject& o = build(data, scene, nullptr, "");
    // A copy made during play also reaches the running scene's objects.
    auto known = [&](const std::string& name) {
        // A name that the engine does not know either is stored as null, which resolve() reports
        // just like one that is absent from local_.
        if (!local_.count(name)) local_[name] = engine_.find(name);
    };
    for (auto& r : refs_) known(r.ref->name);
    for (auto& [s, where] : scripts_)
        for (const Lookup& l : s->looksUp()) known(l.name);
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
        // The name is read before everything else because the messages for all later faults of
        // this object start with it.
        reader_.read(j["name"], name);
    } catch (const FieldError& e) {
        fail(where + ": field \"name\"", e.what());
    }
    where = "object " + quote(name);
    // objects_ counts children and the contents of templates as well, and it grows by one per
    // call, so a test for equality is enough to stop at the limit.
    if (objects_.size() == SceneLimits::kObjects)
        fail(where, "more than " + std::to_string(SceneLimits::kObjects) + " objects in one file");

    auto owned = engine_.newObject(name, scene);
    // The reference stays good after the move below, as only the owning pointer moves and the
    // object stays where it is on the heap.
    GameObject& o = *owned;
    scene.owned_.push_back(std::move(owned));
    // Links are set directly, parent and list together; both sides must agree, or walking down and
    // walking up the hierarchy would differ. Siblings keep the order of the file.
    o.parent_ = parent;
    (parent ? parent->children_ : scene.roots_).push_back(&o);
    // Entered before the fields are read, so that load() can unregister this object too when one
    // of them is at fault. The path names the parents only.
    objects_.push_back({&o, path});
    // try_emplace leaves an existing entry alone, so of several objects with the same name the
    // first one in the file, parents before children, is the one that references find.
    local_.try_emplace(name, &o);

    static const std::set<std::string> kKeys = {"name", "tag", "active", "position", "rotation", "scale", "scripts",
                                                "children"};
    auto isComponent = [](const std::string& k) {
        return std::any_of(kComponents.begin(), kComponents.end(), [&](auto& c) { return k == c.key; });
    };
    for (auto& [k, v] : j.items())
        if (!kKeys.count(k) && !isComponent(k)) fail(where, "unknown field " + quote(k));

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
        // A plain number turns the object about z and leaves x and y at their defaults; a list
        // sets all three angles, with z = 0 when only two are given.
        if (j["rotation"].is_number()) field("rotation", o.localEuler.z);
        else field("rotation", o.localEuler);
    }
    if (j.contains("scale")) {
        if (j["scale"].is_number()) {
            field("scale", o.localScale.x);
            // A plain number scales x and y alike and leaves the depth alone: 2 becomes 2, 2, 1.
            o.localScale = {o.localScale.x, o.localScale.x, 1};
        } else {
            field("scale", o.localScale);
            // The Vec3 reader sets z to 0 when it gets two numbers, which as a scale would flatten
            // the object, so [2, 3] is made 2, 3, 1.
            if (j["scale"].size() == 2) o.localScale.z = 1;
        }
    }
    readComponents(j, o, where);
    readScripts(j, o, where);
    if (j.contains("children")) {
        if (!j["children"].is_array()) fail(where + ": field \"children\"", "expected a list of objects");
        // For the children of Door under Level this is "Level/Door". It only serves messages;
        // references use bare names.
        std::string childPath = path.empty() ? name : path + "/" + name;
        for (auto& c : j["children"]) build(c, scene, &o, childPath);
    }
    return o;
}

void SceneLoader::readComponents(const json& j, GameObject& o, const std::string& where) {
    for (auto& c : kComponents) {
        if (!j.contains(c.key)) continue;
        try {
            c.read(reader_, j[c.key], o);
        } catch (const KeyError& e) {
            // A KeyError carries the keys below the component, so the message gives the full path,
            // such as "widget.onBack.0.op". It is caught before FieldError, its base, which would
            // report the component's key alone.
            fail(where + ": field " + quote(joined(c.key, e.path)), e.what());
        } catch (const FieldError& e) {
            fail(where + ": field " + quote(c.key), e.what());
        }
    }
    // Bindings name objects and operations: checked once the whole file is read.
    if (auto* w = o.get<Widget>())
        for (auto& bind : w->onBack) bindings_.push_back({&bind, where});
    // The addresses of the bindings inside these vectors are kept until resolve(), so the lists
    // must not gain, lose or move elements in between.
    if (auto* b = o.get<Button>())
        for (auto* list : {&b->onClick, &b->onPress, &b->onRelease})
            for (auto& bind : *list) bindings_.push_back({&bind, where});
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
        // The script exists with its default values before its fields are read, and each field
        // reader writes straight into it. The same class may appear more than once on an object
        // and gives a script each time.
        Script& s = engine_.addScript(o, *c);
        scripts_.emplace_back(&s, where);
        for (auto& [k, v] : sj.items()) {
            if (k == "class") continue;
            std::string at = where + ": field " + quote(cls + "." + k);
            try {
                // "enabled" is handled here for every class, so a field of that name in a class's
                // own table would never be reached.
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
            // Collected after each field, so that a name which turns out to be missing is reported
            // against the field that holds it.
            for (auto& ref : reader_.takeRefs()) refs_.push_back({ref, at});
        }
        // Tests only that the key was written; whether the named object exists is found out in
        // resolve().
        for (auto& f : c->required)
            if (!sj.contains(f)) fail(where + ": field " + quote(cls + "." + f), "missing; it must name an object");
    }
}

void SceneLoader::resolve(Scene& scene) {
    for (auto& ref : reader_.takeRefs()) refs_.push_back({ref, "reference"});
    // Faults found from here on are joined with "; " and thrown together at the end, so one run
    // shows every unresolved name and not just the first.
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
        // The name is turned into an id once, here. The id is also set when the check of the
        // component below fails, but that failure is reported and ends the load.
        r.ref->id = o->id();
        if (!r.kind) continue;
        // An index counts components of the wanted kind, leaving out removed ones. With two
        // sounds, indexes 0 and 1 pass, while 2 gives: has no "sounds" entry 2. For index 0 the
        // message omits the entry, because the object then has none of that kind.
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
        // One script that matches the class, or any script when none is named, and has the
        // operation is enough. Which one answers is settled at the time of the call, when
        // Engine::callBinding tries them in turn.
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
        for (const Lookup& l : s->looksUp()) {
            GameObject* o = lookup(l.name);
            std::string at = where + ": script " + quote(s->scriptClass->name) + " looks up " + quote(l.name);
            if (!o) {
                // `mayLack` is tested first, so a permitted absence is neither reported nor noted
                // in `told`. Fifty objects whose scripts share a class and miss "Player" give one
                // line, from the first of them.
                if (!l.mayLack && told.emplace(s->scriptClass, l.name).second) report(at + ", which the scene lacks");
                continue;
            }
            // An object that may be absent must still have these parts when it is present. The
            // name and the part together form the key in `told`, so two parts missing from one
            // object are both reported.
            for (Kind k : l.parts)
                if (!o->has(k) && told.emplace(s->scriptClass, l.name + "." + sceneKey(k)).second)
                    report(at + ", which has no " + quote(sceneKey(k)));
        }
    // Each script is asked even when a reference above was not found, so refusal() has to cope
    // with references that have no object.
    for (auto& [s, where] : scripts_)
        if (std::string why = s->refusal(); !why.empty())
            report(where + ": script " + quote(s->scriptClass->name) + ": " + why);
    // The lists hold pointers into objects that may be freed soon, most of all when the throw
    // below ends the load, so they are emptied first. A later build with this loader then starts
    // with none of them.
    refs_.clear();
    bindings_.clear();
    scripts_.clear();
    (void)scene;
    if (!missing.empty()) throw SceneError("scene file " + file_.string() + ": " + missing);
}

}  // namespace spk
