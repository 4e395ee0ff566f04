// The engine: scenes, objects, the frame loop, input, time, tweens, delayed
// calls, timed sequences, settings, scene loading and the fade.
//
// The frame, in this order (Engine::frame):
//   1. input: pointer position, went down / held / went up, back key;
//   2. pointer dispatch: a press goes to the topmost hit (user-interface
//      widgets first, then scene colliders by drawing order; buttons and
//      colliders with scripts answer over a finger's size, the nearest where
//      those overlap, see pressArea); while held, the
//      pressed object's scripts get their drag step; on release, their
//      release step (and a button its click). While a full-screen advert or a
//      modal widget is up, presses and the back key reach it alone, and game
//      time stands still under the advert;
//   3. scripts: start where due (all starts first), then every frame step;
//   4. tweens, then animators and particles, then delayed calls and timed
//      sequences, on game time (real frame time x time scale); the fade on
//      real time;
//   5. physics: gravity on bodies, then trigger-overlap begins, collected
//      first and then delivered;
//   6. end of frame: removals requested during the frame, then a requested
//      scene load;
//   7. drawing (by the caller, from drawList()).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/ads/ad_sdk.h"
#include "platform/backend.h"
#include "platform/draw_list.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/script.h"
#include "platform/script_registry.h"
#include "platform/settings.h"
#include "platform/tween.h"

namespace spk {

struct EngineConfig {
    std::filesystem::path assets;             // the assets/ folder
    std::filesystem::path settingsFile;       // empty: settings in memory only
    std::function<void()> settingsSaved;      // after each save that reached the file
    uint32_t seed = 1;
    Vec2 screen{1620, 1080};                  // pixel size of the game's view
    // A further check of each picture and sound a scene file names (decoding
    // it): "" when it passes, else why not. None: an asset need only exist.
    std::function<std::string(const std::string& path)> assetCheck;
    // Whether a file under the assets that is not there yet is on its way (a
    // browser page fetches the sounds after the menu is up): a scene naming
    // it loads, and its sound plays once it has come. None: a file is there or missing.
    std::function<bool(const std::string& path)> fileArriving;
    // Whether every file of the catalogue's scene file `file` is at hand, asking
    // for those that are not (a browser page fetches the rooms' files after
    // the menu is up). None: every file is always there.
    std::function<bool(const std::string& file)> sceneFilesReady;
    // Tests: a script's lookup by name that its looksUp() does not declare
    // stops the game (Script::checkLookup), so a scene check that passed
    // covers every name played. Off, a lookup costs no check.
    bool checkLookups = false;
    // The least a press area measures on each side, as a share of the view's
    // height: a small finger's 60 CSS px on a phone's view 390 CSS px high.
    float finger = 120.0f / 780;
};

// A scene file that cannot be used; `what` names file, object and field.
struct SceneError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Engine {
public:
    Engine(EngineConfig config, ScriptRegistry& registry, AudioDevice& audio);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine scripts talk to; set by the constructor, cleared by the destructor.
    static Engine& current();

    // --- The frame ---------------------------------------------------------
    // Runs one frame of `realDt` seconds of real time with this input.
    void frame(float realDt, const FrameInput& input);
    uint64_t frameCount() const { return frame_; }
    float deltaTime() const { return delta_; }      // game seconds of this frame
    float realDeltaTime() const { return realDelta_; }
    float timeScale = 1;                            // global, survives loads
    double time() const { return time_; }           // game seconds since start
    bool quitRequested() const { return quit_; }
    void quit() { quit_ = true; }
    void cancelQuit() { quit_ = false; }  // the game opened again after a quit (random play)

