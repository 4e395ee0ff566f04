/*
 * Runs the game: it owns the scenes and their objects and takes them through each frame. An object
 * is reached by an id of slot and generation, a script by its number; both are looked up again
 * before use, so tweens, delayed calls and routines can outlive their target. A frame takes input,
 * runs scripts, timers and physics, and meanwhile queues component removals, destroyed objects and
 * a scene load. endOfFrame carries these out in that order, after the scripts have had their
 * steps. Outside a frame a load runs at once.
 */
#include "platform/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/log.h"
#include "platform/scene_loader.h"

namespace spk {
namespace {

Engine* gCurrent = nullptr;
// Counted down in endOfFrame, one per frame. A request made during frame 10 leaves 2, 1 and 0
// after frames 10, 11 and 12, and the load runs at the end of frame 13.
constexpr int kBackgroundLoadFrames = 3;

}  // namespace

Engine::Engine(EngineConfig config, ScriptRegistry& registry, AudioDevice& audio)
    : config_(std::move(config)),
      registry_(registry),
      audio_(audio),
      scene_(std::make_unique<Scene>("", -1)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      tweens_(config_.seed),
      rng_(config_.seed) {
    gCurrent = this;
    slots_.push_back({});  // index 0 is never handed out
    settings_ = std::make_unique<Settings>(
        config_.settingsFile, [](const std::string& m) { Log::error(m); }, config_.settingsSaved);
}

Engine::~Engine() {
    // Tweens and routines go while the objects still exist, and gCurrent is cleared last, so
    // whatever runs during the teardown can still call current().
    tweens_.clear();
    routines_.clear();
    scene_.reset();
    persistent_.reset();
    // A newer engine may have taken the pointer over and must keep it.
    if (gCurrent == this) gCurrent = nullptr;
}

Engine& Engine::current() {
    assert(gCurrent && "no engine is running");
    return *gCurrent;
}

float Engine::randomRange(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng_);
}

void Engine::openLink(const std::string& url) {
    Log::info("open link " + url);
    if (linkOpener) linkOpener(url);
}

// --- Objects -----------------------------------------------------------------

void Engine::registerObject(GameObject& o) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[index].object = &o;
    o.id_ = {index, slots_[index].gen};
    byName_.emplace(o.name_, &o);
}

void Engine::unregisterObject(GameObject& o) {
    if (!o.id_) return;
    auto range = byName_.equal_range(o.name_);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == &o) {
            byName_.erase(it);
            break;
        }
    Slot& s = slots_[o.id_.index];
    s.object = nullptr;
    // Makes the ids handed out for this slot stale. An object with id {5, 1} leaves the slot at
    // generation 2; the next one there gets {5, 2}, and resolve({5, 1}) gives nullptr.
    ++s.gen;
    freeSlots_.push_back(o.id_.index);
    for (auto& c : o.components_) {  // removed ones too: they die with the object
        if (c->kind == Kind::Script) scriptsById_.erase(static_cast<Script&>(*c).scriptId);
        if (c->kind == Kind::Sound) static_cast<SoundSource&>(*c).stop();
    }
    o.id_ = {};
}

// Runs after name_ has changed: the old name is needed to find the entry, and unregisterObject
// later looks under the new one.
void Engine::indexName(GameObject& o, const std::string& oldName) {
    auto range = byName_.equal_range(oldName);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == &o) {
            byName_.erase(it);
            break;
        }
    byName_.emplace(o.name_, &o);
}

// An object marked destroyed stops resolving at once, although it stays in memory until destroyNow
// or a scene change frees it.
GameObject* Engine::resolve(ObjectId id) const {
    if (!id || id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.gen == id.gen && s.object && !s.object->destroyed_ ? s.object : nullptr;
}

std::vector<GameObject*> Engine::findAll(std::string_view name) const {
    // Creation order, which is the order of the scene file.
    std::vector<GameObject*> out;
    auto range = byName_.equal_range(std::string(name));
    for (auto it = range.first; it != range.second; ++it)
        if (!it->second->destroyed_ && !it->second->template_) out.push_back(it->second);
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->id_.index < b->id_.index; });
    return out;
}

