// GameEffectMgr, free spins and fights: the free-spin banner in its three uses, the
// free-spin total, and the won and lost results of level 4's fight. None of them is queued:
// they neither test nor set busy, but each ends through effectOver() like the celebrations.
#include "screen/GameEffectAward.h"
#include "screen/GameEffectBoard.h"
#include "screen/GameEffectMgr.h"

#include "bonus/FreeSpinGame.h"
#include "bonus/FreeSpinGrants.h"

#include "core/MessageBoxPopView.h"
#include "widgets/ZKImage.h"
#include "widgets/ZKLabel.h"
#include "widgets/ZKNumberFormat.h"

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/ColorLayer.h"

#include <string>

namespace {

using GameEffectBoard::kScreenCentre;

const eng::Vec2 kBelowScreen{568.f, -320.f};
constexpr float kBannerHold = 3.7f;
constexpr float kFreeSpinWinHold = 3.7f;
constexpr float kResultRiseSeconds = 0.2f;
constexpr float kFightWonHold = 4.5f;
constexpr float kFightLostHold = 3.0f;
constexpr float kFightLostLeaveSeconds = 0.3f;
const eng::Vec2 kFightLostLeave{0.f, 600.f};

enum : int {
    kFreeSpinWinShadowTag = 10,
    kFreeSpinWinPictureTag = 11,
    kFreeSpinWinNumberTag = 12,
    kFightWonMessageTag = 40,
    kFightWonMessageZ = 10,
    kFightLostPictureTag = 51,
    kBannerPictureTag = 151,
};

const eng::Vec2 kFightWonMessagePos{-340.f, -230.f};
// Three centred lines under the title, clear of its rule.
constexpr int kFightWonTextSize = 48;

// The banner of the grant just made: "effect/10freespins.png" reads the plain grant and
// "effect/15freespins.png" the all-lamps one. Chosen by the grant, not by the spins left,
// so spins won again during a run are announced as what they add.
const char* bannerPicture()
{
    return FreeSpinGame::getInst()->getLastGrant() >= FreeSpinGrants::allLamps() ? "effect/15freespins.png"
                                                                               : "effect/10freespins.png";
}

/// Shows the picture of the latest grant on `banner`.
void pictureTheGrant(eng::Node* banner)
{
    if (auto* picture = dynamic_cast<eng::Sprite*>(banner->getChildByTag(kBannerPictureTag))) {
        picture->initWithFile(bannerPicture());
    }
}

eng::Node* createBanner(eng::Node* parent)
{
    eng::Node* banner = eng::Node::create();
    banner->setVisible(false);
    parent->addChild(banner);
    UIFactory::getInst()->createImage("effect/10freespins.png", banner, eng::Vec2())->setTag(kBannerPictureTag);
    return banner;
}

/// A fight result's holder, below the screen and about to rise to its centre.
eng::Node* createResultHolder(eng::Node* parent)
{
    // Made anew for each result and not remembered by the manager, so forgetNodes() has nothing to
    // reset for it. The sequence run on the holder has to remove it.
    eng::Node* holder = eng::Node::create();
    parent->addChild(holder);
    holder->setPosition(kBelowScreen);
    return holder;
}

} // namespace

void GameEffectMgr::playEffectFreeSpinShow()
{
    if (!parent) return;
    if (!freeSpinBanner) freeSpinBanner = createBanner(parent);
    if (freeSpinBanner->isVisible()) return;
    eng::AudioEngine::instance().playEffect("audio/free_spin.mp3");
    pictureTheGrant(freeSpinBanner);
    GameEffectBoard::placeForPopIn(freeSpinBanner);
    freeSpinBanner->runAction(eng::ScaleTo::create(GameEffectBoard::kPopInSeconds, 1.f));
    noteEffectShown();
    showDim();
}

