// The treasure hunt's fragments, their place in the profile, and the dig's value: its
// start, its saved progress, its payout and its return after a kill.
#include "bonus/TreasureGame.h"

#include "base/PlayCounters.h"
#include "base/ZKSceneTools.h"
#include "bonus/DigTreasureView.h"
#include "bonus/TreasureMapView.h"
#include "core/FlowTriggers.h"
#include "core/GameScreenServices.h"
#include "data/DataCenter.h"
#include "data/SettingsKeys.h"
#include "slot/ZKTools.h"

#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/store/SettingsStore.h"

namespace {

constexpr eng::Vec2 kMapPos{TreasureMapView::kTuckedX, TreasureMapView::kMapY};

int currentLevel()
{
    return DataCenter::getInst()->getLevelData()->getCurLevel();
}

} // namespace

int32_t TreasureGame::loadFragments()
{
    const double stored = eng::SettingsStore::current().getDouble(SettingsKeys::kTreasureFragments, 0.0);
    if (stored >= 0.0 && stored <= kFragmentCount && stored == static_cast<double>(static_cast<int32_t>(stored)))
        return static_cast<int32_t>(stored);
    const int32_t nearest = !(stored > 0.0) ? 0 : (stored > kFragmentCount ? kFragmentCount : static_cast<int32_t>(stored));
    eng::logMessage(eng::LogLevel::Warning, "treasure: the profile holds %f fragments; read as %d", stored,
                    static_cast<int>(nearest));
    return nearest;
}

void TreasureGame::show(GameScreenServices* holder)
{
    // A new screen: whatever the last one showed is forgotten; a dig still open waits in
    // the profile for takeUpKeptDig.
    hold = SFeatureHold{};
    resumed = false;
    digLink.clear();
    mapCount = loadFragments();
    if (!holder) {
        mapLink.clear();
        return;
    }
    auto* map = new TreasureMapView();
    map->initView(*holder);
    holder->getScreenNode()->addChild(map);
    map->setPosition(kMapPos);
    mapLink.attach(map, holder);
    map->showCollected(mapCount);
}

void TreasureGame::onStartSpin()
{
    if (TreasureMapView* map = mapLink.view()) map->onStartSpin();
}

void TreasureGame::onOverSpin()
{
    if (TreasureMapView* map = mapLink.view()) map->onOverSpin();
}

bool TreasureGame::drawsFragment()
{
    return ZKTools::randomInt(1, kFragmentOdds) == 1;
}

bool TreasureGame::addFragment()
{
    if (isCollectAllMap()) return false;
    mapCount += 1;
    ZKSceneTools::saveInt(SettingsKeys::kTreasureFragments, mapCount);
    PlayCounters::getInst()->note(EPlayedFeature::Fragments);
    return true;
}

bool TreasureGame::collected()
{
    TreasureMapView* map = mapLink.view();
    if (!map || !addFragment()) return false;
    map->gainSwordPiece(mapCount - 1);
    return true;
}

void TreasureGame::showDig(GameScreenServices* holder)
{
    const float bet = DataCenter::getInst()->getLevelData()->getBet();
    dig.deal(TreasureDig::factorOf(bet));
    {
        // The ten fragments turn into the dig in one step: a kill leaves one or the other.
        eng::SettingsStore::Transaction together;
        FeatureState state;
        dig.save(state);
        hold = FeatureHold::open(FeatureHold::kDig, currentLevel(), 0.f, state);
        mapCount = 0;
        ZKSceneTools::saveInt(SettingsKeys::kTreasureFragments, 0);
    }
    ENG_LOG("treasure: dig dealt at factor %d", static_cast<int>(dig.getFactor()));
    if (TreasureMapView* map = mapLink.view()) map->clearPiece();
    openDigView(holder);
}

void TreasureGame::openDigView(GameScreenServices* holder)
{
    eng::Node* parent = holder ? holder->getPopLayer() : nullptr;
    if (!digLink.view() && parent) {
        auto* view = new DigTreasureView(*holder);
        view->createView(EPopEffect::PopIn, true);
        parent->addChild(view, BasePopView::kZOrder, DigTreasureView::kTag);
        digLink.attach(view, holder);
    }
    DigTreasureView* digView = digLink.view();
    if (!digView) return;
    digView->displayShow();
    digView->setVisible(true);
}

bool TreasureGame::openChest(int chest)
{
    if (hold.id == 0 || !dig.open(chest)) return false;
    hold.held = dig.getPrize();
    dig.save(hold.state);
    if (dig.isOver()) {
        payDig();
    } else {
        FeatureHold::save(hold);
    }
    ENG_LOG("treasure: chest %d opened, %d points", chest, static_cast<int>(dig.getPoints()));
    return true;
}

void TreasureGame::payDig()
{
    if (hold.id == 0 || !dig.isOver()) return;
    if (!FeatureHold::payOut(hold)) {
        // The balance refused the coins; the record stays open and the next visit pays it.
        eng::logMessage(eng::LogLevel::Warning, "treasure: the dig's prize %.0f could not be paid; kept",
                        static_cast<double>(hold.held));
        return;
    }
    ENG_LOG("treasure: dig paid %d", static_cast<int>(dig.getPrize()));
    PlayCounters::getInst()->note(EPlayedFeature::Digs);
}

void TreasureGame::onDigOver()
{
    GameScreenServices* screen = digLink.screen();
    if (!screen) return;
    if (!resumed) {
        screen->sendTrigger(FlowTrigger::kReleaseWait);
        return;
    }
    resumed = false;
    screen->setNotDisturb(false);
    screen->enableSpinBtn(true);
    screen->takeUpKeptRuns();
}

bool TreasureGame::takeUpKeptDig(GameScreenServices& holder)
{
    if (!mapLink.view() || mapLink.screen() != &holder) return false;
    const int level = currentLevel();
    bool kept = false;
    if (std::optional<SFeatureHold> record = FeatureHold::findOpen(FeatureHold::kDig, level)) {
        TreasureDig restored;
        if (restored.load(record->state)) {
            hold = *record;
            dig = restored;
            kept = true;
        } else {
            eng::logMessage(eng::LogLevel::Error, "journal: dig record %lld does not hold a dig; kept and skipped",
                            record->id);
        }
    }
    if (!kept && !isCollectAllMap()) return false;
    resumed = true;
    // No flow waits for this dig: the bars stay locked until it is over.
    holder.setNotDisturb(true);
    holder.enableSpinBtn(false);
    if (kept) {
        ENG_LOG("treasure: dig taken up with %d chests open", dig.getOpened());
        // A dig whose tenth chest was open but whose prize the balance refused pays now;
        // its view then shows the result at once.
        payDig();
        openDigView(&holder);
    } else {
        showDig(&holder);
    }
    return true;
}
