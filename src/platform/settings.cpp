#include "platform/settings.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

namespace spk {
namespace fs = std::filesystem;

namespace {
using nlohmann::json;

// Far more than the game ever writes; a longer file is read only this far, as a damaged one.
constexpr size_t kMaxBytes = 1 << 20;

// Up to kMaxBytes + 1 bytes of the file, so a longer one shows. False, with errno set, when it cannot be read;
// anything but a regular file counts as unreadable (ENODEV), and is never waited on (a FIFO).
bool readStart(const fs::path& file, std::string& out) {
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    auto fail = [fd](int err) {
        ::close(fd);
        errno = err;
        return false;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(errno);
    if (!S_ISREG(st.st_mode)) return fail(ENODEV);
    out.resize(kMaxBytes + 1);
    size_t done = 0;
    while (done < out.size()) {
        ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(errno);
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    out.resize(done);
    return true;
}

bool fitsInt(long long v) { return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max(); }

// Every `"key": integer` entry of damaged text that reads on its own, at the top
// level (or where a lost brace leaves it): one bad value or line loses only itself.
void salvage(const std::string& text, std::map<std::string, int>& out) {
    auto skipSpace = [&](size_t p) { return std::min(text.find_first_not_of(" \t\r\n", p), text.size()); };
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '{' || c == '[') ++depth;
        if (c == '}' || c == ']') --depth;
        if (c != '"') continue;
        size_t close = i + 1;
        while (close < text.size() && text[close] != '"') close += text[close] == '\\' ? 2 : 1;
        if (close >= text.size()) return;
        std::string quoted = text.substr(i, close + 1 - i);
        i = close;
        size_t colon = skipSpace(close + 1);
        if (depth > 1 || colon == text.size() || text[colon] != ':') continue;
        size_t number = skipSpace(colon + 1);
        long long v = 0;
        auto [end, ec] = std::from_chars(text.data() + number, text.data() + text.size(), v);
        // A number cut short at the end of the text may have lost digits.
        size_t after = std::min(text.find_first_not_of(" \t", end - text.data()), text.size());
        if (ec != std::errc{} || !fitsInt(v) || after == text.size() || !std::strchr(",}\r\n", text[after])) continue;
        auto key = json::parse(quoted, nullptr, false);
        if (key.is_string()) out[key.get<std::string>()] = static_cast<int>(v);
    }
}

}  // namespace

Settings::Settings(fs::path file, ErrorSink onError, std::function<void()> onSaved)
    : file_(std::move(file)), onError_(std::move(onError)), onSaved_(std::move(onSaved)) {
    if (!file_.empty()) load(lock());
}

Settings::~Settings() {
    if (lock_ >= 0) ::close(lock_);
}

fs::path Settings::lockFile() const {
    fs::path name = file_;
    name += ".lock";
    return name;
}

std::string Settings::lock() {
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    fs::path name = lockFile();
    lock_ = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    int err = errno;
    if (lock_ >= 0 && ::flock(lock_, LOCK_EX | LOCK_NB) != 0) {
        err = errno;
        ::close(lock_);
        lock_ = -1;
    }
    // Without the lock this copy cannot know it writes alone, so it writes nothing.
    if (lock_ < 0)
        return err == EWOULDBLOCK ? "settings folder " + file_.parent_path().string() +
                                        " is in use by another copy of the game; settings are kept in memory only this run"
                                  : "settings lock " + name.string() + " cannot be taken (" + std::strerror(err) +
                                        "); settings are kept in memory only this run";
    // This process is the folder's only writer: a temporary file left there is a killed writer's.
    std::string stale = file_.filename().string() + ".tmp.";
    for (auto& e : fs::directory_iterator(file_.parent_path().empty() ? "." : file_.parent_path(), ec))
        if (e.path().filename().string().starts_with(stale)) fs::remove(e.path(), ec);
    return "";
}

bool Settings::stillLocked() {
    // A folder deleted and made again (by a save, or another copy's start)
    // has a new lock file: the one held then guards nothing.
    struct stat held {}, now {};
    if (::fstat(lock_, &held) == 0 && ::stat(lockFile().c_str(), &now) == 0 && held.st_dev == now.st_dev &&
        held.st_ino == now.st_ino)
        return true;
    ::close(lock_);
    lock_ = -1;
    if (std::string why = lock(); !why.empty()) {
        report(why);
        file_.clear();
        return false;
    }
    return true;
}

int Settings::get(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

bool Settings::has(const std::string& key) const { return values_.count(key) != 0; }

void Settings::set(const std::string& key, int value) {
    values_[key] = value;
    if (!file_.empty() && stillLocked()) save();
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
    // The library keeps the last of two equal keys; which one was meant is unknown, so that is damage.
    std::set<std::string> keys;
    bool twice = false;
    auto noteKeys = [&](int depth, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::key && depth == 1 && !keys.insert(parsed.get<std::string>()).second)
            twice = true;
        return true;
    };
    auto doc = json::parse(text, noteKeys, false);
    if (!doc.is_object()) {
        salvage(text, out);
        return false;
    }
    bool clean = !twice;
    for (auto& [k, v] : doc.items()) {
        if (v.is_number_integer() && fitsInt(v.get<long long>())) out[k] = v.get<int>();
        else clean = false;
    }
    return clean;
}

void Settings::load(const std::string& unlocked) {
    std::string text;
    bool read = readStart(file_, text);
    int err = errno;
    if (!unlocked.empty()) {
        // Two writers would undo each other's saves: this copy reads and keeps its own in memory.
        parse(text, values_);
        report(unlocked);
        file_.clear();
        return;
    }
    if (!read) {
        if (err == ENOENT) return;  // a first start
        // What cannot be read may hold an unlock: leave it for a later run and save nothing over it.
        report("settings file " + file_.string() + " cannot be read (" +
               (err == ENODEV ? "not a regular file" : std::strerror(err)) +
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
    report("settings file " + file_.string() + " is damaged (" +
           (ec ? "its text could not be kept aside" : "its text is kept in " + aside.string()) + "); " +
           std::to_string(values_.size()) + " entries could still be read");
    if (!values_.empty()) save();
}

bool Settings::save() {
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    fs::path tmp = file_;
    tmp += ".tmp." + std::to_string(::getpid());
    std::string text = serialize(values_);
    auto fail = [&](const char* what) {
        int err = errno;
        ::unlink(tmp.c_str());
        std::string error = "settings not saved to " + file_.string() + ": " + what + ": " + std::strerror(err);
        if (error != lastError_) report(error);
        lastError_ = error;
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
    lastError_.clear();
    if (onSaved_) onSaved_();
    return true;
}

void Settings::report(const std::string& error) {
    if (onError_) onError_(error);
}

}  // namespace spk
