// Running flows: walking plain edges, choosing conditional edges, waiting on dashed
// edges, re-entrant triggers, forks, kill and merge, and which flows a call reaches.
#include "FlowTestSupport.h"

namespace {

using Names = std::vector<std::string>;

TEST_F(FlowTest, RunWalksPlainEdgesAndStopsWhereNothingLeadsOn)
{
    // Rows of four cells are plain edges whatever their first two cells hold, so "_" serves as a
    // filler.
    ZKFlow* flow = load("start,embed.start\na,stepA\nb\n"
                        "_,_,start,a\n_,_,a,b\n");
    ZKFlowMgr::getInst()->runFlow("test.flow", &delegate);
    // Entering b is logged with an empty name although it has no script. The delegate hears only
    // of stepA: embed scripts are handled by the flow, and an empty script is not passed on.
    EXPECT_EQ(executed, (Names{"embed.start", "stepA", ""}));
    EXPECT_EQ(delegate.scripts, (Names{"stepA"}));
    ASSERT_NE(flow->getRoot(), nullptr);
    // A finished run keeps its root traveller, parked on the last node and disabled.
    EXPECT_EQ(flow->getRoot()->getCurFlowNode(), flow->findNode("b"));
    EXPECT_FALSE(flow->getRoot()->getEnable());
}

// Predicates absent from the answers are judged false. The judged list holds each predicate with
// its arguments in the order asked, so it also reveals a question that should not have been put.
struct ChoiceCase {
    std::map<std::string, bool> answers;
    Names judged;
    const char* reached;
};

class FlowChoiceTest : public FlowTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(FlowChoiceTest, HigherPriorityFirstElseLastAndNothingJudgedAfterATrueOne)
{
    const ChoiceCase& choice = GetParam();
    delegate.answers = choice.answers;
    // The edge rows stand in the reverse of the order they are tried in, so passing depends on the
    // sort by priority and not on the file.
    ZKFlow* flow = load("start,embed.start\ntoA,reachedA\ntoB,reachedB\ntoElse,reachedElse\n"
                        "e,line,start,toElse,else\n"
                        "b,line,start,toB,[1]b|arg\n"
                        "a,line,start,toA,[2]a\n");
    ZKFlowMgr::getInst()->runFlow("test.flow", &delegate);
    EXPECT_EQ(delegate.judged, choice.judged);
    EXPECT_EQ(flow->getRoot()->getCurFlowNode(), flow->findNode(choice.reached));
}

// With a and b both true only a is asked. With b alone, a fails first and "b arg" is asked next.
// With no answers both fail and the else edge is taken, without the delegate ever being asked
// about "else".
INSTANTIATE_TEST_SUITE_P(Conditions, FlowChoiceTest,
                         ::testing::Values(ChoiceCase{{{"a", true}, {"b", true}}, {"a"}, "toA"},
                                           ChoiceCase{{{"b", true}}, {"a", "b arg"}, "toB"},
                                           ChoiceCase{{}, {"a", "b arg"}, "toElse"}));

TEST_F(FlowTest, PlainEdgesComeFirstAndASatisfiedConditionForks)
{
    delegate.answers["go"] = true;
    // The conditional row comes first in the file, yet the plain edge is walked first. Two edges
    // to follow make two children, and the root stays on the node where it forked.
    ZKFlow* flow = load("start,embed.start\nplain,plainStep\ncond,condStep\n"
                        "c,line,start,cond,go\n_,_,start,plain\n");
    ZKFlowMgr::getInst()->runFlow("test.flow", &delegate);
    EXPECT_EQ(delegate.scripts, (Names{"plainStep", "condStep"}));
    EXPECT_EQ(flow->getRoot()->getChildrenNum(), 2u);
    EXPECT_EQ(flow->getRoot()->getCurFlowNode(), flow->findNode("start"));
}

TEST_F(FlowTest, DashedEdgeWaitsForItsTriggerOnce)
{
    ZKFlow* flow = load("start,embed.start\nx,spin\ny,shown\n"
                        "_,_,start,x\nw,dashed,x,y,spinEnd\n");
    ZKFlowMgr::getInst()->runFlow("test.flow", &delegate);
    ZKFlowBlockLine* wait = flow->findBlock("w");
    EXPECT_EQ(flow->getRoot()->getCurFlowNode(), flow->findNode("x"));
    // Stopping at x arms its dashed edge; a trigger has an effect only while the edge listens.
    EXPECT_TRUE(wait->isListening());

    // An empty flow name addresses the delegate's flows without picking one. "other" matches no
    // armed edge, so only the second message moves the traveller.
    ZKFlowMgr::getInst()->sendMsg("", "other", &delegate);
    ZKFlowMgr::getInst()->sendMsg("", "spinEnd", &delegate);
    EXPECT_EQ(delegate.scripts, (Names{"spin", "shown"}));
    EXPECT_FALSE(wait->isListening());
    EXPECT_EQ(flow->getRoot()->getCurFlowNode(), flow->findNode("y"));

    // The edge was disarmed when it was followed, so repeating the trigger changes nothing, even
    // when the flow is named.
    ZKFlowMgr::getInst()->sendMsg("test.flow", "spinEnd", &delegate);
    EXPECT_EQ(delegate.scripts, (Names{"spin", "shown"}));
}

TEST_F(FlowTest, ArmedEdgeStaysArmedAcrossNodesWithoutDashedEdges)
{
    // Entering x arms w, but the walk goes on through p to q. Since neither has dashed edges of
    // its own, w stays armed, and "go" carries the traveller from q to z.
    ZKFlow* flow = load("start,embed.start\nx,armed\np,pass\nq,rest\nz,jumped\n"
                        "_,_,start,x\n_,_,x,p\n_,_,p,q\nw,dashed,x,z,go\n");
    ZKFlowMgr::getInst()->runFlow("test.flow", &delegate);
    EXPECT_EQ(flow->getRoot()->getCurFlowNode(), flow->findNode("q"));
    ZKFlowMgr::getInst()->sendMsg("", "go", &delegate);
    EXPECT_EQ(delegate.scripts, (Names{"armed", "pass", "rest", "jumped"}));
    EXPECT_EQ(flow->getRoot()->getCurFlowNode(), flow->findNode("z"));
}

TEST_F(FlowTest, TriggerSentFromInsideAScriptWalksOnBeforeTheScriptReturns)
{
    ZKFlow* flow = load("start,embed.start\nx,spin\ny,shown\nafter,neverReached\n"
                        "_,_,start,x\n_,_,x,after\nw,dashed,x,y,spinEnd\n");
    bool reachedInside = false;
    // This runs while x is still being executed, so the dashed edge has to be armed before the
    // script starts or the trigger would be lost.
    delegate.actions["spin"] = [&] {
        ZKFlowMgr::getInst()->sendMsg("test.flow", "spinEnd", &delegate);
        reachedInside = delegate.scripts.back() == "shown";
    };
    ZKFlowMgr::getInst()->runFlow("test.flow", &delegate);
    EXPECT_TRUE(reachedInside);
    // When the outer walk resumes, its traveller has already moved to y. It must not follow the
    // plain edge from x, which would run "neverReached".
    EXPECT_EQ(delegate.scripts, (Names{"spin", "shown"}));
    EXPECT_EQ(flow->getRoot()->getCurFlowNode(), flow->findNode("y"));
}

TEST_F(FlowTest, ForkRunsEachChildToItsStopBeforeTheNext)
{
    // The first child goes through p to p2 before the second starts at q, giving p1, p2, q1 and
    // not p1, q1, p2.
    ZKFlow* flow = load("start,embed.start\np,p1\np2,p2\nq,q1\n"
                        "_,_,start,p\n_,_,start,q\n_,_,p,p2\n");
    ZKFlowMgr::getInst()->runFlow("test.flow", &delegate);
    EXPECT_EQ(delegate.scripts, (Names{"p1", "p2", "q1"}));
    ZKFlowTraveller* root = flow->getRoot();
    ASSERT_EQ(root->getChildrenNum(), 2u);
    EXPECT_EQ(root->getChildrenNodeList()[0]->getCurFlowNode(), flow->findNode("p2"));
    EXPECT_EQ(root->getChildrenNodeList()[1]->getCurFlowNode(), flow->findNode("q"));
    // The next traveller is the following sibling in the child list, and null after the last one.
    EXPECT_EQ(root->getNextTraveller(root->getChildrenNodeList()[0]), root->getChildrenNodeList()[1]);
    EXPECT_EQ(root->getNextTraveller(root->getChildrenNodeList()[1]), nullptr);
    EXPECT_EQ(flow->getTraveller(flow->findNode("q")), root->getChildrenNodeList()[1]);
}

TEST_F(FlowTest, KillOtherHandsTheRunBackToTheParentAlone)
{
    // The first child passes a and reaches the kill node before the second is started, so b never
    // runs. The parent then takes over at the kill node and follows its plain edge to "after".
    ZKFlow* flow = load("start,embed.start\na,stepA\nkill,embed.killOther\nafter,after\nb,neverReached\n"
                        "_,_,start,a\n_,_,start,b\n_,_,a,kill\n_,_,kill,after\n");
    ZKFlowMgr::getInst()->runFlow("test.flow", &delegate);
    EXPECT_EQ(delegate.scripts, (Names{"stepA", "after"}));
    ZKFlowTraveller* root = flow->getRoot();
    EXPECT_FALSE(root->hasChild());
    EXPECT_EQ(root->getCurFlowNode(), flow->findNode("after"));
    // Both children, the one that ran the kill and the one that never started, wait in the trash
    // until an update releases them.
    EXPECT_EQ(ZKFlowMgr::getInst()->getTrashCount(), 2u);
    ZKFlowMgr::getInst()->update(FlowTest::kFrame);
    EXPECT_EQ(ZKFlowMgr::getInst()->getTrashCount(), 0u);
}

TEST_F(FlowTest, KillOtherWithoutPlainEdgeLeavesTheParentStopped)
{
    // The kill node has no edge onward, so the parent has nowhere to go and remains where it
    // forked.
    ZKFlow* flow = load("start,embed.start\na,embed.killOther\nb,b\n_,_,start,a\n_,_,start,b\n");
    ZKFlowMgr::getInst()->runFlow("test.flow", &delegate);
    EXPECT_TRUE(delegate.scripts.empty());
    EXPECT_FALSE(flow->getRoot()->hasChild());
    EXPECT_EQ(flow->getRoot()->getCurFlowNode(), flow->findNode("start"));
}

TEST_F(FlowTest, MergeWaitsForEveryChildThenRestartsTheParentAlongTheDashedEdge)
{
    ZKFlow* flow = load("start,embed.start\na,a\nb,b\nmerge,embed.mergeOther\nz,joined\n"
                        "_,_,start,a\n_,_,start,b\n_,_,a,merge\n_,_,b,merge\nj,dashed,merge,z,neverSent\n");
    ZKFlowMgr::getInst()->runFlow("test.flow", &delegate);
    // The first child waits at the merge while b runs. When the second arrives, the parent goes
    // straight along the dashed edge to z; its trigger "neverSent" is not needed, because here the
    // edge only marks the way on.
    EXPECT_EQ(executed, (Names{"embed.start", "a", "embed.mergeOther", "b", "embed.mergeOther", "joined"}));
    ZKFlowTraveller* root = flow->getRoot();
    EXPECT_FALSE(root->hasChild());
    EXPECT_EQ(root->getCurFlowNode(), flow->findNode("z"));
    EXPECT_EQ(ZKFlowMgr::getInst()->getTrashCount(), 2u);
}

TEST_F(FlowTest, MergeWithoutDashedEdgeDiscardsTheChildrenAndStopsTheParent)
{
    // The children still meet at the merge and are discarded, but without a dashed edge there the
    // parent stays on its fork node.
    ZKFlow* flow = load("start,embed.start\na\nb\nmerge,embed.mergeOther\n"
                        "_,_,start,a\n_,_,start,b\n_,_,a,merge\n_,_,b,merge\n");
    ZKFlowMgr::getInst()->runFlow("test.flow", &delegate);
    EXPECT_FALSE(flow->getRoot()->hasChild());
    EXPECT_EQ(flow->getRoot()->getCurFlowNode(), flow->findNode("start"));
}

TEST_F(FlowTest, UnmergedChildrenStayAttachedAndReachableByTriggers)
{
    ZKFlow* flow = load("start,embed.start\na\nb\nwoken,woken\n"
                        "_,_,start,a\n_,_,start,b\nw,dashed,b,woken,go\n");
    ZKFlowMgr::getInst()->runFlow("test.flow", &delegate);
    // A second run adds two more children to the two that are still waiting, so two travellers now
    // stand at b.
    ZKFlowMgr::getInst()->runFlow("test.flow", &delegate);
    EXPECT_EQ(flow->getRoot()->getChildrenNum(), 4u);
    ZKFlowMgr::getInst()->sendMsg("", "go", &delegate);
    EXPECT_EQ(delegate.scripts, (Names{"woken"})) << "one trigger moves one traveller";
    // Index 1 is the b child of the first run: of the two waiting there, the older one moves.
    EXPECT_EQ(flow->getRoot()->getChildrenNodeList()[1]->getCurFlowNode(), flow->findNode("woken"));
}

TEST_F(FlowTest, TravellerDiscardedByItsOwnScriptSurvivesUntilTheNextFrame)
{
    // The child running "embed.killOther" is in the trash while its walk unwinds; a frame
    // update requested from inside that walk must not free it.
    load("start,embed.start\na,embed.killOther\nafter,tick\nb\n"
         "_,_,start,a\n_,_,start,b\n_,_,a,after\n");
    // The nested frame happens while the walk that ran the kill is still on the call stack.
    // Emptying the trash here would free the traveller that walk is using.
    delegate.actions["tick"] = [] { ZKTimerMgr::getInst()->update(FlowTest::kFrame); };
    ZKFlowMgr::getInst()->runFlow("test.flow", &delegate);
    // Still two after the run, which shows that the nested update left them alone; the update
    // below, made from outside any walk, clears them.
    EXPECT_EQ(ZKFlowMgr::getInst()->getTrashCount(), 2u);
    ZKTimerMgr::getInst()->update(kFrame);
    EXPECT_EQ(ZKFlowMgr::getInst()->getTrashCount(), 0u);
}

TEST_F(FlowTest, FlowUnlistedWhileRunningFinishesItsWalkAndThenHearsNothing)
{
    ZKFlow* flow = load("start,embed.start\nleave,leave\nnext,stillWalking\nlater,neverReached\n"
                        "_,_,start,leave\n_,_,leave,next\nw,dashed,next,later,go\n");
    // Unlisting happens in the middle of the walk. The flow object stays alive because the fixture
    // owns it, so the walk can continue to the next node and be inspected afterwards.
    delegate.actions["leave"] = [&] { ZKFlowMgr::getInst()->removeFlowByName("test.flow", &delegate); };
    ZKFlowMgr::getInst()->runFlow("test.flow", &delegate);
    EXPECT_EQ(ZKFlowMgr::getInst()->getFlowByName("test.flow", &delegate), nullptr);
    // The edge at "next" would match this trigger, but messages and runs look flows up in the
    // manager's list, where this one no longer is.
    ZKFlowMgr::getInst()->sendMsg("", "go", &delegate);
    ZKFlowMgr::getInst()->runFlow("test.flow", &delegate);
    EXPECT_EQ(delegate.scripts, (Names{"leave", "stillWalking"}));
    EXPECT_EQ(flow->getRoot()->getCurFlowNode(), flow->findNode("next"));
}

TEST_F(FlowTest, FlowsAreToldApartByNameAndDelegate)
{
    ScriptedDelegate other;
    // Three flows share the trigger "go": two have the same name but different delegates, and two
    // share a delegate under different names.
    load("start,embed.start\nw,mine\nz,woken\n_,_,start,w\nx,dashed,w,z,go\n");
    load("start,embed.start\nw,theirs\nz,theirsWoken\n_,_,start,w\nx,dashed,w,z,go\n", &other);
    load("start,embed.start\nw,sameDelegate\nz,alsoWoken\n_,_,start,w\nx,dashed,w,z,go\n", nullptr, "other.flow");

    ZKFlowMgr::getInst()->runFlow("test.flow", &delegate);
    ZKFlowMgr::getInst()->runFlow("other.flow", &delegate);
    EXPECT_EQ(delegate.scripts, (Names{"mine", "sameDelegate"}));
    EXPECT_TRUE(other.scripts.empty());

    // The empty name reaches both flows of this delegate, in the order they were listed, and
    // passes over the flow of the other one.
    ZKFlowMgr::getInst()->sendMsg("", "go", &delegate);
    EXPECT_EQ(delegate.scripts, (Names{"mine", "sameDelegate", "woken", "alsoWoken"}));
    EXPECT_TRUE(other.scripts.empty());
}

} // namespace
