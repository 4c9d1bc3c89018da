// Loading a flow file against a vocabulary, as the game loads its flows: a file with errors
// is refused with the file, the row and the reason and stays unlisted; words outside the
// vocabulary are logged and counted once per file; a sound file is listed and runs.
#include "FlowTestSupport.h"
#include "TempDir.h"
#include "flow/ZKFlowVocabulary.h"
#include "engine/files/FileUtils.h"

#include <fstream>

namespace {

// A delegate that understands two commands and one predicate; a run ends at "stop" and
// waits for "done" after "launch".
ZKFlowVocabulary smallVocabulary()
{
    ZKFlowVocabulary words;
    words.commands = {"launch", "stop"};
    words.predicates = {"ready"};
    words.endCommand = "stop";
    words.waits = {{"launch", {"done"}}};
    return words;
}

// Rows count from 1 in the messages tested below, so "go" is row 2. A run passes from "start" to
// "go", runs "launch", and takes the dashed edge to "stop" when the message "done" arrives.
constexpr const char* kSound = "start,embed.start\n"
                               "go,launch\n"
                               "stop,stop\n"
                               "_,_,start,go\n"
                               "w,dashed,go,stop,done\n";

// Gives each test a folder of its own as the search path, a copy of the log lines, and a list of
// the flows it loaded. Files are written with write() and loaded with loadChecked(), which notes
// each accepted flow so that TearDown can take it out of the shared manager again.
class CheckedLoadTest : public FlowTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the flows are removed while what
        // it provides is still in place.
        FlowTest::SetUp();
        eng::setLogSink([this](eng::LogLevel, std::string_view line) { logged.emplace_back(line); });
        eng::FileUtils::instance().setSearchPaths({dir.path()});
    }

    void TearDown() override
    {
        // The manager outlives the test, so a flow left in it could still be found by name from a
        // later one.
        for (ZKFlow* flow : listed) ZKFlowMgr::getInst()->removeFlow(flow);
        // FileUtils is one shared instance as well; without this it would go on searching this
        // test's temporary folder.
        eng::FileUtils::instance().setSearchPaths({});
        eng::FileUtils::instance().resetMisses();
        FlowTest::TearDown();
    }

    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before it is loaded. Writing a name again replaces its old content, which the loops over
    // cases rely on.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir.file(name), std::ios::binary) << text; }

    ZKFlow* loadChecked(const std::string& name, std::string& refusal)
    {
        ZKFlow* flow = ZKFlowMgr::getInst()->addCheckedFlow(name, &delegate, vocabulary, refusal);
        // A refused file gives null and has nothing to remove later.
        if (flow) listed.push_back(flow);
        return flow;
    }

    int loggedContaining(const std::string& text) const
    {
        // Counts lines, not occurrences: a line that holds the text twice adds one.
        int count = 0;
        for (const std::string& line : logged) count += line.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    TempDir dir;
    ZKFlowVocabulary vocabulary = smallVocabulary();
    std::vector<std::string> logged;
    std::vector<ZKFlow*> listed;
};

TEST_F(CheckedLoadTest, ASoundFileIsListedAndRuns)
{
    write("sound.flow", kSound);
    // Starts with leftover text to show that a successful load clears the reason and does not just
    // leave it untouched.
    std::string refusal = "stale";
    ZKFlow* flow = loadChecked("sound.flow", refusal);
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(refusal, "");
    EXPECT_EQ(ZKFlowMgr::getInst()->getFlowByName("sound.flow", &delegate), flow);
    ZKFlowMgr::getInst()->runFlow("sound.flow", &delegate);
    // This message lets the run leave "go" by its dashed edge, so "stop" can follow "launch" in
    // the delegate's list. "embed.start" is not in that list: it does not reach the delegate.
    ZKFlowMgr::getInst()->sendMsg("", "done", &delegate);
    EXPECT_EQ(delegate.scripts, (std::vector<std::string>{"launch", "stop"}));
    EXPECT_EQ(ZKFlowMgr::getInst()->getRefusedFlowCount(), 0);
    EXPECT_EQ(ZKFlowMgr::getInst()->getUnknownWordCount(), 0);
    EXPECT_EQ(ZKFlowMgr::getInst()->checkFlow("sound.flow", vocabulary), "");
}

