// The script registry: every script class registers its name, the fields a
// scene file may set and the operations buttons, delayed calls and tween
// completions may call by name.
//
//   reg.add<MainScript>("MainScript")
//       .field("PlayBtn", &MainScript::PlayBtn)
//       .op("PlayBtnPressed", &MainScript::PlayBtnPressed);
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/components.h"
#include "platform/math.h"
#include "platform/script.h"

namespace spk {

// Reads field values out of a scene file. A failure throws FieldError with
// the reason; the loader adds file, object and field.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class FieldReader {
public:
    // `assetProblem` tells what is wrong with a path under assets/: "" when
    // nothing, else the reason ("missing asset ...").
    explicit FieldReader(std::function<std::string(const std::string&)> assetProblem)
        : assetProblem_(std::move(assetProblem)) {}

    void read(const nlohmann::json& j, float& out);
    void read(const nlohmann::json& j, int& out);
    void read(const nlohmann::json& j, bool& out);
    void read(const nlohmann::json& j, std::string& out);
    void read(const nlohmann::json& j, Vec2& out);
    void read(const nlohmann::json& j, Vec3& out);
    void read(const nlohmann::json& j, Color& out);
    void read(const nlohmann::json& j, Picture& out);
    void read(const nlohmann::json& j, Sound& out);
    // "Name", or {"object": "Name"}; resolved once the whole file is read.
    void read(const nlohmann::json& j, ObjectRef& out) { readRef(j, out, nullptr, std::nullopt); }
    // The same, or {"object": "Name", "index": n} for the n-th component of kind T.
    template <class T>
    void read(const nlohmann::json& j, ComponentRef<T>& out) {
        readRef(j, out.object, &out.index, T::kKind);
    }
    template <class T>
    void read(const nlohmann::json& j, std::vector<T>& out) {
        if (!j.is_array()) throw FieldError("expected a list");
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            try {
                read(j[i], out[i]);
            } catch (const FieldError& e) {
                throw FieldError("entry " + std::to_string(i) + ": " + e.what());
            }
        }
    }

    // A reference met so far, and the component its object must hold, if any.
    struct Reference {
        ObjectRef* ref;
        std::optional<Kind> kind;
        int index = 0;
    };
    // References met so far, to resolve when the whole file is read.
    std::vector<Reference> takeRefs() { return std::move(refs_); }

private:
    void readRef(const nlohmann::json& j, ObjectRef& out, int* index, std::optional<Kind> kind);

    std::function<std::string(const std::string&)> assetProblem_;
    std::vector<Reference> refs_;
};

// Fields a scene file must set: a script holding a reference uses it without a check.
template <class F>
constexpr bool kIsReference = std::is_same_v<F, ObjectRef>;
template <class T>
constexpr bool kIsReference<ComponentRef<T>> = true;

// A field a scene file may set, as plain data rather than a std::function:
// the member pointer cast to one common type, and a reader that casts it
// back. The readers are then made once per field type, not once per member,
// which keeps the browser's first download small.
struct ScriptField {
    using Member = char Script::*;  // the member, cast back by `read`
    using OwnReader = void (*)();   // a field type's own reader, cast back likewise
    void (*read)(Script&, const ScriptField&, const nlohmann::json&, FieldReader&) = nullptr;
    Member member = nullptr;
    OwnReader ownReader = nullptr;

    void operator()(Script& s, const nlohmann::json& j, FieldReader& r) const { read(s, *this, j, r); }
};

// An operation buttons, delayed calls and tween completions may call by
// name, kept the same way. One taking an int gets the binding's argument, or 0.
struct ScriptOp {
    // The member function, one or the other, cast back by `call`.
    void (Script::*plain)() = nullptr;
    void (Script::*withArg)(int) = nullptr;
    void (*call)(Script&, const ScriptOp&, std::optional<int>) = nullptr;

    void operator()(Script& s, std::optional<int> arg) const { call(s, *this, arg); }
};

namespace registry_detail {

// `H` is the class the member is held as a member of (see ClassBuilder::Holder).
template <class H, class F>
void readField(Script& s, const ScriptField& f, const nlohmann::json& j, FieldReader& r) {
    r.read(j, static_cast<H&>(s).*reinterpret_cast<F H::*>(f.member));
}
template <class H, class F>
void readOwnField(Script& s, const ScriptField& f, const nlohmann::json& j, FieldReader& r) {
    auto read = reinterpret_cast<void (*)(const nlohmann::json&, F&, FieldReader&)>(f.ownReader);
    read(j, static_cast<H&>(s).*reinterpret_cast<F H::*>(f.member), r);
}
template <class H>
void callPlain(Script& s, const ScriptOp& op, std::optional<int>) {
    (static_cast<H&>(s).*reinterpret_cast<void (H::*)()>(op.plain))();
}
template <class H>
void callWithArg(Script& s, const ScriptOp& op, std::optional<int> arg) {
    (static_cast<H&>(s).*reinterpret_cast<void (H::*)(int)>(op.withArg))(arg.value_or(0));
}
template <class T>
std::unique_ptr<Script> make() {
    return std::make_unique<T>();
}

}  // namespace registry_detail

