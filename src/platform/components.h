// The built-in components a scene object can carry. Each is switched on and
// off on its own (`enabled`); a switched-off component is skipped by drawing,
// hit tests, contacts and sound. Sizes are world units unless they say
// canvas units (user-interface widgets).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"

namespace spk {

class GameObject;

enum class Kind {
    Sprite, MeshSprite, Collider2D, Collider3D, Body2D, Sound, Particles, Animator,
    Canvas, Widget, Image, Text, Button, Script,
};

// A picture or a sound named by its path under assets/ ("art/menu/sky.svg").
struct Picture {
    std::string path;
    bool operator==(const Picture&) const = default;
    bool empty() const { return path.empty(); }
};
struct Sound {
    std::string path;
    bool operator==(const Sound&) const = default;
    bool empty() const { return path.empty(); }
};

class Component {
public:
    explicit Component(Kind k) : kind(k) {}
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    const Kind kind;
    GameObject* owner = nullptr;  // set when attached; valid for the component's life
    bool enabled = true;
    // Set by a removal request; the component takes no further calls and is
    // destroyed at the end of the frame.
    bool removed = false;

    bool live() const { return enabled && !removed; }
};

template <Kind K>
struct ComponentOf : Component {
    static constexpr Kind kKind = K;
    ComponentOf() : Component(K) {}
};

// A turn of a picture alone, its object and colliders staying as they are:
// degrees counter-clockwise about a point of the object's frame (world units).
// A carried tool leans so, out of the buttons' band.
struct PictureLean {
    float degrees = 0;
    Vec2 about;
};

struct Sprite : ComponentOf<Kind::Sprite> {
    Picture picture;
    Color color;
    int order = 0;      // sorting order: larger draws later (on top)
    bool flipX = false;
    Vec2 size{1, 1};    // drawn size at scale 1, world units
    float border = 0;   // > 0: a sliced sprite; corners of this size keep their shape
    Vec2 pivot{0.5f, 0.5f};  // the point of the picture at the object's position (0,0 bottom left)
    PictureLean lean;
};

// A deformable picture; drawn like a sprite, shown or hidden as a whole.
struct MeshSprite : ComponentOf<Kind::MeshSprite> {
    Picture picture;
    int order = 0;
    Vec2 size{1, 1};
    PictureLean lean;
};

struct BoxCollider2D : ComponentOf<Kind::Collider2D> {
    Vec2 size{1, 1};
    Vec2 offset;
    bool trigger = true;
    std::optional<int> order;  // hit-test order; default: the object's sprite order
    // The axis-aligned world box around the (possibly rotated and scaled) box.
    Rect worldBounds() const;
};

struct BoxCollider3D : ComponentOf<Kind::Collider3D> {
    Vec3 size{1, 1, 1};
    Vec3 center;
    std::optional<int> order;
    Rect worldBounds() const;  // its footprint in the scene plane
};

struct RigidBody2D : ComponentOf<Kind::Body2D> {
    float gravityScale = 1;
    Vec2 velocity;  // world units per second of game time
};

class AudioDevice;

struct SoundSource : ComponentOf<Kind::Sound> {
    Sound clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;

    void play();
    void stop();
    void setVolume(float v);
    bool isPlaying() const;

    int voice = -1;  // the audio device's voice while playing
};

// Under a canvas an emitter works in canvas units (positions, speeds, sizes,
// gravity) and draws in its place among the canvas's widgets; `order` is
// then unused.
struct ParticleEmitter : ComponentOf<Kind::Particles> {
    struct Particle {
        Vec2 pos, vel;
        float age = 0, life = 1, size = 0.2f, spin = 0, angle = 0;
        float flip = 0;  // tumbling pieces: the phase of their turn over, radians
        Color color;
    };
    Picture picture;
    int count = 20;               // particles per play
    float lifetime = 0.8f;        // seconds of game time
    float speedMin = 1, speedMax = 3;
    float sizeMin = 0.1f, sizeMax = 0.25f;
    float gravity = -2;           // world units per second squared along y
    float spread = 360;           // degrees around straight up
    Vec2 area;                    // particles start anywhere in this box around the emitter (0: at it)
    bool tumble = false;          // pieces start at any angle and turn over as they fly, as paper does
    float fadeFrom = 0;           // the share of its life after which a particle fades out (0: from birth)
    std::vector<Color> colors{Color{}};
    int order = 100;
    bool playOnAwake = false;
    std::vector<Particle> particles;
    static constexpr float kTumbleRate = 9;  // radians of turn over per second of game time

    void play();
    void step(float dt);
    // How opaque a particle is drawn (0 to 1), and how much of its width
    // shows while it turns over (1 when it does not tumble).
    float opacity(const Particle& p) const;
    float widthShown(const Particle& p) const;
};

// Small keyframe clips played by state name; boolean flags can switch states.
struct Animator : ComponentOf<Kind::Animator> {
    struct Key {
        float time = 0;
        std::optional<Vec3> scale, position, euler;  // local, absolute values
        std::optional<float> alpha;                  // of the sprite or image colour
        std::optional<bool> active;                  // switches the object on or off
    };
    struct Clip {
        float length = 1;
        bool loop = false;
        std::vector<Key> keys;
    };
    struct Transition {
        std::string flag;
        bool value = true;
        std::string to;
    };
    std::map<std::string, Clip> states;
    std::vector<Transition> transitions;
    std::string defaultState;
    std::string state;
    double time = 0;  // seconds of game time in the state; a double, so a loop runs on for ever
    std::map<std::string, bool> flags;

    void play(const std::string& name);
    void setBool(const std::string& flag, bool v);
    bool getBool(const std::string& flag) const;
    void step(float dt);
};

// The root of a user-interface tree: its children are laid out in canvas
// units (origin at the screen centre, y up) on a screen of `reference` size.
struct Canvas : ComponentOf<Kind::Canvas> {
    Vec2 reference{1620, 1080};
    int order = 0;  // larger on top; a negative order lies behind the world
};

// A bound call: script `op` of class `script` on object `object`, with an
// optional integer argument.
struct Binding {
    std::string object;
    std::string script;
    std::string op;
    std::optional<int> arg;
};

// The rectangle of a user-interface widget, centred on its object's position.
struct Widget : ComponentOf<Kind::Widget> {
    Vec2 size{100, 100};  // canvas units
    bool mask = false;    // clip the children's drawing to this rectangle
    // While shown, a modal: presses and the back key reach its own tree only
    // (the topmost modal's, when several are up). The back key calls `onBack`
    // where closing is safe; with none it is ignored while the modal is up.
    bool modal = false;
    std::vector<Binding> onBack;
};

struct Image : ComponentOf<Kind::Image> {
    Picture picture;  // empty: a flat rectangle of `color`
    Color color;
    float fillAmount = 1;  // 0..1, filled from the left
    bool raycast = false;  // stops presses from reaching what lies behind
};

struct Text : ComponentOf<Kind::Text> {
    std::string text;
    float fontSize = 48;  // canvas units
    Color color{0.2f, 0.15f, 0.25f, 1};
    enum class Align { Left, Center, Right } align = Align::Center;
};

struct Button : ComponentOf<Kind::Button> {
    bool interactable = true;
    std::vector<Binding> onClick, onPress, onRelease;
};

}  // namespace spk
