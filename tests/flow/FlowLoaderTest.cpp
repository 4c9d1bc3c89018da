// The .flow loader: what each kind of row turns into, which rows are ignored, script-cell
// words, priorities and the order conditional edges are tried in.
#include "FlowTestSupport.h"
#include "engine/files/FileUtils.h"

namespace {

std::string joinWords(const std::string& first, const std::vector<std::string>& rest)
{
    // With no further words the first is returned as it is, without a trailing space, so a node
    // with no script reads "end=".
    std::string text = first;
    for (const std::string& word : rest) text += " " + word;
    return text;
}

// One line per node: "name=script args; next to; if priority predicate args -> to; wait trigger -> to".
std::string describe(const ZKFlow& flow)
{
    std::string text;
    for (const ZKFlowNode* node : flow.getNodes()) {
        // Each node adds at least its "=", so the text is empty only before the first node and the
        // separator never goes missing, not even after a node without a name.
        if (!text.empty()) text += " / ";
        text += node->getName() + "=" + joinWords(node->getScriptName(), node->getArgs());
        for (const ZKFlowNode* next : node->getPlainNextNodes()) text += "; next " + next->getName();
        // The edges are printed in the order the node keeps them, not sorted here, so a change in
        // that order shows up in the text.
        for (const ZKFlowBranchLine* line : node->getBranchLines()) {
            text += "; if " + std::to_string(line->getPriority()) + " " + joinWords(line->getScript(), line->getArgs()) +
                    " -> " + line->getNextNode()->getName();
        }
        // The trigger is printed whole because a waiting edge does not split it at '|': "spin|End"
        // stays one word, while the same mark in a condition separates arguments.
        for (const ZKFlowBlockLine* line : node->getBlockLines()) {
            text += "; wait " + line->getScript() + " -> " + line->getNextNode()->getName();
        }
    }
    return text;
}

// One case of the table below: the rows under test, and the text describe() must give for the
// whole graph, including the two nodes the test puts in front.
struct RowCase {
    const char* rows;
    const char* expected;
};

class FlowRowTest : public FlowTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(FlowRowTest, RowBecomesWhatItsCellsSay)
{
    const RowCase& row = GetParam();
    // "spin" and "end" come first so that the edges in a case have nodes to join. Rows that are
    // ignored therefore leave exactly "spin=justSpin / end=".
    ZKFlow* flow = load(std::string("spin,justSpin\nend\n") + row.rows);
    EXPECT_EQ(describe(*flow), row.expected) << "rows: " << row.rows;
}

// Rows of two cells make nodes and rows of four or five make edges; three or six cells are
// ignored. "[12]isAuto|x|y" becomes priority 12, condition "isAuto", arguments "x" and "y". A
// priority is read up to the first character that is no digit, gives 0 when it has none, and stops
// at 2147483647 when too large. An edge must follow both its nodes: "later", defined one row after
// its edge, comes too late. Literals such as "n\xAC" "a" are split because a hex escape would
// otherwise swallow the letter after it.
INSTANTIATE_TEST_SUITE_P(
    CellTable, FlowRowTest,
    ::testing::Values(
        // nodes
        RowCase{"n,|justSpin||", "spin=justSpin / end= / n=justSpin"},
        RowCase{"m,embed.createTimer|600|t1", "spin=justSpin / end= / m=embed.createTimer 600 t1"},
        RowCase{"s,setDisturb|true", "spin=justSpin / end= / s=setDisturb true"},
        RowCase{"r,", "spin=justSpin / end= / r="},
        // plain edges
        RowCase{"a,line,spin,end,", "spin=justSpin; next end / end="},
        RowCase{"b,line,spin,end,x", "spin=justSpin; next end / end="},
        RowCase{"ignored,ignored,spin,end", "spin=justSpin; next end / end="},
        // conditional and waiting edges
        RowCase{"c,line,spin,end,[1]isWin", "spin=justSpin; if 1 isWin -> end / end="},
        RowCase{"d,line,spin,end,[12]isAuto|x|y", "spin=justSpin; if 12 isAuto x y -> end / end="},
        RowCase{"e,dashed,spin,end,spinEnd", "spin=justSpin; wait spinEnd -> end / end="},
        RowCase{"e,dashed,spin,end,spin|End", "spin=justSpin; wait spin|End -> end / end="},
        RowCase{"c,line,spin,end,else", "spin=justSpin; if -1 else -> end / end="},
        RowCase{"c,line,spin,end,[-4]late", "spin=justSpin; if -4 late -> end / end="},
        RowCase{"c,line,spin,end,[x]odd", "spin=justSpin; if 0 odd -> end / end="},
        RowCase{"c,line,spin,end,[99999999999]big", "spin=justSpin; if 2147483647 big -> end / end="},
        // ignored rows
        RowCase{"x,y,z", "spin=justSpin / end="},
        RowCase{"f,line,spin,end,isWin,extra", "spin=justSpin / end="},
        RowCase{"g,Line,spin,end,isWin", "spin=justSpin / end="},
        RowCase{"h,line,spin,later,isWin\nlater", "spin=justSpin / end= / later="},
        RowCase{"i,dashed,nowhere,end,go", "spin=justSpin / end="},
        // bytes above 127 are text: names, words and the look-alikes of ',' '|' '\n' (0xAC,
        // 0xFC, 0x8A) split nothing; a kind or a priority written with them is no keyword
        RowCase{"caf\xC3\xA9,setDisturb|\xE2\x9C\x93", "spin=justSpin / end= / caf\xC3\xA9=setDisturb \xE2\x9C\x93"},
        RowCase{"n\xAC" "a,x\xFC" "y\x8A" "z", "spin=justSpin / end= / n\xAC" "a=x\xFC" "y\x8A" "z"},
        RowCase{"\xFF,line,spin,end,[3\xC2\xB9]is\xFF", "spin=justSpin; if 3 is\xFF -> end / end="},
        RowCase{"c,line,spin,end,[\xEF\xBC\x93]isWin", "spin=justSpin; if 0 isWin -> end / end="},
        RowCase{"e,dashed,spin,end,spin\xE2\x80\x94" "End", "spin=justSpin; wait spin\xE2\x80\x94" "End -> end / end="},
        RowCase{"g,line\xC2\xA0,spin,end,isWin", "spin=justSpin / end="}));

TEST_F(FlowTest, LineEndsAndBlankLinesDoNotChangeTheGraph)
{
    const std::string unix = "start,embed.start\nend,end\na,line,start,end,[2]isWin\n";
    // Mixes blank lines of both kinds, before and between the rows, and leaves the last row
    // without a line end, so that row must be read even though nothing closes it.
    const std::string windows = "\r\n\r\nstart,embed.start\r\n\r\nend,end\r\n\n\na,line,start,end,[2]isWin";
    EXPECT_EQ(describe(*load(windows)), describe(*load(unix)));
    // Comparing the two forms alone would also pass if both were read wrongly in the same way;
    // this pins the graph itself.
    EXPECT_EQ(describe(*load(unix)), "start=embed.start; if 2 isWin -> end / end=end");
}

TEST_F(FlowTest, DuplicateNamesResolveToTheFirst)
{
    // The second "twin" is kept as a node of its own, hence three nodes, but lookups and edges by
    // that name reach only the first. Names are matched with their case, so "Twin" finds nothing.
    ZKFlow* flow = load("twin,first\ntwin,second\nend\na,line,twin,end,\n");
    ASSERT_EQ(flow->getNodes().size(), 3u);
    EXPECT_EQ(flow->findNode("twin"), flow->getNodes()[0]);
    EXPECT_EQ(describe(*flow), "twin=first; next end / twin=second / end=");
    EXPECT_EQ(flow->findNode("Twin"), nullptr);
}

TEST_F(FlowTest, ConditionalEdgesSortByPriorityKeepingFileOrder)
{
    // The highest priority comes first: 2, then 1, then the unmarked "cc" and "dd", then "else",
    // which counts as -1, and last -3. "c" and "d" tie and keep their file order, so the sort has
    // to be stable. "e" is the first edge in the file yet ends up fifth, which shows that file
    // order decides only between equals.
    ZKFlow* flow = load("from\nto\n"
                        "e,line,from,to,else\n"
                        "b,line,from,to,[1]b\n"
                        "c,line,from,to,cc\n"
                        "a,line,from,to,[2]a\n"
                        "d,line,from,to,dd\n"
                        "z,line,from,to,[-3]z\n");
    std::vector<std::string> order;
    for (const ZKFlowBranchLine* line : flow->findNode("from")->getBranchLines()) order.push_back(line->getName());
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "d", "e", "z"}));
}

