// The prize banner of the bonus games and its coin flight.
#include "bonus/CoinFlyLabel.h"

#include "core/GameScreenServices.h"
#include "widgets/UIFactory.h"
#include "widgets/ZKImage.h"
#include "widgets/ZKLabel.h"
#include "widgets/ZKLabelNumber.h"

#include "engine/actions/Actions.h"

namespace {

constexpr const char* kFont = "main/big_font.fnt";
constexpr int kFontSize = 100;
constexpr float kDrop = 800.f;
constexpr float kRiseSeconds = 0.3f;
// Counted from showEffect, the coins and the roll start at 1.6 s, the counter refreshes at 2.6 s
// as the first coin arrives, and the banner hides at 3.6 s. The fifth coin leaves 0.8 s after the
// first and arrives at 3.4 s, still in time.
constexpr float kBeforeCoins = 1.6f;
constexpr float kRollSeconds = 2.f;
constexpr float kCoinStagger = 0.2f;
constexpr float kCoinFlight = 1.f;
constexpr float kCoinFade = 0.3f;
constexpr float kBeforeRefresh = 1.f;
// The banner goes as its amount reaches 0: it never stands at "0 coins".
constexpr float kBeforeHiding = kRollSeconds - kBeforeRefresh;
// The amount's box on the plate ("common/dlg.png").
constexpr float kAmountWidth = 460.f;
const eng::Vec2 kTitlePos{335.f, 200.f};
const eng::Vec2 kAmountPos{335.f, 120.f};
const eng::Vec2 kCoinStart{160.f, 120.f};

} // namespace

CoinFlyLabel* CoinFlyLabel::showOnGameScreen(GameScreenServices& screen, double prize, std::function<void()> whenGone)
{
    eng::Node* layer = screen.getPopLayer();
    if (!layer) {
        // Without a layer there is no show to wait for, so the waiter runs here and the caller's
        // flow goes on.
        if (whenGone) whenGone();
        return nullptr;
    }
    // A node of another type under the same tag counts as no banner, and a new one is built.
    auto* banner = dynamic_cast<CoinFlyLabel*>(layer->getChildByTag(kTag));
    if (!banner) {
        banner = new CoinFlyLabel();
        banner->initView(screen);
        layer->addChild(banner, 0, kTag);
        banner->placeAt(eng::Vec2(kX, kY));
    }
    banner->showEffect(prize, std::move(whenGone));
    return banner;
}

void CoinFlyLabel::initView(GameScreenServices& holder)
{
    autorelease();
    // Kept as a plain pointer and used later by the refresh in coinFly, so the screen has to
    // outlive the banner's running actions.
    screen = &holder;
    UIFactory* factory = UIFactory::getInst();
    factory->createImage("common/dlg.png", this, eng::Vec2(0.f, 0.f))->setAnchorPoint(eng::Vec2(0.f, 0.f));
    auto* title = new ZKLabel();
    title->createView("You win", kFont, kFontSize);
    addChild(title);
    title->setPosition(kTitlePos);
    amount = new MoneyLabel();
    amount->createView(0.f, kFont, kFontSize);
    amount->setFitWidth(kAmountWidth);
    addChild(amount);
    amount->setPosition(kAmountPos);
    for (ZKImage*& coin : coins) {
        coin = factory->createImage("common/coin.png", this, kCoinStart);
        coin->setVisible(false);
    }
}

void CoinFlyLabel::placeAt(const eng::Vec2& place)
{
    home = place;
    setPosition(place);
}

void CoinFlyLabel::showEffect(double prize, std::function<void()> next)
{
    // Must come before the assignment below, which would otherwise overwrite the waiter of a show
    // still running.
    releaseWaiter();
    whenGone = std::move(next);
    setVisible(true);
    // From its own place, not from wherever an earlier rise left it: shown twice in a row it
    // would otherwise end 800 points too low.
    stopAllActions();
    // With the default home of (233, 160) the rise starts at (233, -640).
    setPosition(home.x, home.y - kDrop);
    runAction(eng::MoveTo::create(kRiseSeconds, home));
    amount->setValue(prize);
    // The roll runs on the label, not on the banner, so stopping the banner's own actions does not
    // stop it.
    amount->stopAllActions();
    amount->runAction(eng::Sequence::create({
        eng::DelayTime::create(kBeforeCoins),
        eng::CallFunc::create([this] { coinFly(); }),
        ZKNumberChangeTo::create(kRollSeconds, 0.f),
    }));
}

void CoinFlyLabel::coinFly()
{
    for (size_t i = 0; i < coins.size(); ++i) {
        ZKImage* coin = coins[i];
        // A coin may still be flying or faded out from the last show; its actions, opacity and
        // position all start afresh.
        coin->stopAllActions();
        coin->setVisible(true);
        coin->setOpacity(255);
        coin->setPosition(kCoinStart);
        coin->runAction(eng::Sequence::create({
            eng::DelayTime::create(kCoinStagger * static_cast<float>(i)),
            eng::MoveTo::create(kCoinFlight, coinTarget()),
            eng::FadeOut::create(kCoinFade),
        }));
    }
    // This sequence runs on the banner itself, so a new showEffect also cancels the refresh and
    // the hiding of the show it cuts short.
    runAction(eng::Sequence::create({
        eng::DelayTime::create(kBeforeRefresh),
        eng::CallFunc::create([this] { screen->refreshCoin(); }),
        eng::DelayTime::create(kBeforeHiding),
        eng::CallFunc::create([this] { onCoinFlyOver(); }),
    }));
}

void CoinFlyLabel::onCoinFlyOver()
{
    // Hidden before the waiter runs: a waiter that shows the banner again must not have it hidden
    // afterwards.
    setVisible(false);
    releaseWaiter();
}

void CoinFlyLabel::releaseWaiter()
{
    // Moved out first: the waiter may show the banner again.
    std::function<void()> waiting = std::move(whenGone);
    // A moved-from std::function is not guaranteed to be empty, so it is cleared by hand. This
    // comes before the call, so a waiter set by that call is kept.
    whenGone = nullptr;
    if (waiting) waiting();
}