// Equal names come out of the hash map in no set order, so the choice rests on rank: active before
// inactive, then the lower slot index. With an inactive object at 3 and active ones at 8 and 12,
// the one at 8 is returned.
GameObject* Engine::find(std::string_view name) const {
    GameObject* fallback = nullptr;
    auto range = byName_.equal_range(std::string(name));
    for (auto it = range.first; it != range.second; ++it) {
        GameObject* o = it->second;
        if (o->destroyed_ || o->template_) continue;
        if (o->activeInHierarchy()) {
            if (!fallback || !fallback->activeInHierarchy() || o->id_.index < fallback->id_.index) fallback = o;
        } else if (!fallback || (!fallback->activeInHierarchy() && o->id_.index < fallback->id_.index)) {
            fallback = o;
        }
    }
    return fallback;
}

std::unique_ptr<GameObject> Engine::newObject(std::string name, Scene& scene) {
    auto o = std::make_unique<GameObject>(std::move(name), &scene);
    registerObject(*o);
    return o;
}

// The scene's flat owned_ list holds the object, while parent_, children_ and roots_ are plain
// pointers. A child joins its parent's scene, so a tree stays within one owned_ list, as
// destroyNow needs. Nothing is woken here.
GameObject& Engine::create(std::string name, GameObject* parent) {
    Scene& s = parent ? *parent->scene_ : *scene_;
    s.owned_.push_back(newObject(std::move(name), s));
    GameObject& o = *s.owned_.back();
    o.parent_ = parent;
    (parent ? parent->children_ : s.roots_).push_back(&o);
    return o;
}

GameObject& Engine::instantiate(const GameObject& original, Vec3 position, Vec3 euler) {
    auto it = original.scene_->templateData_.find(&original);
    if (it == original.scene_->templateData_.end())
        throw std::logic_error("instantiate: \"" + original.name() + "\" is not a template");
    SceneLoader loader(*this, original.scene_->file);
    GameObject& copy = loader.buildInstance(*it->second, *scene_);
    // Placed before waking, so the scripts' awake already sees the final position and rotation.
    copy.setPosition(position);
    copy.setEuler(euler);
    if (copy.activeInHierarchy()) wake(copy);
    return copy;
}

// The whole subtree is marked now, which hides it from resolve and find, but just its top is
// queued. A second call on a marked object returns early, so nothing is queued twice.
void Engine::destroy(GameObject& o) {
    if (o.destroyed_) return;
    auto mark = [](GameObject& x) { x.destroyed_ = true; };
    Scene::walkFrom(o, mark);
    dying_.push_back(&o);
}

// Detaches, unregisters and then frees the subtree; the order matters, since unregistering reads
// each object's name and components. o is gone when this returns.
void Engine::destroyNow(GameObject& o) {
    Scene& s = *o.scene_;
    auto& siblings = o.parent_ ? o.parent_->children_ : s.roots_;
    std::erase(siblings, &o);
    std::vector<GameObject*> all;
    auto collect = [&](GameObject& x) { all.push_back(&x); };
    Scene::walkFrom(o, collect);
    for (auto* x : all) unregisterObject(*x);
    std::erase_if(s.owned_, [&](const std::unique_ptr<GameObject>& u) {
        return std::find(all.begin(), all.end(), u.get()) != all.end();
    });
}

void Engine::dontDestroyOnLoad(GameObject& o) {
    // The whole tree moves, whichever member was passed, because the next scene load would free an
    // ancestor left behind.
    GameObject* root = &o;
    while (root->parent_) root = root->parent_;
    if (root->scene_ == persistent_.get()) return;
    Scene& from = *root->scene_;
    std::erase(from.roots_, root);
    persistent_->roots_.push_back(root);
    auto move = [&](GameObject& x) {
        auto it = std::find_if(from.owned_.begin(), from.owned_.end(), [&](auto& u) { return u.get() == &x; });
        if (it == from.owned_.end()) return;
        persistent_->owned_.push_back(std::move(*it));
        from.owned_.erase(it);
        x.scene_ = persistent_.get();
    };
    Scene::walkFrom(*root, move);
}

