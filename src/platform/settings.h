// Stored settings: integers under string keys, kept across runs in one file.
//
// Every write is durable and atomic: the whole table goes to a temporary file
// of this process's own that is flushed to disk and renamed over the old one,
// so a crash or a power loss leaves the old file or the new one, never a torn
// one. One process writes a data folder at a time: it holds a lock on
// "<file>.lock" while it lives (taken again when the folder is deleted and
// made anew); a copy that cannot take it (another copy holds it, or the lock
// file cannot be opened) reads the file, says so in one error line and keeps
// its settings in memory only. A damaged file
// (bad text, a duplicate key, a value that is no integer) is copied aside
// (".damaged"), reported with one error-level log line, and every entry that
// can still be read from it is kept and saved, so a saved unlock survives;
// until that save succeeds the damaged file stays where it was. A file that
// cannot be read at all (a folder, FIFO or device in its place, no permission)
// is reported and left alone: that run keeps its settings in memory only. A
// save that fails reports its cause once, not at every save.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace spk {

class Settings {
public:
    using ErrorSink = std::function<void(const std::string&)>;

    // An empty path keeps the settings in memory only. `onSaved` runs after
    // every save that reached the file (a browser page then copies the file
    // to its lasting storage).
    explicit Settings(std::filesystem::path file = {}, ErrorSink onError = {}, std::function<void()> onSaved = {});
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    int get(const std::string& key) const;  // 0 when missing
    bool has(const std::string& key) const;
    // Stores and saves at once. A failed save (a full disk) keeps the old
    // file intact and reports one error line for each new cause; the value
    // stays in memory.
    void set(const std::string& key, int value);

    const std::map<std::string, int>& all() const { return values_; }
    const std::filesystem::path& file() const { return file_; }

    // Whether what is saved outlasts this run: not when the settings are kept
    // in memory only, nor while the storage that the file is copied to (a
    // browser's) refuses it, as its owner says with setRefused.
    bool lasting() const { return !file_.empty() && !refused_; }
    void setRefused(bool refused) { refused_ = refused; }

    // The per-user folder: $XDG_DATA_HOME/sparkle-house, else ~/.local/share/sparkle-house.
    static std::filesystem::path defaultFolder();

    // The file's text for `values`, and its reading; exposed for tests and fuzzing.
    static std::string serialize(const std::map<std::string, int>& values);
    // False when the text is damaged; `out` then holds what could be salvaged:
    // every `"key": integer` entry that reads on its own.
    static bool parse(const std::string& text, std::map<std::string, int>& out);

private:
    std::filesystem::path lockFile() const;
    // Takes the folder's lock; "" when held, else the line saying why not.
    std::string lock();
    // Whether the lock still guards the folder, taking it again when the
    // folder was made anew; when it cannot, this copy keeps to memory.
    bool stillLocked();
    void load(const std::string& unlocked);
    bool save();
    void report(const std::string& error);

    std::filesystem::path file_;
    int lock_ = -1;          // the folder's lock, held while this object lives
    std::string lastError_;  // the last save failure reported, so a cause is told once
    bool refused_ = false;
    ErrorSink onError_;
    std::function<void()> onSaved_;
    std::map<std::string, int> values_;
};

}  // namespace spk
