// The coin fly-in of the game screen: a pool of 20 hidden coin pictures, built with the
// screen and reused by every win, jumping from the reels to the coin counter.
#include "screen/GameMainView.h"

#include "data/DataCenter.h"
#include "slot/ZKTools.h"
#include "widgets/ZKAudioTools.h"
#include "widgets/ZKImage.h"

#include "engine/actions/Actions.h"

#include <algorithm>

namespace {

constexpr int kFewestCoins = 3;
constexpr int kCoinsPerBet = 5;
constexpr eng::Vec2 kCoinStart{500.0f, 120.0f};
constexpr eng::Vec2 kCoinCounter{135.0f, 603.0f};
constexpr eng::Vec2 kFightPool{214.0f, 308.0f};

} // namespace

void GameMainView::addCoinPool()
{
    for (ZKImage*& coin : coinSprites) {
        coin = new ZKImage();
        coin->createView("common/coin.png");
        coin->setVisible(false);
        addChild(coin);
    }
}

eng::Vec2 GameMainView::coinDestination() const
{
    return DataCenter::getInst()->getLevelData()->getCurLevel() == LevelData::kFightLevel ? kFightPool : kCoinCounter;
}

void GameMainView::addCoinEffect(double coins)
{
    if (coins <= 0.0) return;
    LevelData* level = DataCenter::getInst()->getLevelData();
    const bool flies = level->getCurLevel() != LevelData::kWildLevel;
    if (flies) ZKAudioTools::getInst()->addPlayEffect("audio/coin_fly.mp3");
    ZKAudioTools::getInst()->addPlayEffect("audio/drop_coin.mp3");
    if (!flies) return;
    // Five coins per bet won; a bet of 0 (no table loaded) flies the most.
    const double bet = level->getBet();
    const double perBet = bet > 0.0 ? coins * kCoinsPerBet / bet : kCoinPoolSize;
    const int count = std::clamp(static_cast<int>(std::min(perBet, static_cast<double>(kCoinPoolSize))), kFewestCoins,
                                 kCoinPoolSize);
    for (int i = 0; i < count; ++i) coinJump(coinSprites[static_cast<size_t>(i)], i);
}

void GameMainView::coinJump(ZKImage* sprite, int /*index*/)
{
    if (!sprite) return;
    sprite->setVisible(true);
    sprite->setOpacity(255);
    sprite->setPosition(kCoinStart);
    // A coin still flying from an earlier win gets this path added to its own.
    eng::FiniteTimeAction* hops = nullptr;
    float wait = 0.0f;
    if (ZKTools::randomInt(0, 1) == 1) {
        const int d = ZKTools::randomInt(-360, -250);
        const int h = ZKTools::randomInt(150, 250);
        hops = eng::JumpBy::create(0.4f, eng::Vec2(static_cast<float>(d), 0.0f), static_cast<float>(h / 2), 1);
        wait = 0.6f;
    } else {
        const int c = ZKTools::randomInt(260, 400);
        const int h = ZKTools::randomInt(200, 280);
        const eng::Vec2 half(static_cast<float>(c / 2), 0.0f);
        hops = eng::Sequence::create({
            eng::JumpBy::create(0.4f, half, static_cast<float>(h), 1),
            eng::JumpBy::create(0.4f, half, static_cast<float>(h / 2), 1),
        });
        wait = 0.5f;
    }
    sprite->runAction(eng::Sequence::create({
        hops,
        eng::DelayTime::create(wait),
        eng::MoveTo::create(0.6f, coinDestination()),
        eng::FadeOut::create(0.2f),
    }));
}