// --- Scripts -----------------------------------------------------------------

Script& Engine::addScript(GameObject& o, const ScriptClass& cls) {
    auto s = cls.create();
    s->engine_ = this;
    s->scriptClass = &cls;
    s->scriptId = nextScriptId_++;
    // Without a sprite the collider falls back to 1 by 1. It is added before the script is
    // attached and woken, so awake can find it.
    Vec2 fitted = o.get<Sprite>() ? o.get<Sprite>()->size : Vec2{1, 1};
    if (cls.needsCollider2D && !o.get<BoxCollider2D>()) o.add<BoxCollider2D>().size = fitted;
    if (cls.needsCollider3D && !o.get<BoxCollider3D>()) o.add<BoxCollider3D>().size = {fitted.x, fitted.y, 1};
    Script& ref = static_cast<Script&>(o.attach(std::move(s)));
    scriptsById_[ref.scriptId] = &ref;
    if (o.awoken_ && o.activeInHierarchy()) wakeScript(ref);
    return ref;
}

Script* Engine::resolveScript(uint64_t id) const {
    auto it = scriptsById_.find(id);
    if (it == scriptsById_.end() || it->second->removed || it->second->owner->destroyed_) return nullptr;
    return it->second;
}

void Engine::wakeScript(Script& s) {
    if (s.awoken) return;
    // Set before the call, so a wake() reached from inside awake() does not run it again.
    s.awoken = true;
    s.awake();
}

void Engine::wake(GameObject& root) {
    std::vector<GameObject*> order;
    auto collect = [&](GameObject& x) {
        if (x.activeInHierarchy()) order.push_back(&x);
    };
    Scene::walkFrom(root, collect);
    for (auto* o : order) {
        // Checked again here, as an earlier awake may have destroyed or switched off this object.
        // One that is switched off keeps awoken_ as it was and gets its turn from a later wake().
        if (o->destroyed_ || !o->activeInHierarchy()) continue;
        if (!o->awoken_) {
            o->awoken_ = true;
            for (auto* snd : o->getAll<SoundSource>())
                if (snd->playOnAwake) snd->play();
            if (auto* p = o->get<ParticleEmitter>(); p && p->playOnAwake) p->play();
            if (auto* a = o->get<Animator>(); a && a->state.empty()) a->play(a->defaultState);
        }
        for (auto* s : o->getAll<Script>()) wakeScript(*s);
    }
}

void Engine::invoke(Script& s, std::string_view op, float delay) {
    delayed_.push_back({s.scriptId, std::string(op), delay});
}

void Engine::cancelInvokes(Script& s) {
    std::erase_if(delayed_, [&](const Delayed& d) { return d.script == s.scriptId; });
}

void Engine::startRoutine(Script& s, Routine r) {
    r.step(0);  // runs at once up to its first wait
    // A routine that finishes without waiting is not stored at all.
    if (!r.done()) routines_.push_back({s.scriptId, std::move(r)});
}

void Engine::stopRoutines(Script& s) {
    std::erase_if(routines_, [&](const Running& r) { return r.script == s.scriptId; });
}

// --- Scenes ------------------------------------------------------------------

void Engine::loadScene(int number) {
    // There is one pending request; a later one replaces it, whatever kind it was.
    pending_ = {LoadKind::Number, number, {}, 0};
    if (!inFrame_) performLoad();
}

bool Engine::sceneReady(std::string_view name) const {
    for (size_t i = 0; i < catalogue_.size(); ++i)
        if (catalogue_[i].name == name) return sceneReady(static_cast<int>(i));
    return true;
}

bool Engine::sceneReady(int number) const {
    if (!config_.sceneFilesReady || number < 0 || number >= static_cast<int>(catalogue_.size())) return true;
    return config_.sceneFilesReady(catalogue_[number].file);
}

void Engine::loadScene(std::string_view name) {
    pending_ = {LoadKind::Name, 0, std::string(name), 0};
    if (!inFrame_) performLoad();
}

void Engine::loadSceneInBackground(std::string_view name) {
    pending_ = {LoadKind::Name, 0, std::string(name), kBackgroundLoadFrames};
    if (!inFrame_) performLoad();
}