struct ScriptClass {
    std::string name;
    std::function<std::unique_ptr<Script>()> create;
    std::map<std::string, ScriptField, std::less<>> fields;
    std::map<std::string, ScriptOp, std::less<>> ops;
    std::vector<std::string> required;  // fields every use of the class must set
    bool needsCollider2D = false;
    bool needsCollider3D = false;
};

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ScriptClass& c) : c_(c) {}

    // Members may belong to a base class of T (the room controllers share theirs).
    template <class F, class B>
    ClassBuilder& field(const char* name, F B::*member) {
        c_.fields[name] = {.read = &registry_detail::readField<Holder<B>, F>, .member = erase(member)};
        if constexpr (kIsReference<F>) c_.required.push_back(name);
        return *this;
    }
    // A field of a type with its own reader.
    template <class F, class B>
    ClassBuilder& field(const char* name, F B::*member, void (*read)(const nlohmann::json&, F&, FieldReader&)) {
        c_.fields[name] = {.read = &registry_detail::readOwnField<Holder<B>, F>,
                           .member = erase(member),
                           .ownReader = reinterpret_cast<ScriptField::OwnReader>(read)};
        return *this;
    }
    // An object reference a scene file may leave out; the script checks it before use.
    template <class B>
    ClassBuilder& optionalRef(const char* name, ObjectRef B::*member) {
        field(name, member);
        c_.required.pop_back();
        return *this;
    }
    template <class B>
    ClassBuilder& op(const char* name, void (B::*fn)()) {
        c_.ops[name] = {.plain = erase(fn), .call = &registry_detail::callPlain<Holder<B>>};
        return *this;
    }
    template <class B>
    ClassBuilder& op(const char* name, void (B::*fn)(int)) {
        c_.ops[name] = {.withArg = erase(fn), .call = &registry_detail::callWithArg<Holder<B>>};
        return *this;
    }
    // Attaching the script to an object without that collider adds one
    // fitted to the object's sprite.
    ClassBuilder& needsCollider2D() {
        c_.needsCollider2D = true;
        return *this;
    }
    ClassBuilder& needsCollider3D() {
        c_.needsCollider3D = true;
        return *this;
    }

private:
    // The class a member of B is held as a member of. A member of a script
    // class is held as one of Script, so its reader serves every class; a
    // member of another base (a mix-in beside the script's own base) is not
    // a member of Script, and is held as one of T, with a reader for T alone.
    // The casts to Script refuse, when compiled, a Script base that is
    // virtual or ambiguous, where they would not find the member.
    template <class B>
    using Holder = std::conditional_t<std::is_base_of_v<Script, B>, Script, T>;

    // The member as one of its holder, cast to the type it is stored as;
    // the reader or caller casts it back, which gives it back unchanged.
    template <class M, class B>
    static auto erase(M B::*member) {
        static_assert(std::is_base_of_v<B, T>);
        auto held = static_cast<M Holder<B>::*>(member);
        if constexpr (std::is_function_v<M>)
            return reinterpret_cast<M Script::*>(held);
        else
            return reinterpret_cast<ScriptField::Member>(held);
    }

    ScriptClass& c_;
};

class ScriptRegistry {
public:
    // Registers T under `name`, built with `args` for each use. One class
    // may be registered under several names with different arguments; of<T>
    // then has no single answer.
    template <class T, class... Args>
    ClassBuilder<T> add(std::string name, Args... args) {
        static_assert(std::is_base_of_v<Script, T>);
        auto& c = classes_[name];
        c = std::make_unique<ScriptClass>();
        c->name = name;
        // One std::function type for every class built without arguments.
        if constexpr (sizeof...(Args) == 0)
            c->create = &registry_detail::make<T>;
        else
            c->create = [args...] { return std::make_unique<T>(args...); };
        auto [it, first] = byType_.try_emplace(std::type_index(typeid(T)), c.get());
        if (!first) it->second = nullptr;
        return ClassBuilder<T>(*c);
    }
    const ScriptClass* find(std::string_view name) const {
        auto it = classes_.find(name);
        return it == classes_.end() ? nullptr : it->second.get();
    }
    // The class registered for T; throws if T was never registered or has several names.
    template <class T>
    const ScriptClass& of() const {
        auto it = byType_.find(std::type_index(typeid(T)));
        if (it == byType_.end()) throw std::logic_error("script class not registered");
        if (!it->second) throw std::logic_error("script class registered under several names");
        return *it->second;
    }

private:
    std::map<std::string, std::unique_ptr<ScriptClass>, std::less<>> classes_;
    std::unordered_map<std::type_index, const ScriptClass*> byType_;
};

}  // namespace spk
