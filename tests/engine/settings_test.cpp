#include "platform/settings.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <random>

#include <gtest/gtest.h>

#include "support/harness.h"

namespace spk::test {
namespace {
namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
protected:
    Harness h;  // for its temporary folder
    fs::path file = h.dir() / "data" / "settings.json";
    std::vector<std::string> errors;
    Settings open() {
        return Settings(file, [this](const std::string& e) { errors.push_back(e); });
    }
    void write(const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
};

TEST_F(SettingsTest, MissingReadsZeroAndValuesPersist) {
    {
        Settings s = open();
        EXPECT_EQ(s.get("LockLevel"), 0);
        EXPECT_FALSE(s.has("LockLevel"));
        s.set("LockLevel", 3);
        s.set("odd \"key\"\n", -7);
    }
    Settings again = open();
    EXPECT_EQ(again.get("LockLevel"), 3);
    EXPECT_TRUE(again.has("LockLevel"));
    EXPECT_EQ(again.get("odd \"key\"\n"), -7);
    EXPECT_TRUE(errors.empty());
}

struct Damage {
    const char* name;
    std::string text;
    std::map<std::string, int> kept;
};

class DamagedSettings : public SettingsTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedSettings, MovedAsideReportedOnceAndReadableEntriesKept) {
    write(GetParam().text);
    EXPECT_EQ(open().all(), GetParam().kept);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("damaged"), std::string::npos);
    EXPECT_TRUE(fs::exists(fs::path(file.string() + ".damaged")));
    // What was kept is saved again at once, so it survives the next start too.
    errors.clear();
    EXPECT_EQ(open().all(), GetParam().kept);
    EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSettings,
    ::testing::Values(
        Damage{"garbage", "\x01\x02 not json at all \xff", {}},
        Damage{"empty", "", {}},
        Damage{"truncated", Settings::serialize({{"Consent", 1}, {"LockLevel", 2}, {"Zz", 5}}).substr(0, 35),
               {{"Consent", 1}, {"LockLevel", 2}}},
        Damage{"not_an_object", "[1, 2, 3]", {}},
        Damage{"wrong_type", "{\n  \"LockLevel\": 2,\n  \"CAP2\": \"yes\"\n}\n", {{"LockLevel", 2}}},
        Damage{"too_big", "{\n  \"LockLevel\": 99999999999\n}\n", {}},
        // A number no double holds stops the library's reader; the entries around it still count.
        Damage{"overflow_on_one_line", "{\"CAP2\": 1, \"Big\": 1e400, \"LockLevel\": 3}", {{"CAP2", 1}, {"LockLevel", 3}}},
        Damage{"duplicate_key", "{\n  \"LockLevel\": 2,\n  \"LockLevel\": 4\n}\n", {{"LockLevel", 4}}},
        Damage{"cut_inside_a_number", "{\n  \"CAP2\": 1,\n  \"LockLevel\": 12", {{"CAP2", 1}}},
        // Far longer than any settings file: read from its start only.
        Damage{"huge", "{\n  \"CAP2\": 1,\n  \"LockLevel\": 3,\n" + std::string(3 << 20, 'x') + "\n}\n",
               {{"CAP2", 1}, {"LockLevel", 3}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, FailedSaveKeepsTheOldFileAndReports) {
    { open().set("LockLevel", 2); }
    // The temporary file cannot be made (as on a full disk): the save fails.
    fs::create_directories(file.string() + ".tmp." + std::to_string(getpid()) + "/in-the-way");
    {
        Settings s = open();
        s.set("LockLevel", 3);
        s.set("LockLevel", 4);
        EXPECT_EQ(s.get("LockLevel"), 4);  // still in memory for this run
        ASSERT_EQ(errors.size(), 1u);      // one line for the cause, not one a save
        EXPECT_NE(errors[0].find("not saved"), std::string::npos);
    }
    errors.clear();
    EXPECT_EQ(open().get("LockLevel"), 2);
    EXPECT_TRUE(errors.empty());
}

// A file that exists but cannot be read may hold an unlock: it is reported,
// and nothing is saved over it, so a later run that can read it still has it.
TEST_F(SettingsTest, UnreadableFileIsLeftAlone) {
    struct Way {
        const char* name;
        std::function<void()> make, undo;
    } ways[] = {
        {"a folder in its place", [&] { fs::create_directories(file); }, [&] { fs::remove(file); }},
        {"no read permission",
         [&] {
             write(Settings::serialize({{"CAP2", 1}, {"LockLevel", 3}}));
             fs::permissions(file, fs::perms::none);
         },
         [&] { fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write); }},
        // Opening a FIFO for reading would wait for a writer for ever.
        {"a FIFO in its place", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); }, [&] { fs::remove(file); }},
        {"a device in its place", [&] { fs::create_symlink("/dev/zero", file); }, [&] { fs::remove(file); }},
    };
    fs::create_directories(file.parent_path());
    for (auto& way : ways) {
        SCOPED_TRACE(way.name);
        if (std::string(way.name) == "no read permission" && geteuid() == 0) continue;  // root reads anyway
        errors.clear();
        way.make();
        {
            Settings s = open();
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find(file.string() + " cannot be read"), std::string::npos) << errors[0];
            s.set("LockLevel", 1);  // kept for this run only
            EXPECT_EQ(s.get("LockLevel"), 1);
            EXPECT_EQ(errors.size(), 1u);
        }
        EXPECT_TRUE(fs::exists(file));
        EXPECT_FALSE(fs::exists(file.string() + ".damaged"));
        way.undo();
        if (fs::exists(file)) {
            EXPECT_EQ(open().get("LockLevel"), 3);  // nothing was saved over it
        }
    }
}

