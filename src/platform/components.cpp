/*
 * Computes collider boxes, drives a sound source's voice, throws and ages particles, and plays
 * keyframe clips. The components reach the camera mapping, audio and random numbers through
 * Engine::current(), and their object through `owner`, so they must be attached before these
 * calls. Particles and animations move only when step() is called with the elapsed seconds; play()
 * just sets up what the following steps advance.
 */
#include "platform/components.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/object.h"

namespace spk {
namespace {

// All four corners are mapped because a turned box can have its extremes at any of them: a 2 by 2
// box turned 45 degrees spans about 2.83 each way. The rectangle starts inside out, so the first
// corner sets both ends.
Rect boundsOf(const GameObject& o, Vec2 center, Vec2 size) {
    Vec2 h = size * 0.5f;
    Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    Rect r{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (auto c : corners) {
        // A collider on a widget is where the widget is drawn for the camera.
        Vec2 w = Engine::current().drawnWorld(o, center + c);
        r.min = {std::min(r.min.x, w.x), std::min(r.min.y, w.y)};
        r.max = {std::max(r.max.x, w.x), std::max(r.max.y, w.y)};
    }
    return r;
}

}  // namespace

Rect BoxCollider2D::worldBounds() const { return boundsOf(*owner, offset, size); }
Rect BoxCollider3D::worldBounds() const { return boundsOf(*owner, center.xy(), size.xy()); }

void SoundSource::play() {
    auto& audio = Engine::current().audio();
    // A source holds one voice at a time; without this stop the old one would play on with its
    // number lost.
    if (voice >= 0) audio.stop(voice);
    voice = clip.empty() || !enabled ? -1 : audio.play(clip, volume, loop);
}

void SoundSource::stop() {
    if (voice >= 0) Engine::current().audio().stop(voice);
    voice = -1;
}

void SoundSource::setVolume(float v) {
    volume = v;
    if (voice >= 0) Engine::current().audio().setVolume(voice, v);
}

// The voice number outlives a clip that ends by itself, so the device is asked as well.
bool SoundSource::isPlaying() const { return voice >= 0 && Engine::current().audio().playing(voice); }

void ParticleEmitter::play() {
    auto& e = Engine::current();
    Vec2 at = owner->position().xy();
    for (int i = 0; i < count; ++i) {
        Particle p;
        // 90 degrees is straight up: a spread of 60 gives 60 to 120, and 360 gives every
        // direction.
        float angle = 90 + e.randomRange(-spread / 2, spread / 2);
        p.pos = at;
        p.vel = rotate({e.randomRange(speedMin, speedMax), 0}, angle);
        p.life = lifetime * e.randomRange(0.7f, 1.0f);
        p.size = e.randomRange(sizeMin, sizeMax);
        p.spin = e.randomRange(-180, 180);
        // Staying below 1 keeps the index in range: with four colours, 0.999 gives 3.996, which
        // truncates to 3.
        p.color = colors[static_cast<size_t>(e.randomRange(0, 0.999f) * colors.size())];
        // Only emitters that ask for them draw more numbers, so the others
        // repeat a seeded run exactly.
        if (area.x > 0) p.pos.x += e.randomRange(-area.x / 2, area.x / 2);
        if (area.y > 0) p.pos.y += e.randomRange(-area.y / 2, area.y / 2);
        if (tumble) {
            p.angle = e.randomRange(0, 360);
            p.flip = e.randomRange(0, 6.283f);
        }
        particles.push_back(p);
    }
}

void ParticleEmitter::step(float dt) {
    for (auto& p : particles) {
        p.age += dt;
        p.vel.y += gravity * dt;
        p.pos = p.pos + p.vel * dt;
        p.angle += p.spin * dt;
        if (tumble) p.flip += kTumbleRate * dt;
    }
    // Removing particles at the end of their life keeps age / life below 1 for those left to draw.
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.life; });
}

float ParticleEmitter::opacity(const Particle& p) const {
    float t = p.age / p.life;
    if (fadeFrom <= 0) return 1 - t;
    // With fadeFrom 0.75, a particle at 0.9 of its life gets 0.1 / 0.25 = 0.4; before 0.75 the
    // quotient exceeds 1 and is clamped. The small floor avoids dividing by zero when fadeFrom is
    // 1.
    return std::clamp((1 - t) / std::max(1 - fadeFrom, 1e-3f), 0.0f, 1.0f);
}

float ParticleEmitter::widthShown(const Particle& p) const {
    // Edge on, a piece of paper still shows a sliver.
    constexpr float kSliver = 0.15f;
    return tumble ? std::max(std::abs(std::cos(p.flip)), kSliver) : 1;
}

void Animator::play(const std::string& name) {
    state = name;
    time = 0;
}

void Animator::setBool(const std::string& flag, bool v) {
    flags[flag] = v;
    // The loop goes on after a match, so when several transitions fit, the last one decides the
    // state. A state already playing is not restarted.
    for (auto& t : transitions)
        if (t.flag == flag && t.value == v && state != t.to) play(t.to);
}

bool Animator::getBool(const std::string& flag) const {
    auto it = flags.find(flag);
    return it != flags.end() && it->second;
}

void Animator::step(float dt) {
    auto it = states.find(state);
    if (it == states.end() || it->second.keys.empty()) return;
    const Clip& c = it->second;
    time += dt;
    // With a length of 2 and a time of 5, a looping clip is sampled at 1 and any other rests at 2.
    // A zero length never reaches fmod, which would give NaN.
    auto t = static_cast<float>(c.loop && c.length > 0 ? std::fmod(time, c.length) : std::min(time, double(c.length)));
    // Each animated channel follows its own keys, linear between them.
    auto sample = [&](auto pick, auto applyTo) {
        const Key* prev = nullptr;
        for (auto& k : c.keys) {
            if (!pick(k)) continue;
            // Keys must be in time order, as the first one at or past t ends the search. Between
            // keys at 0 and 2, t = 0.5 gives u = 0.25; before the first key its value holds.
            if (k.time >= t) {
                if (!prev || k.time <= prev->time) return applyTo(*pick(k));
                float u = (t - prev->time) / (k.time - prev->time);
                return applyTo(lerp(*pick(*prev), *pick(k), u));
            }
            prev = &k;
        }
        // Past the last key its value holds; a channel without keys leaves the object's own value
        // alone.
        if (prev) applyTo(*pick(*prev));
    };
    GameObject& o = *owner;
    sample([](const Key& k) { return k.scale ? &*k.scale : nullptr; }, [&](Vec3 v) { o.localScale = v; });
    sample([](const Key& k) { return k.position ? &*k.position : nullptr; }, [&](Vec3 v) { o.localPosition = v; });
    sample([](const Key& k) { return k.euler ? &*k.euler : nullptr; }, [&](Vec3 v) { o.localEuler = v; });
    sample([](const Key& k) { return k.alpha ? &*k.alpha : nullptr; }, [&](float a) {
        if (auto* s = o.get<Sprite>()) s->color.a = a;
        if (auto* i = o.get<Image>()) i->color.a = a;
    });
    // A switch takes effect once its key is reached, never between keys.
    for (auto& k : c.keys)
        if (k.active && k.time <= t && k.time > t - dt) o.setActive(*k.active);
}

}  // namespace spk