TEST_F(FlowTest, EmptyOrMissingFileRegistersAnEmptyFlowThatRunsNothing)
{
    eng::FileUtils::instance().setSearchPaths({std::string(SLOTS_SOURCE_DIR) + "/tests/flow/fixtures"});
    for (const char* name : {"empty.flow", "no-such.flow"}) {
        // Unlike addCheckedFlow, addFlow refuses neither file: a missing one is listed just like
        // an empty one, and callers get a flow without nodes, not null.
        ZKFlow* flow = ZKFlowMgr::getInst()->addFlow(name, &delegate);
        EXPECT_EQ(ZKFlowMgr::getInst()->getFlowByName(name, &delegate), flow);
        EXPECT_TRUE(flow->getNodes().empty());
        ZKFlowMgr::getInst()->runFlow(name, &delegate);
        // The flow is taken out before the next name is tried, and from here on only its name is
        // used, not the pointer.
        ZKFlowMgr::getInst()->removeFlow(flow);
        EXPECT_EQ(ZKFlowMgr::getInst()->getFlowByName(name, &delegate), nullptr);
    }
    // The search path is shared by the whole process, so it is put back for the tests that follow.
    eng::FileUtils::instance().setSearchPaths({});
    EXPECT_TRUE(executed.empty());
    EXPECT_TRUE(delegate.scripts.empty());
}

} // namespace
