#include "platform/settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

namespace spk {
namespace fs = std::filesystem;

namespace {

// Far more than the game ever writes; a longer file is read only this far, as a damaged one.
constexpr size_t kMaxBytes = 1 << 20;

// Up to kMaxBytes + 1 bytes of the file, so a longer one shows. False, with errno set, when it cannot be read.
bool readStart(const fs::path& file, std::string& out) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    out.resize(kMaxBytes + 1);
    size_t done = 0;
    while (done < out.size()) {
        ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = errno;
            ::close(fd);
            errno = err;
            return false;
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    out.resize(done);
    return true;
}

}  // namespace

Settings::Settings(fs::path file, ErrorSink onError, std::function<void()> onSaved)
    : file_(std::move(file)), onError_(std::move(onError)), onSaved_(std::move(onSaved)) {
    if (!file_.empty()) load();
}

int Settings::get(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

bool Settings::has(const std::string& key) const { return values_.count(key) != 0; }

void Settings::set(const std::string& key, int value) {
    values_[key] = value;
    if (!file_.empty()) save();
}

fs::path Settings::defaultFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return fs::path(xdg) / "sparkle-house";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local/share/sparkle-house";
    return fs::current_path() / "sparkle-house-data";
}

// One entry a line, so that a file cut short still yields its first entries.
std::string Settings::serialize(const std::map<std::string, int>& values) {
    std::string out = "{\n";
    size_t n = 0;
    for (auto& [k, v] : values) {
        out += "  " + nlohmann::json(k).dump() + ": " + std::to_string(v);
        out += ++n < values.size() ? ",\n" : "\n";
    }
    return out + "}\n";
}

bool Settings::parse(const std::string& text, std::map<std::string, int>& out) {
    auto isInt = [](const nlohmann::json& v) {
        return v.is_number_integer() && v >= std::numeric_limits<int>::min() &&
               v <= std::numeric_limits<int>::max();
    };
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_object()) {
        bool clean = true;
        for (auto& [k, v] : doc.items()) {
            if (isInt(v)) out[k] = v.get<int>();
            else clean = false;
        }
        return clean;
    }
    // Damaged: salvage every line that still reads as `"key": integer`.
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        while (!line.empty() && (line.back() == ',' || line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        auto entry = nlohmann::json::parse("{" + line + "}", nullptr, false);
        if (entry.is_object() && entry.size() == 1 && isInt(entry.begin().value()))
            out[entry.begin().key()] = entry.begin().value().get<int>();
    }
    return false;
}

void Settings::load() {
    std::string text;
    if (!readStart(file_, text)) {
        int err = errno;
        if (err == ENOENT) return;  // a first start
        // What cannot be read may hold an unlock: leave it for a later run and save nothing over it.
        if (onError_)
            onError_("settings file " + file_.string() + " cannot be read (" + std::strerror(err) +
                     "); settings are kept in memory only this run");
        file_.clear();
        return;
    }
    if (parse(text, values_) && text.size() <= kMaxBytes) return;

    // The damaged original stays in place until what it still holds is saved,
    // so a failed save (a full disk) loses nothing: the next start reads it again.
    fs::path aside = file_;
    aside += ".damaged";
    std::error_code ec, ignored;
    if (values_.empty()) fs::rename(file_, aside, ec);
    else if (!fs::copy_file(file_, aside, fs::copy_options::overwrite_existing, ec))
        fs::remove(aside, ignored);  // a copy cut short by a full disk is no copy
    if (onError_)
        onError_("settings file " + file_.string() + " is damaged (" +
                 (ec ? "its text could not be kept aside" : "its text is kept in " + aside.string()) + "); " +
                 std::to_string(values_.size()) + " entries could still be read");
    if (!values_.empty()) save();
}

bool Settings::save() {
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    fs::path tmp = file_;
    tmp += ".tmp";
    std::string text = serialize(values_);
    auto fail = [&](const char* what) {
        int err = errno;
        ::unlink(tmp.c_str());
        if (onError_)
            onError_("settings not saved to " + file_.string() + ": " + what + ": " + std::strerror(err));
        return false;
    };
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("open");
    for (size_t done = 0; done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            return fail("write");
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        ::close(fd);
        return fail("flush");
    }
    if (::close(fd) != 0) return fail("close");
    if (::rename(tmp.c_str(), file_.c_str()) != 0) return fail("rename");
    // Make the rename itself durable.
    int dir = ::open(file_.parent_path().empty() ? "." : file_.parent_path().c_str(), O_RDONLY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    if (onSaved_) onSaved_();
    return true;
}

}  // namespace spk