// A full disk: writes fail part way (the file size limit stands in for it).
// Runs `body` in a child whose files cannot grow past a few bytes; returns
// the number of error lines it reported.
int withFullDisk(const fs::path& file, const std::function<void(Settings&)>& body) {
    pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        int errors = 0;
        Settings s(file, [&](const std::string&) { ++errors; });
        body(s);
        _exit(errors);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(SettingsTest, FullDiskKeepsTheOldFile) {
    {
        Settings s = open();
        s.set("CAP2", 1);
        s.set("LockLevel", 2);
    }
    EXPECT_EQ(withFullDisk(file, [](Settings& s) { s.set("LockLevel", 3); }), 1);
    Settings s = open();
    EXPECT_EQ(s.all(), (std::map<std::string, int>{{"CAP2", 1}, {"LockLevel", 2}}));
    EXPECT_TRUE(errors.empty());
    for (auto& e : fs::directory_iterator(file.parent_path()))
        EXPECT_FALSE(e.path().string().starts_with(file.string() + ".tmp")) << e.path();
}

// The damaged file is not given up until its entries are saved elsewhere.
TEST_F(SettingsTest, DamagedFileOnAFullDiskKeepsItsEntries) {
    write(Settings::serialize({{"CAP2", 1}, {"LockLevel", 2}}).substr(0, 32));
    EXPECT_EQ(withFullDisk(file, [](Settings&) {}), 2);  // damaged, then not saved
    EXPECT_FALSE(fs::exists(file.string() + ".damaged"));    // no empty copy pretends to be one
    EXPECT_EQ(open().all(), (std::map<std::string, int>{{"CAP2", 1}, {"LockLevel", 2}}));
}

// A second copy of the game on the same folder reads the settings but never
// writes them: two writers would each save a table without the other's entries.
TEST_F(SettingsTest, SecondCopyReadsAndKeepsItsOwnInMemory) {
    Settings first = open();
    first.set("LockLevel", 2);
    {
        Settings second = open();
        EXPECT_EQ(second.get("LockLevel"), 2);
        second.set("LockLevel", 9);
        second.set("CAP2", 1);
        EXPECT_FALSE(second.lasting());  // the grown-ups' corner says so
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], "settings folder " + file.parent_path().string() +
                                 " is in use by another copy of the game; settings are kept in memory only this run");
    }
    first.set("CAP3", 1);
    EXPECT_EQ(first.all(), (std::map<std::string, int>{{"CAP3", 1}, {"LockLevel", 2}}));
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(first.lasting());
    first.setRefused(true);  // where the copy it is kept in refuses it (a browser's full store)
    EXPECT_FALSE(first.lasting());
}

