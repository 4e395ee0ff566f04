// Feeds arbitrary bytes to the settings reader as a stored file: it must keep
// what it can read and never crash. Built with clang's libFuzzer.
#include <cstdint>
#include <map>
#include <string>

#include "platform/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::map<std::string, int> values;
    spk::Settings::parse(std::string(reinterpret_cast<const char*>(data), size), values);
    // What was read must write out and read back the same.
    std::map<std::string, int> again;
    if (!spk::Settings::parse(spk::Settings::serialize(values), again) || again != values) __builtin_trap();
    return 0;
}