TEST_F(CheckedLoadTest, AFileWithErrorsIsRefusedWithTheFileTheRowAndTheReason)
{
    const std::string sound = kSound;
    // Only the first finding is spelled out and the others are counted, as in "(and 1 more)". The
    // empty file has no row to blame, so its message carries the file name alone. In the last case
    // the damaged edge is row 4, but the message names row 1: the edge is dropped, which leaves
    // "start" with nothing leading on.
    const std::pair<std::string, std::string> cases[] = {
        // truncated before the wait: the run stops after "launch" instead of waiting for "done"
        {sound.substr(0, sound.find("w,dashed")), "cut.flow, row 2: a run can stop at node \"go\" (row 2) before reaching a node running \"stop\": nothing leads on from it and no dashed edge is armed. (and 1 more)"},
        {"", "cut.flow: no node runs \"embed.start\", so a run never starts."},
        // a noisy row: the edge names a node that does not exist
        {"start,embed.start\ngo,launch\nstop,stop\n_,_,st#rt,go\nw,dashed,go,stop,done\n",
         "cut.flow, row 1: a run can stop at node \"start\" (row 1) before reaching a node running \"stop\": nothing leads on from it and no dashed edge is armed. (and 1 more)"},
    };
    int refusals = 0;
    for (const auto& [text, reason] : cases) {
        write("cut.flow", text);
        std::string refusal;
        EXPECT_EQ(loadChecked("cut.flow", refusal), nullptr) << text;
        EXPECT_EQ(refusal, reason) << text;
        EXPECT_EQ(ZKFlowMgr::getInst()->getFlowByName("cut.flow", &delegate), nullptr) << "a refused file stays unlisted";
        // Refusals add up even though the file name stays the same, so the expected total goes 1,
        // 2, 3 over the three cases; unknown words, in contrast, are counted once per file.
        EXPECT_EQ(ZKFlowMgr::getInst()->getRefusedFlowCount(), ++refusals);
        // The captured lines pile up over the whole loop, and exactly one match still holds
        // because each case has a different reason.
        EXPECT_EQ(loggedContaining("flow refused: " + reason), 1) << text;
    }
    std::string refusal;
    EXPECT_EQ(loadChecked("missing.flow", refusal), nullptr);
    EXPECT_EQ(refusal, "missing.flow: the file cannot be read");
    // "cut.flow" still holds the text of the last case, so checkFlow must give that case's reason,
    // in the same words as the refused load.
    EXPECT_EQ(ZKFlowMgr::getInst()->checkFlow("cut.flow", vocabulary), cases[2].second);
}

// A timer's delay is refused past a minute (an extra zero stalls every run) and when the
// engine would read something else than the cell says; within the range the file loads.
TEST_F(CheckedLoadTest, ATimerWaitsAWholeNumberOfMillisecondsUpToAMinute)
{
    // A null reason marks a delay that must load. Both ends of the range are included: 0 and 60000
    // pass, 60001 is the first value refused. The 14-digit delay is far beyond a 32-bit int and
    // must still be quoted in full, not wrapped into some value that looks acceptable.
    const std::pair<const char*, const char*> cases[] = {
        {"0", nullptr},
        {"60000", nullptr},
        {"60001", "node \"pause\" (row 2) waits 60001 ms; a timer waits 0 to 60000 ms (a minute), or every run that passes it stalls."},
        {"99999999999999", "node \"pause\" (row 2) waits 99999999999999 ms; a timer waits 0 to 60000 ms (a minute), or every run that passes it stalls."},
        {"-1", "node \"pause\" (row 2) waits -1 ms; a timer waits 0 to 60000 ms (a minute), or every run that passes it stalls."},
        {"2s", "node \"pause\" (row 2) waits \"2s\", which is not a whole number of milliseconds (the engine reads 2)."},
        {"1.5", "node \"pause\" (row 2) waits \"1.5\", which is not a whole number of milliseconds (the engine reads 1)."},
    };
    for (const auto& [delay, reason] : cases) {
        // The delay goes in the timer's first argument. Its second, "done", is the same word the
        // dashed edge waits for, so the delay is the only thing that can make this flow unsound.
        write("timer.flow", std::string("start,embed.start\npause,embed.createTimer|") + delay +
                                "|done\nstop,stop\n_,_,start,pause\nw,dashed,pause,stop,done\n");
        std::string refusal;
        const bool listed = loadChecked("timer.flow", refusal) != nullptr;
        EXPECT_EQ(listed, reason == nullptr) << delay;
        EXPECT_EQ(refusal, reason ? std::string("timer.flow, row 2: ") + reason : "") << delay;
    }
}

TEST_F(CheckedLoadTest, UnknownWordsAreLoggedAndCountedOncePerFile)
{
    // Two words count here: the misspelt "lanuch" in row 2, and "launch" in row 5, which is known
    // as a command but used as a condition. "else" in row 6 is not in the vocabulary's predicates
    // either, yet it is not reported.
    const std::string text = "start,embed.start\n"
                             "go,lanuch\n"
                             "stop,stop\n"
                             "_,_,start,go\n"
                             "a,line,go,stop,[1]launch\n"
                             "b,line,go,stop,else\n";
    write("words.flow", text);
    write("same.flow", text);
    std::string refusal;
    ASSERT_NE(loadChecked("words.flow", refusal), nullptr) << refusal;
    EXPECT_EQ(ZKFlowMgr::getInst()->getUnknownWordCount(), 2);
    EXPECT_EQ(loggedContaining("flow word unknown: words.flow:2: row 2: node \"go\" (row 2) runs \"lanuch\", which is not a command of the game, so it does nothing; did you mean \"launch\"?"), 1);
    EXPECT_EQ(loggedContaining("flow word unknown: words.flow:5: row 5: conditional edge \"a\" (row 5) tests \"launch\", a command of the game and not a condition"), 1);

    ASSERT_NE(loadChecked("words.flow", refusal), nullptr);
    EXPECT_EQ(ZKFlowMgr::getInst()->getUnknownWordCount(), 2) << "a file loaded again reports nothing new";
    EXPECT_EQ(loggedContaining("flow word unknown: words.flow"), 2);
    ASSERT_NE(loadChecked("same.flow", refusal), nullptr);
    EXPECT_EQ(ZKFlowMgr::getInst()->getUnknownWordCount(), 4) << "another file with the same words counts them for itself";
    EXPECT_EQ(ZKFlowMgr::getInst()->getRefusedFlowCount(), 0) << "unknown words alone do not refuse a file";

    // The totals belong to the manager and run on across files, here to 2 and then 4, until they
    // are reset.
    ZKFlowMgr::getInst()->resetLoadReports();
    EXPECT_EQ(ZKFlowMgr::getInst()->getUnknownWordCount(), 0);
}

} // namespace