// A lock that cannot be taken (its file cannot be opened: a folder in its
// place, another user's file) is no lock: every copy keeps to memory, so
// none saves over another's.
TEST_F(SettingsTest, LockThatCannotBeTakenKeepsEveryCopyInMemory) {
    { open().set("LockLevel", 20); }
    fs::remove(file.string() + ".lock");
    fs::create_directory(file.string() + ".lock");
    {
        Settings first = open(), second = open();
        first.set("LockLevel", 4);
        second.set("LockLevel", 5);
        ASSERT_EQ(errors.size(), 2u);
        for (auto& e : errors)
            EXPECT_EQ(e, "settings lock " + file.string() + ".lock cannot be taken (Is a directory); settings are "
                         "kept in memory only this run");
    }
    fs::remove(file.string() + ".lock");
    EXPECT_EQ(open().get("LockLevel"), 20);
}

// The data folder deleted while a copy runs: whichever copy makes it again
// first holds the new lock, and the other keeps to memory.
TEST_F(SettingsTest, LockFollowsAFolderMadeAgain) {
    const std::string inUse = "settings folder " + file.parent_path().string() +
                              " is in use by another copy of the game; settings are kept in memory only this run";
    {
        Settings first = open();
        first.set("LockLevel", 2);
        fs::remove_all(file.parent_path());
        first.set("LockLevel", 3);  // makes the folder again, with its lock
        Settings second = open();
        second.set("LockLevel", 9);
        EXPECT_EQ(errors, std::vector<std::string>{inUse});
        first.set("CAP2", 1);
    }
    EXPECT_EQ(open().all(), (std::map<std::string, int>{{"CAP2", 1}, {"LockLevel", 3}}));
    errors.clear();
    {
        Settings first = open();
        fs::remove_all(file.parent_path());
        Settings second = open();  // starts on the new folder first
        second.set("LockLevel", 7);
        first.set("LockLevel", 8);
        EXPECT_EQ(errors, std::vector<std::string>{inUse});
    }
    EXPECT_EQ(open().get("LockLevel"), 7);
}

// Two copies of the game on one folder, both saving without pause, killed at
// any moment: the file always reads cleanly, holds every value a copy saw
// reach it, loses nothing else, and the next start clears the killed
// temporary files.
TEST_F(SettingsTest, TwoCopiesKilledAtRandomNeverLoseASavedEntry) {
    { open().set("CAP2", 1); }
    // The last value each copy saw saved, shared with this process.
    auto* saved = static_cast<int*>(mmap(nullptr, 2 * sizeof(int), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(saved, MAP_FAILED);
    const char* keys[] = {"n", "m"};
    std::mt19937 rng(7);
    for (int round = 1; round <= 40; ++round) {
        pid_t copies[2];
        for (int c = 0; c < 2; ++c) {
            saved[c] = 0;
            copies[c] = fork();
            ASSERT_GE(copies[c], 0);
            if (copies[c] == 0) {
                int value = 0;
                Settings s(file, {}, [&] { saved[c] = value; });
                for (int i = 1;; ++i) s.set(keys[c], value = round * 100000 + i);
            }
        }
        usleep(std::uniform_int_distribution<int>(0, 3000)(rng));
        for (pid_t p : copies) {
            kill(p, SIGKILL);
            waitpid(p, nullptr, 0);
        }
        Settings s = open();
        ASSERT_TRUE(errors.empty()) << errors.front();
        EXPECT_EQ(s.get("CAP2"), 1) << "round " << round;
        for (int c = 0; c < 2; ++c) EXPECT_GE(s.get(keys[c]), saved[c]) << keys[c] << ", round " << round;
        for (auto& e : fs::directory_iterator(file.parent_path()))
            EXPECT_FALSE(e.path().string().starts_with(file.string() + ".tmp")) << e.path();
    }
    munmap(saved, 2 * sizeof(int));
}

}  // namespace
}  // namespace spk::test
