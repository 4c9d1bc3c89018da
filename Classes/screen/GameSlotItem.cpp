// One reel: its icons at rest, the normal spin with its wrap-around, the stop on the
// decided symbols, and the falling spin of the falling levels and level 5.
#include "screen/GameSlotItem.h"

#include "data/DataCenter.h"
#include "screen/GameSlotIcon.h"
#include "screen/GameSlotMachine.h"
#include "screen/LocalLevelName.h"
#include "slot/ZKTools.h"
#include "widgets/ZKAudioTools.h"

#include "engine/actions/Actions.h"

#include <algorithm>

namespace {

// Dip at the end of a normal stop.
constexpr float kDipTime = 0.1f;
constexpr float kDipHeight = -50.0f;
// Falling spin: the shown symbols fall this many rows out, the new ones start this many
// rows up.
constexpr float kFallOutRows = 4.0f;
constexpr float kFallOutRowsLevel5 = 10.0f;
constexpr float kDropInRows = 10.0f;

/// A move by `delta` with an optional hop of `height`, applied as the change since the
/// previous frame. The icon check lifts icons by a full lap while they travel; a move that
/// set absolute positions would pull them back down on its next step.
class ReelTravel : public eng::ActionInterval {
public:
    static ReelTravel* create(float duration, const eng::Vec2& delta, float height = 0.0f)
    {
        return eng::autoreleased(new ReelTravel(duration, delta, height));
    }
    void startWithTarget(eng::Node* target) override
    {
        ActionInterval::startWithTarget(target);
        applied_ = eng::Vec2();
    }
    void update(float t) override
    {
        const float hop = height_ * 4.0f * t * (1.0f - t);
        const eng::Vec2 offset = delta_ * t + eng::Vec2(0.0f, hop);
        target_->setPosition(target_->getPosition() + (offset - applied_));
        applied_ = offset;
    }
    ReelTravel* clone() const override { return create(getDuration(), delta_, height_); }
    ReelTravel* reverse() const override { return create(getDuration(), -delta_, height_); }

private:
    ReelTravel(float duration, const eng::Vec2& delta, float height)
        : ActionInterval(duration), delta_(delta), height_(height)
    {
    }

    eng::Vec2 delta_;
    float height_;
    eng::Vec2 applied_;
};

} // namespace

SlotItemSpinParam* SlotItemSpinParam::create(float duration, GameSlotItem* item, int column)
{
    auto* param = eng::autoreleased(new SlotItemSpinParam());
    param->duration = duration;
    param->item = item;
    param->column = column;
    return param;
}

void GameSlotItem::createView(int rows, float height, GameSlotMachine* owner)
{
    autorelease();
    machine = owner;
    viewHeight = height;
    const LevelData* levelData = DataCenter::getInst()->getLevelData();
    level = levelData->getCurLevel();
    rowStep = static_cast<float>(levelData->getRowStep());
    speed = static_cast<float>(levelData->getSpinSpeed());
    dropsSymbols = levelData->getSlotType() == LevelData::kSlotFall || level == LevelData::kWildLevel;
    const int count = std::max(0, dropsSymbols ? rows : rows + 1);
    // The reels open on symbols the level deals; one draw per icon, as the spins expect.
    const std::vector<uint8_t>& dealt = DataCenter::getInst()->getSlotMachineData()->getDealtSymbols();
    const int last = static_cast<int>(dealt.size()) - 1;
    for (int i = 0; i < count; ++i) {
        auto* icon = new GameSlotIcon();
        icon->createView(last >= 0 ? dealt[static_cast<size_t>(ZKTools::randomInt(0, last))] : kSymbolEmpty);
        addChild(icon);
        icons.push_back(icon);
        targets.push_back(0);
    }
    createByData();
}

void GameSlotItem::createByData()
{
    placeIconsAtRest();
    bottomLine = (icons.empty() ? 0.0f : icons.back()->getPositionY()) - rowStep;
    if (!dropsSymbols) scheduleUpdate();
}

void GameSlotItem::placeIconsAtRest()
{
    const int count = getIconCount();
    for (int i = 0; i < count; ++i) {
        icons[static_cast<size_t>(i)]->setPosition(0.0f, static_cast<float>(count - 1 - i) * rowStep);
    }
}

GameSlotIcon* GameSlotItem::getIcon(int index) const
{
    if (index < 0 || index >= getIconCount()) return nullptr;
    return icons[static_cast<size_t>(index)];
}

void GameSlotItem::setSpinData(const uint8_t* bytes, int n)
{
    if (!bytes) return;
    targets.assign(bytes, bytes + std::max(0, n));
}

void GameSlotItem::spin(const uint8_t* bytes, int n, float duration)
{
    duration = std::max(duration, kMinSpinTime);
    for (GameSlotIcon* icon : icons) {
        icon->stopAllActions();
        icon->runAction(ReelTravel::create(duration, eng::Vec2(0.0f, -speed * duration)));
    }
    // One timer for the whole reel: every icon's run ends in the same frame, and the stop
    // must see all of them where that frame left them.
    stopAllActions();
    runAction(eng::Sequence::create({eng::DelayTime::create(duration), eng::CallFunc::create([this] { onSpinEnd(); })}));
    setSpinData(bytes, n);
    state = EItemSpinning;
}

void GameSlotItem::onSpinEnd()
{
    if (state == EItemSpinning) stopSpin();
}