    // --- Input ---------------------------------------------------------------
    // The raw pointer, for scripts that test it themselves: such a script asks
    // reaches() before it takes a press.
    const PointerState& pointer() const { return input_.pointer; }
    Vec2 pointerWorld() const { return screenToWorld(input_.pointer.screen); }
    // The back key as the scene sees it: taken by a full-screen advert or a
    // modal while one is up.
    bool backKey() const { return back_; }
    // A digit key pressed this frame ('0' to '9'), else 0; a script that
    // takes it asks reaches() first, as for a press.
    char typed() const { return input_.typed; }
    // Whether a press can reach `o` now: no full-screen advert is up, and no
    // modal, or `o` lies inside the topmost one.
    bool reaches(const GameObject& o) const;
    // What a press at a screen point would land on now: a shown button or
    // blocking image, else the topmost live collider in the view; nullptr if none.
    GameObject* pressedAt(Vec2 screen) const {
        bool button = false;
        return hitTest(screen, button);
    }
    // The topmost modal widget that is shown, or nullptr.
    GameObject* topModal() const;
    bool multiTouch = true;
    bool cursorVisible = true;
    Vec2 screenSize() const { return config_.screen; }
    void setScreenSize(Vec2 s) { config_.screen = s; }
    // The room's view on the screen (pixels): the largest rectangle of the
    // camera's aspect, centred. On other screen shapes the strips beside or
    // above it show the world on (the backdrops are drawn with bleed to fill
    // them) but take no world press. Canvases are laid out by its height.
    Rect view() const;
    // Where something leaving the room sideways for world x comes to rest on
    // this screen: x itself inside the view; past the view's edge, as far
    // again past the screen's edge, so it slides off the screen instead of
    // stopping in sight beside the view.
    float pastTheScreen(float x) const;
    Vec2 screenToWorld(Vec2 screen) const;
    Vec2 worldToScreen(Vec2 world) const;
    // Screen pixels per canvas unit of canvas `c`.
    float canvasScale(const Canvas& c) const { return view().size().y / c.reference.y; }
    // Where a point of an object's frame is drawn, as a world point: for an
    // object under a canvas its canvas units are taken through the screen.
    Vec2 drawnWorld(const GameObject& o, Vec2 local = {}) const;
    // The screen rectangle of a user-interface widget (pixels); nullopt if none.
    std::optional<Rect> widgetScreenRect(const GameObject& o) const;
    // The screen rectangle (pixels) of o's box collider, 2D or 3D, switched on
    // or not; nullopt if it has none.
    std::optional<Rect> colliderScreenRect(const GameObject& o) const;
    // The screen rectangle (pixels) that o's own sprite, mesh, image or text
    // is drawn in, upright around it when turned; nullopt when it draws none.
    std::optional<Rect> drawnRect(const GameObject& o) const;
    // The screen corners (pixels) of o's own sprite, else mesh, as drawn,
    // turned with it, going round; nullopt when it draws neither.
    std::optional<std::array<Vec2, 4>> drawnCorners(const GameObject& o) const;
    // The screen rectangle (pixels) a press on o lands in: a button's
    // rectangle, or o's box collider's, grown about its middle to a finger's
    // size (EngineConfig::finger) on each side; another widget's rectangle
    // as it is. nullopt when o has neither widget nor collider. Where grown
    // areas overlap, the press goes to the nearest (hitTest).
    std::optional<Rect> pressArea(const GameObject& o) const;
    // The object whose button or scripts took the press now held (a drag
    // began), or nullptr: a script testing its own press targets leaves a
    // press another object took.
    GameObject* pressTakenBy() const;

    // --- Scenes --------------------------------------------------------------
    void setCatalogue(std::vector<CatalogueEntry> c) { catalogue_ = std::move(c); }
    const std::vector<CatalogueEntry>& catalogue() const { return catalogue_; }
    // Whether the files of the catalogue's scene `name` are all at hand; asks
    // for them first when they are not. An unknown name is ready (its load
    // says what is wrong).
    bool sceneReady(std::string_view name) const;
    bool sceneReady(int number) const;
    // Loads at the end of the current frame (at once when no frame is running).
    void loadScene(int number);
    void loadScene(std::string_view name);
    // The new scene replaces the old one a few frames later.
    void loadSceneInBackground(std::string_view name);
    // Loads a scene file outside the catalogue (number -1) at the end of the frame.
    void loadSceneFile(const std::filesystem::path& file);
    Scene& scene() { return *scene_; }
    const Scene& scene() const { return *scene_; }
    Camera& camera() { return scene_->camera; }
    const Camera& camera() const { return scene_->camera; }
    // The object survives every later scene load.
    void dontDestroyOnLoad(GameObject& o);
    // Covers the screen with `color` at `damp` alpha per second of real time,
    // loads `sceneName` when covered, uncovers, and ends. The cover stays
    // while the new scene's pictures are still on their way (FrameInput), for
    // at most a second, so the scene comes in whole.
    void fadeTo(std::string_view sceneName, Color color, float damp);
    bool fading() const { return fade_.has_value(); }
    float fadeAlpha() const { return fade_ ? fade_->alpha : 0; }
    // Set when a scene file could not be loaded; the program stops.
    const std::optional<std::string>& fatalError() const { return fatal_; }

    // --- Objects -------------------------------------------------------------
    GameObject* resolve(ObjectId id) const;
    // The object of that exact name in the running or persistent scene,
    // preferring one active in the hierarchy; nullptr if none.
    GameObject* find(std::string_view name) const;
    std::vector<GameObject*> findAll(std::string_view name) const;
    GameObject& create(std::string name, GameObject* parent = nullptr);
    // A copy of a template (or any object built from a scene file) at a world
    // position and rotation, awake at once.
    GameObject& instantiate(const GameObject& original, Vec3 position, Vec3 euler);
    // Removed with its children at the end of the frame.
    void destroy(GameObject& o);
    // Calls fn for every object of the running and persistent scenes.
    template <class F>
    void forEachObject(F&& fn) const {
        persistent_->walk(fn);
        scene_->walk(fn);
    }
    // Every object active in the hierarchy, in hierarchy order.
    template <class F>
    void forEachActive(F&& fn) const {
        persistent_->walkActive(fn);
        scene_->walkActive(fn);
    }