void Engine::loadSceneFile(const std::filesystem::path& file) {
    pending_ = {LoadKind::File, -1, file.string(), 0};
    if (!inFrame_) performLoad();
}

void Engine::fadeTo(std::string_view sceneName, Color color, float damp) {
    fade_ = Fade{std::string(sceneName), color, damp};
}

void Engine::performLoad() {
    // Emptied before loading, so a load asked for by the new scene's awake is kept and not
    // overwritten.
    PendingLoad p = std::exchange(pending_, {});
    int number = -1;
    std::filesystem::path file;
    std::string name;
    if (p.kind == LoadKind::File) {
        file = p.name;
        name = file.stem().string();
    } else {
        for (size_t i = 0; i < catalogue_.size(); ++i)
            if ((p.kind == LoadKind::Number && static_cast<int>(i) == p.number) ||
                (p.kind == LoadKind::Name && catalogue_[i].name == p.name))
                number = static_cast<int>(i);
        if (number < 0) {
            fatal_ = p.kind == LoadKind::Number ? "no scene number " + std::to_string(p.number) + " in the catalogue"
                                                : "no scene named \"" + p.name + "\" in the catalogue";
            Log::error(*fatal_);
            return;
        }
        if (!sceneReady(number)) {  // its files are on their way: the scene on screen plays on until they come
            pending_ = p;
            return;
        }
        name = catalogue_[number].name;
        file = config_.assets / "scenes" / catalogue_[number].file;
    }
    try {
        SceneLoader loader(*this, file);
        // load builds the whole new scene before replaceScene touches the old one, so a SceneError
        // from load leaves the old scene standing.
        replaceScene(loader.load(name, number));
    } catch (const SceneError& e) {
        fatal_ = e.what();
        Log::error(e.what());
    }
}

void Engine::replaceScene(std::unique_ptr<Scene> next) {
    // The old scene goes first, then the new one wakes.
    auto all = std::make_unique<std::vector<GameObject*>>();
    scene_->walk([&](GameObject& o) { all->push_back(&o); });
    for (auto* t : scene_->templates_) all->push_back(t);
    for (auto* o : *all) o->destroyed_ = true;
    // Ends the ids and stops the sounds. The old scene's delayed calls and routines stay in their
    // lists, and runTimers drops them when their script no longer resolves.
    for (auto* o : *all) unregisterObject(*o);
    scene_ = std::move(next);
    // The old objects are freed by now, and the list serves as plain addresses; entries left in
    // dying_ would point at freed memory.
    std::erase_if(dying_, [&](GameObject* o) { return std::find(all->begin(), all->end(), o) != all->end(); });
    press_.reset();
    // A copy, because awake may create new roots and change the list being walked.
    std::vector<GameObject*> roots = scene_->roots_;
    for (auto* r : roots)
        if (!r->destroyed_ && r->activeInHierarchy()) wake(*r);
}

// --- The frame ---------------------------------------------------------------

void Engine::frame(float realDt, const FrameInput& input) {
    inFrame_ = true;
    Log::setFrame(++frame_);
    // A full-screen advert pauses the game: no game time, no sound; the frame
    // still runs, so a scene load under way finishes behind it.
    advertUp_ = ads && ads->fullScreenShowing();
    audio_.setPaused(advertUp_);
    realDelta_ = realDt;
    delta_ = advertUp_ ? 0 : realDt * timeScale;
    time_ += delta_;
    input_ = input;
    if (input.quit) quit_ = true;
    if (ads) ads->frame(realDt, input.pointer);

    try {
        dispatchBack();
        dispatchPointer();
        runScripts();
        runTimers();
        physics();
    } catch (const SceneError& e) {
        // A script met a scene that no longer holds what it needs: the game
        // stops with the reason rather than run on half a step.
        fatal_ = e.what();
        Log::error(e.what());
    }
    // inFrame_ is still true here, so a load requested while the new scene wakes is queued instead
    // of nesting inside performLoad.
    endOfFrame();
    inFrame_ = false;
}