void GameSlotItem::stopSpin()
{
    stopAllActions();
    if (icons.empty()) {
        state = EItemIdle;
        if (machine) machine->onItemSpinOver();
        return;
    }
    const float lastY = icons.back()->getPositionY();
    const float lap = static_cast<float>(getIconCount()) * rowStep;
    state = EItemStopping;
    restingIcons = 0;
    for (int i = 0; i < getIconCount(); ++i) {
        GameSlotIcon* icon = icons[static_cast<size_t>(i)];
        const float y = icon->getPositionY();
        float distance = (y - bottomLine) + static_cast<float>(i) * rowStep;
        if (y < lastY) distance += lap;
        icon->stopAllActions();
        icon->runAction(eng::Sequence::create({
            ReelTravel::create(speed > 0.0f ? distance / speed : 0.0f, eng::Vec2(0.0f, -distance)),
            ReelTravel::create(kDipTime, eng::Vec2(), kDipHeight),
            eng::CallFunc::create([this] { onSpinOver(); }),
        }));
    }
}

void GameSlotItem::update(float /*dt*/)
{
    const int count = getIconCount();
    const float lap = static_cast<float>(count) * rowStep;
    if (lap <= 0.0f) return;
    for (int i = 0; i < count; ++i) {
        GameSlotIcon* icon = icons[static_cast<size_t>(i)];
        while (icon->getPositionY() <= bottomLine) icon->setPositionY(icon->getPositionY() + lap);
        if (state == EItemStopping && i == count - 1) state = EItemStoppingShown;
        if (state == EItemStoppingShown && i >= 1 && static_cast<size_t>(i - 1) < targets.size()) {
            icon->setIndex(targets[static_cast<size_t>(i - 1)]);
        }
    }
}

void GameSlotItem::fallSpin(const uint8_t* bytes, int n, float duration)
{
    const bool grows = level == LevelData::kWildLevel;
    for (int i = 0; i < getIconCount(); ++i) {
        GameSlotIcon* icon = icons[static_cast<size_t>(i)];
        icon->stopAllActions();
        if (grows) {
            const float wait = std::max(0.0f, 0.15f - 0.05f * static_cast<float>(i));
            icon->runAction(eng::Sequence::create({
                eng::DelayTime::create(wait),
                eng::EaseOut::create(eng::MoveBy::create(duration - 0.3f, eng::Vec2(0.0f, -kFallOutRowsLevel5 * rowStep)), 0.5f),
                eng::CallFunc::create([this] { onFallSpinEnd(); }),
            }));
        } else {
            icon->runAction(eng::Sequence::create({
                eng::EaseOut::create(eng::MoveBy::create(duration, eng::Vec2(0.0f, -kFallOutRows * rowStep)), 0.3f),
                eng::CallFunc::create([this] { onFallSpinEnd(); }),
            }));
        }
    }
    setSpinData(bytes, n);
    state = EItemSpinning;
}

void GameSlotItem::onFallSpinEnd()
{
    // The first icon out of view drops the whole new column in.
    if (state != EItemSpinning) return;
    state = EItemStopping;
    restingIcons = 0;
    const bool grows = level == LevelData::kWildLevel;
    const int count = getIconCount();
    const float drop = (kDropInRows - static_cast<float>(count)) * rowStep;
    for (int i = 0; i < count; ++i) {
        GameSlotIcon* icon = icons[static_cast<size_t>(i)];
        icon->setPositionY((kDropInRows - static_cast<float>(i)) * rowStep + bottomLine);
        icon->stopAllActions();
        if (static_cast<size_t>(i) < targets.size()) icon->setIndex(targets[static_cast<size_t>(i)]);
        if (grows) {
            icon->runAction(eng::Sequence::create({
                eng::DelayTime::create(std::max(0.0f, 0.6f - 0.02f * static_cast<float>(i))),
                eng::EaseOut::create(eng::MoveBy::create(0.6f, eng::Vec2(0.0f, -drop)), 0.6f),
                eng::CallFunc::create([this] { playReelStopSound(); }),
                eng::JumpBy::create(0.2f, eng::Vec2(), 30.0f, 1),
                eng::JumpBy::create(0.12f, eng::Vec2(), 15.0f, 1),
                eng::CallFunc::create([this] { onSpinOver(); }),
            }));
        } else {
            icon->runAction(eng::Sequence::create({
                eng::EaseIn::create(eng::MoveBy::create(0.8f, eng::Vec2(0.0f, -drop)), 0.2f),
                eng::CallFunc::create([this] { onSpinOver(); }),
            }));
        }
    }
}

void GameSlotItem::onSpinOver()
{
    // Each icon reports its landing; the reel rests once the last one has.
    if (++restingIcons < getIconCount()) return;
    // The travel adds up frame steps; rest on the exact rows so that no rounding carries
    // into the next spin's wrap-around.
    placeIconsAtRest();
    if (state != EItemIdle) {
        if (level == 1 || level == 4) playLevelSound("reel_stop.mp3");
        state = EItemIdle;
    }
    if (machine) machine->onItemSpinOver();
}

void GameSlotItem::playReelStopSound()
{
    if (level == LevelData::kWildLevel) playLevelSound("reel_stop.mp3");
}

void GameSlotItem::playLevelSound(const char* name)
{
    char path[kLevelNameSize];
    localLevelName(path, name);
    ZKAudioTools::getInst()->addPlayEffect(path);
}

void GameSlotItem::stopAllEffect()
{
    for (GameSlotIcon* icon : icons) icon->displayEffect(false);
}

void GameSlotItem::resortByY()
{
    std::stable_sort(icons.begin(), icons.end(),
                     [](const GameSlotIcon* a, const GameSlotIcon* b) { return a->getPositionY() > b->getPositionY(); });
}