    // --- Scripts -------------------------------------------------------------
    ScriptRegistry& registry() { return registry_; }
    // Attaches a script by class; adds the collider its class needs, fitted to
    // the sprite. Wakes it at once when the object is active.
    Script& addScript(GameObject& o, const ScriptClass& cls);
    template <class T>
    T& addScript(GameObject& o) {
        return static_cast<T&>(addScript(o, registry_.of<T>()));
    }
    Script* resolveScript(uint64_t scriptId) const;
    void wake(GameObject& o);  // wakes every not-yet-woken script below an active object
    // The object has components marked removed: destroy them at the end of the frame.
    void sweepAtEndOfFrame(GameObject& o) { sweep_.push_back(o.id()); }

    // Delayed calls and timed sequences end with their script's object and
    // freeze at time scale 0.
    void invoke(Script& s, std::string_view op, float delay);
    void cancelInvokes(Script& s);
    void startRoutine(Script& s, Routine r);
    void stopRoutines(Script& s);

    Tweens& tweens() { return tweens_; }
    Settings& settings() { return *settings_; }
    AudioDevice& audio() { return audio_; }
    const EngineConfig& config() const { return config_; }
    std::mt19937& random() { return rng_; }
    float randomRange(float lo, float hi);  // uniform in [lo, hi]
    const std::filesystem::path& assets() const { return config_.assets; }

    // --- The outside world -------------------------------------------------
    // What the reachability test answers (the device's network).
    bool networkReachable = true;
    // Opens an external link (store page, website) through the platform.
    void openLink(const std::string& url);
    std::function<void(const std::string&)> linkOpener;

    // The advertising SDK (not owned); it draws above everything and takes
    // the pointer while a full-screen advert shows.
    AdSdk* ads = nullptr;
    DrawList drawList() const;

private:
    friend class GameObject;
    friend class SceneLoader;
    struct Slot {
        GameObject* object = nullptr;
        uint32_t gen = 1;
    };
    struct Delayed {
        uint64_t script;
        std::string op;
        float left;
    };
    struct Running {
        uint64_t script;
        Routine routine;
    };
    struct Fade {
        std::string scene;
        Color color;
        float damp;
        float alpha = 0;
        bool covered = false;
        float held = 0;  // seconds of real time covered, waiting for pictures
    };
    struct Press {
        ObjectId object;
        std::vector<uint64_t> scripts;  // scripts that took the press
        bool button = false;
    };
    enum class LoadKind { None, Number, Name, File };
    struct PendingLoad {
        LoadKind kind = LoadKind::None;
        int number = 0;
        std::string name;
        int framesLeft = 0;
    };

    void registerObject(GameObject& o);
    void unregisterObject(GameObject& o);
    void indexName(GameObject& o, const std::string& oldName);
    std::unique_ptr<GameObject> newObject(std::string name, Scene& scene);
    void dispatchPointer();
    // Ends the press under way: its release steps run, and a button's click
    // too when `click` and the pointer is still on it.
    void endPress(bool click);
    void dispatchBack();
    void runScripts();
    void runTimers();
    void physics();
    void endOfFrame();
    void performLoad();
    void replaceScene(std::unique_ptr<Scene> next);
    void destroyNow(GameObject& o);
    GameObject* hitTest(Vec2 screen, bool& isButton) const;
    std::vector<GameObject*> canvasesFromTop() const;
    void callBinding(const Binding& b);
    void wakeScript(Script& s);

    EngineConfig config_;
    ScriptRegistry& registry_;
    AudioDevice& audio_;
    std::unique_ptr<Settings> settings_;
    std::vector<CatalogueEntry> catalogue_;
    std::unique_ptr<Scene> scene_, persistent_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::unordered_multimap<std::string, GameObject*> byName_;
    std::unordered_map<uint64_t, Script*> scriptsById_;
    uint64_t nextScriptId_ = 1;
    std::vector<GameObject*> dying_;
    std::vector<Delayed> delayed_;
    std::vector<Running> routines_;
    std::optional<Fade> fade_;
    std::optional<Press> press_;
    std::vector<std::pair<uint64_t, uint64_t>> contacts_;  // overlapping pairs, sorted
    std::vector<ObjectId> sweep_;
    PendingLoad pending_;
    Tweens tweens_;
    std::mt19937 rng_;
    FrameInput input_;
    bool back_ = false;            // the back key, as the scene sees it this frame
    bool advertUp_ = false;        // a full-screen advert was up when the frame began
    bool swallowing_ = false;      // a press that went to an advert or closed it, until it ends
    uint64_t frame_ = 0;
    float delta_ = 0, realDelta_ = 0;
    double time_ = 0;
    bool inFrame_ = false;
    bool quit_ = false;
    std::optional<std::string> fatal_;
};

}  // namespace spk
