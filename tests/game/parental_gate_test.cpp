// The grown-up check: a sum in words, answered on shuffled keys or the keyboard.
#include <gtest/gtest.h>

#include <deque>
#include <regex>

#include "ads/parental_gate.h"
#include "register_game.h"
#include "support/harness.h"

namespace spk::test {
namespace {

TEST(GrownUpCheckWords, NumbersAsAGrownUpReadsThem) {
    struct Case {
        int n;
        const char* words;
    };
    for (auto [n, words] : {Case{1, "one"}, Case{13, "thirteen"}, Case{19, "nineteen"}, Case{20, "twenty"},
                            Case{28, "twenty-eight"}, Case{40, "forty"}, Case{99, "ninety-nine"}})
        EXPECT_EQ(ParentalGate::inWords(n), words) << n;
}

// An answer with one digit twice (11 + 22 = 33) would let a child pass by
// pressing one key twice: such a sum is drawn again.
TEST(GrownUpCheckWords, NoSumWhoseAnswerRepeatsADigit) {
    std::deque<int> draws{11, 22, 30, 36, 12, 13};
    auto sum = ParentalGate::pickSum([&](int, int) {
        int d = draws.front();
        draws.pop_front();
        return d;
    });
    EXPECT_EQ(sum.answer(), 25);
}

class GrownUpCheck : public ::testing::Test {
protected:
    GrownUpCheck() : h(SPARKLE_ASSETS) {
        h.startGame();
        h.engine().settings().set("Consent", 1);
        h.engine().loadScene(0);
        h.frames(70);
    }
    ParentalGate& gate() { return *ParentalGate::instance; }
    bool open() { return h.engine().find("GatePanel")->activeSelf(); }
    void ask() {
        ParentalGate::ask([this] { ++passed; });
        h.frames(1);
    }
    std::string digit(const char* key) {
        return h.engine().find(key)->child("Digit")->get<Text>()->text;
    }
    // The answer as a grown-up reads it from the question.
    int answerInWords() {
        std::smatch m;
        std::string q = gate().question->text;
        EXPECT_TRUE(std::regex_match(q, m, std::regex("What is ([a-z-]+) plus ([a-z-]+)\\?"))) << q;
        auto value = [](const std::string& words) {
            for (int n = 1; n < 100; ++n)
                if (ParentalGate::inWords(n) == words) return n;
            return -1000;
        };
        return value(m[1]) + value(m[2]);
    }
    Harness h;
    int passed = 0;
};

TEST_F(GrownUpCheck, TheKeysOfTheAnswerAreTheSumInTheQuestion) {
    for (int round = 0; round < 20; ++round) {
        ask();
        EXPECT_EQ(digit("GateAnswer1") + digit("GateAnswer2"), std::to_string(answerInWords()));
        h.answerGrownUpCheck();
    }
    EXPECT_EQ(passed, 20);
    EXPECT_FALSE(open());
}

// A child at the keys: holding one (even the answer's first), hammering one,
// the answer's digits the wrong way round, a key not in it. None passes; a
// wrong digit closes the check.
TEST_F(GrownUpCheck, AChildsPressesNeverPassIt) {
    struct Case {
        const char* name;
        std::vector<const char*> keys;
        bool closes;
        int holdFrames = 1;
    };
    std::vector<Case> cases{
        {"held four seconds", {"GateAnswer1"}, false, 240},
        {"one key twenty times", std::vector<const char*>(20, "GateAnswer1"), true},
        {"the second digit first", {"GateAnswer2", "GateAnswer1"}, true},
        {"a key not in the answer", {"GateKey1"}, true},
    };
    for (auto& c : cases) {
        ask();
        for (const char* key : c.keys) {
            Engine& e = h.engine();
            h.down(e.screenToWorld(e.widgetScreenRect(*e.find(key))->center()));
            h.frames(c.holdFrames);
            h.up();
        }
        EXPECT_EQ(open(), !c.closes) << c.name;
        EXPECT_EQ(passed, 0) << c.name;
    }
    // Never locked out: the next grown-up passes at once.
    ask();
    h.answerGrownUpCheck();
    EXPECT_EQ(passed, 1);
}

TEST_F(GrownUpCheck, TheKeyboardAnswersItToo) {
    ask();
    std::string answer = std::to_string(answerInWords());
    h.type(answer[0]);
    EXPECT_TRUE(open());
    EXPECT_EQ(gate().typed->text, std::string(1, answer[0]) + " _");
    h.type(answer[1]);
    EXPECT_EQ(passed, 1);
    // A wrong digit closes it; digits typed with no check open do nothing.
    ask();
    h.type(answerInWords() / 10 == 9 ? '1' : '9');
    EXPECT_FALSE(open());
    h.type('5');
    EXPECT_EQ(passed, 1);
}

TEST_F(GrownUpCheck, TheBackKeyAndTheCloseButtonLeaveQuietly) {
    ask();
    h.back();
    EXPECT_FALSE(open());
    ask();
    h.tap("CloseGate");
    EXPECT_FALSE(open());
    EXPECT_EQ(passed, 0);
}

}  // namespace
}  // namespace spk::test
