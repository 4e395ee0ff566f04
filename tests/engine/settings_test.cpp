#include "platform/settings.h"

#include <signal.h>
#include <sys/resource.h>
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
    Settings s = open();
    EXPECT_EQ(s.all(), GetParam().kept);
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
        // Far longer than any settings file: read from its start only.
        Damage{"huge", "{\n  \"CAP2\": 1,\n  \"LockLevel\": 3,\n" + std::string(3 << 20, 'x') + "\n}\n",
               {{"CAP2", 1}, {"LockLevel", 3}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, FailedSaveKeepsTheOldFileAndReports) {
    { open().set("LockLevel", 2); }
    // The temporary file cannot be made (as on a full disk): the save fails.
    fs::create_directory(file.string() + ".tmp");
    Settings s = open();
    s.set("LockLevel", 3);
    EXPECT_EQ(s.get("LockLevel"), 3);  // still in memory for this run
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("not saved"), std::string::npos);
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
    };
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
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
}

// The damaged file is not given up until its entries are saved elsewhere.
TEST_F(SettingsTest, DamagedFileOnAFullDiskKeepsItsEntries) {
    write(Settings::serialize({{"CAP2", 1}, {"LockLevel", 2}}).substr(0, 32));
    EXPECT_EQ(withFullDisk(file, [](Settings&) {}), 2);  // damaged, then not saved
    EXPECT_FALSE(fs::exists(file.string() + ".damaged"));    // no empty copy pretends to be one
    EXPECT_EQ(open().all(), (std::map<std::string, int>{{"CAP2", 1}, {"LockLevel", 2}}));
}

// A process killed at any moment of a save leaves the old or the new file:
// it always reads cleanly, the counter never goes back, nothing else is lost.
TEST_F(SettingsTest, KilledWriterLeavesOldOrNewNeverTorn) {
    { open().set("CAP2", 1); }
    std::mt19937 rng(7);
    int last = 0;
    for (int round = 1; round <= 40; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Settings s(file);
            for (int i = 1;; ++i) s.set("n", round * 100000 + i);
        }
        usleep(std::uniform_int_distribution<int>(0, 3000)(rng));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        Settings s = open();
        ASSERT_TRUE(errors.empty()) << errors.front();
        EXPECT_GE(s.get("n"), last) << "round " << round;
        EXPECT_EQ(s.get("CAP2"), 1) << "round " << round;
        last = s.get("n");
    }
    EXPECT_GT(last, 0);
}

}  // namespace
}  // namespace spk::test
