// Reads scene files (JSON, assets/scenes/) into scenes.
//
// A file that cannot be used is refused with a SceneError whose message names
// the file, the object and the field (or the line and column, where the text
// itself is at fault): a syntax error, a number too large, an unknown script
// class or field, a wrong type, a negative size, a count past SceneLimits, an
// unset reference or one to a missing object or component, a missing asset.
// References are resolved once the whole file is read, so one error lists
// every missing object.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene.h"
#include "platform/script_registry.h"

namespace spk {

class Engine;
class GameObject;
class Scene;

// What a scene file (or the catalogue) may hold: far past the shipped scenes
// (at most 69 KB, 220 objects, 14 levels deep, 60 particles an emitter, strings
// of 97 bytes), and little enough that a phone plays whatever passes.
struct SceneLimits {
    static constexpr size_t kFileBytes = 1 << 20;
    static constexpr int kDepth = 64;  // nested lists and objects; a child object sits two below its parent
    static constexpr size_t kObjects = 4096;
    static constexpr int kParticles = 1000;  // a particle emitter's "count"
    static constexpr size_t kStringBytes = 4096;
};

// Reads assets/scenes/catalogue.json: [{"name": ..., "file": ...}, ...] in
// catalogue order. Throws SceneError naming the file and the entry.
std::vector<CatalogueEntry> readCatalogue(const std::filesystem::path& file);

// The scene-file key of a kind of component ("sprite", "sounds"), to name a missing one.
std::string sceneKey(Kind k);

class SceneLoader {
public:
    SceneLoader(Engine& engine, std::filesystem::path file);

    std::unique_ptr<Scene> load(const std::string& name, int number);
    // Builds a copy of a template into `scene` as a root object.
    GameObject& buildInstance(const nlohmann::json& data, Scene& scene);

private:
    struct PendingRef : FieldReader::Reference {
        std::string where;  // object and field, for the error
    };
    struct PendingBinding {
        const Binding* binding;
        std::string where;
    };

    GameObject& build(const nlohmann::json& j, Scene& scene, GameObject* parent, const std::string& path);
    void readComponents(const nlohmann::json& j, GameObject& o, const std::string& where);
    void readScripts(const nlohmann::json& j, GameObject& o, const std::string& where);
    void resolve(Scene& scene);
    [[noreturn]] void fail(const std::string& where, const std::string& what) const;
    std::string assetProblem(const std::string& path);

    Engine& engine_;
    std::filesystem::path file_;
    FieldReader reader_;
    std::unordered_map<std::string, GameObject*> local_;  // this file's objects by name
    std::vector<PendingRef> refs_;
    std::vector<PendingBinding> bindings_;
    std::vector<std::pair<const Script*, std::string>> scripts_;  // read so far, with their objects
    std::vector<std::pair<GameObject*, std::string>> objects_;  // built so far, with their paths
    std::unordered_map<std::string, std::string> assetProblems_;  // by path; "" when fine
};

}  // namespace spk