void GameEffectMgr::playEffectFreeSpinStart()
{
    // Only a banner on screen leaves: ending an effect that never showed would clear busy
    // under a celebration that is still playing.
    if (!freeSpinBanner || !freeSpinBanner->isVisible()) return;
    // Hide comes before effectOver() so that the banner no longer counts as on screen when the
    // next waiting request starts. The banner stays 1000 units too high until placeForPopIn() puts
    // it back.
    freeSpinBanner->runAction(eng::Sequence::create({
        eng::MoveBy::create(GameEffectBoard::kFlyAwaySeconds, GameEffectBoard::kFlyAway),
        eng::Hide::create(),
        eng::CallFunc::create([this] { effectOver(); }),
    }));
}

void GameEffectMgr::playEffectFreeSpinAuto()
{
    if (!parent) return;
    if (!freeSpinBanner) freeSpinBanner = createBanner(parent);
    if (freeSpinBanner->isVisible()) return;
    eng::AudioEngine::instance().playEffect("audio/free_spin.mp3");
    pictureTheGrant(freeSpinBanner);
    playEffect(freeSpinBanner, kBannerHold);
}

void GameEffectMgr::playEffectFreeSpinWin(int win)
{
    if (!parent) return;
    if (!freeSpinWinNode) {
        freeSpinWinNode = GameEffectBoard::createWinBoard(parent, kFreeSpinWinShadowTag, "effect/youwin.png",
                                                          kFreeSpinWinPictureTag, kFreeSpinWinNumberTag);
    }
    // A request during a showing is ignored, not queued, so the total already rolling is not
    // restarted.
    if (freeSpinWinNode->isVisible()) return;
    GameEffectBoard::spinShadow(freeSpinWinNode, kFreeSpinWinShadowTag);
    // The roll takes 2 s and the board leaves after 3.8 s, so the full sum stands still for about
    // 1.8 s. Shadow and label run their actions on themselves, so stopping the board's own actions
    // in playEffect() does not touch them.
    GameEffectBoard::rollFromZero(freeSpinWinNode, kFreeSpinWinNumberTag, win);
    playEffect(freeSpinWinNode, kFreeSpinWinHold);
    playEffectWinCoin();
    eng::AudioEngine::instance().playEffect("audio/after_freespins.mp3");
}

void GameEffectMgr::onYouWinPop(eng::Ref* sender)
{
    // A null sender or an object of another type fails the cast and shows nothing.
    if (auto* award = dynamic_cast<GameEffectAward*>(sender)) playEffectFreeSpinWin(award->getAward());
}

void GameEffectMgr::playFightWin(int award)
{
    if (!parent) return;
    eng::Node* holder = createResultHolder(parent);
    const std::string text = "You beat the Titan and get a Hero Award of " + coinText(award) + ".";
    auto* message = new MessageBoxPopView();
    message->createView("You Win", text.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, true,
                        kFightWonTextSize);
    message->getMessageLabel()->setAlignment(eng::TextAlignment::Center);
    holder->addChild(message, kFightWonMessageZ, kFightWonMessageTag);
    message->setPosition(kFightWonMessagePos);
    noteEffectShown();
    showDim();
    // A fresh holder per fight, so it leaves the tree once it has done its work.
    holder->runAction(eng::Sequence::create({
        eng::MoveTo::create(kResultRiseSeconds, kScreenCentre),
        eng::DelayTime::create(kFightWonHold),
        eng::Hide::create(),
        eng::CallFunc::create([this] { effectOver(); }),
        eng::CallFuncO::create([this](eng::Ref* carried) { onYouWinPop(carried); }, GameEffectAward::create(award)),
        eng::RemoveSelf::create(),
    }));
}

void GameEffectMgr::playFightLose()
{
    if (!parent) return;
    eng::Node* holder = createResultHolder(parent);
    UIFactory::getInst()->createImage("common/you_lost.png", holder, eng::Vec2())->setTag(kFightLostPictureTag);
    noteEffectShown();
    showDim();
    holder->runAction(eng::Sequence::create({
        eng::MoveTo::create(kResultRiseSeconds, kScreenCentre),
        eng::DelayTime::create(kFightLostHold),
        eng::MoveBy::create(kFightLostLeaveSeconds, kFightLostLeave),
        eng::Hide::create(),
        eng::CallFunc::create([this] { effectOver(); }),
        eng::RemoveSelf::create(),
    }));
}
