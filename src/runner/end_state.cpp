/*
 * Writes a run down as one text and boils text down to a short fingerprint. endState() puts the
 * objects first, then the settings file, then the log; digest() takes whatever bytes it is given,
 * so equal texts give equal digests and two runs can be compared by one word.
 */
#include "runner/end_state.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/log.h"

namespace spk {

std::string endState(const Engine& engine) {
    std::ostringstream out;
    // Nine digits tell every float apart.
    auto num = [](float v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.9g", v);
        return std::string(buf);
    };
    engine.forEachObject([&](const GameObject& o) {
        Vec3 p = o.position();
        out << '"' << o.name() << "\" " << (o.activeInHierarchy() ? "on " : "off ") << num(p.x) << ',' << num(p.y)
            << ' ' << num(o.euler().z);
        if (auto* t = o.get<Text>()) out << " text \"" << t->text << '"';
        out << '\n';
    });
    std::ifstream settings(engine.config().settingsFile, std::ios::binary);
    out << "settings file:\n" << settings.rdbuf() << "\nlog:\n";
    for (auto& line : Log::lines()) out << Log::format(line) << '\n';
    return out.str();
}

std::string digest(std::string_view text) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    // Sixteen digits, leading zeros kept, plus the terminating zero: the result has the same
    // length for every hash.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

}  // namespace spk