void Engine::runScripts() {
    // The list is fixed before any script runs, so scripts added during this step wait for the
    // next frame. runnable is asked again before each call, since an earlier script may have
    // switched this one off.
    std::vector<Script*> list;
    forEachActive([&](GameObject& o) {
        for (auto& c : o.components_)
            if (c->kind == Kind::Script && c->live() && static_cast<Script*>(c.get())->awoken)
                list.push_back(static_cast<Script*>(c.get()));
    });
    auto runnable = [](Script* s) { return s->live() && s->owner->activeInHierarchy(); };
    for (auto* s : list)
        if (!s->started && runnable(s)) {
            s->started = true;
            s->start();
        }
    for (auto* s : list)
        if (s->started && runnable(s)) s->update();
}

void Engine::runTimers() {
    tweens_.step(delta_, [this](ObjectId id) { return resolve(id); });

    forEachActive([&](GameObject& o) {
        for (auto& c : o.components_) {
            if (c->kind == Kind::Animator && c->live()) static_cast<Animator&>(*c).step(delta_);
            if (c->kind == Kind::Particles) static_cast<ParticleEmitter&>(*c).step(delta_);
        }
    });

    for (size_t i = 0; i < delayed_.size();) {
        delayed_[i].left -= delta_;
        if (delayed_[i].left > 0) {
            ++i;
            continue;
        }
        // Taken out of the list before the call, which may itself add or cancel delayed calls. A
        // call it adds is reached in this same pass and loses this frame's delta_ too, so a delay
        // of 0 does not wait for the next frame.
        Delayed d = std::move(delayed_[i]);
        delayed_.erase(delayed_.begin() + static_cast<long>(i));
        if (Script* s = resolveScript(d.script)) s->call(d.op);
    }

    for (size_t i = 0; i < routines_.size();) {
        Script* s = resolveScript(routines_[i].script);
        if (s && !s->owner->activeInHierarchy()) {
            ++i;  // paused while its object is switched off
            continue;
        }
        if (s) routines_[i].routine.step(delta_);
        if (!s || routines_[i].routine.done())
            routines_.erase(routines_.begin() + static_cast<long>(i));
        else
            ++i;
    }

    if (fade_) {
        if (!fade_->covered) {
            // With damp 2 and frames of 0.1 seconds the cover gains 0.2 a frame, so it takes about
            // five.
            fade_->alpha = std::min(1.0f, fade_->alpha + fade_->damp * realDelta_);
            if (fade_->alpha >= 1) {
                fade_->covered = true;
                // Queued, since a frame is running; uncovering waits until pending_ is empty
                // again, which includes waiting for scene files still on their way.
                loadScene(fade_->scene);
            }
        } else if (pending_.kind == LoadKind::None) {
            constexpr float kMostHeld = 1;
            // The alpha test limits the hold to the time before uncovering begins; once it has
            // begun, late pictures no longer stop it.
            if (input_.picturesWaiting && fade_->alpha >= 1 && fade_->held < kMostHeld) {
                fade_->held += realDelta_;
            } else {
                fade_->alpha -= fade_->damp * realDelta_;
                if (fade_->alpha <= 0) fade_.reset();
            }
        }
    }
}

void Engine::endOfFrame() {
    auto sweep = std::move(sweep_);
    sweep_.clear();
    for (ObjectId id : sweep) {
        GameObject* o = resolve(id);
        if (!o) continue;
        for (auto& c : o->components_)
            if (c->removed) {
                // Dropped before sweep() runs, so scriptsById_ keeps no pointer to a script that
                // is about to go.
                if (c->kind == Kind::Script) scriptsById_.erase(static_cast<Script&>(*c).scriptId);
                if (c->kind == Kind::Sound) static_cast<SoundSource&>(*c).stop();
            }
        o->sweep();
    }
    auto dying = std::move(dying_);
    dying_.clear();
    for (auto* o : dying)
        if (resolve(o->id_) == nullptr && o->id_) destroyNow(*o);
    if (pending_.kind != LoadKind::None) {
        if (pending_.framesLeft > 0)
            --pending_.framesLeft;
        else
            performLoad();
    }
}

}  // namespace spk
